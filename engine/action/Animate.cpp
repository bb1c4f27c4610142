// Frame animations: a list of sprite frames, a delay per frame and a loop count.
#include "engine/action/Animate.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

// Animation holds frames and timing, and Animate plays one on a sprite. Each step turns the
// elapsed time into a frame index; the last step shows either the final frame or the one the
// sprite had at the start. startWithTarget has to come before step, because it records the target
// and that original frame. The length is worked out once, when the Animate is built.
Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                             unsigned loops) {
    auto* a = new Animation();
    // Null entries are dropped, which also shortens the animation: four frames with one null, at
    // 0.1 s and one loop, last 0.3 s.
    for (SpriteFrame* f : frames)
        if (f) a->frames_.emplace_back(f);
    a->delay_ = delayPerFrame;
    a->loops_ = loops;
    a->autorelease();
    return a;
}

Animation* Animation::createWithFrameNames(const char* format, const std::vector<int>& numbers,
                                           float delayPerFrame, unsigned loops) {
    std::vector<SpriteFrame*> frames;
    char name[256];
    for (int n : numbers) {
        snprintf(name, sizeof name, format, n);
        frames.push_back(SpriteFrameCache::instance().getSpriteFrameByName(name));
    }
    return create(frames, delayPerFrame, loops);
}

Animate::Animate(Animation* animation)
    : FiniteTimeAction(double(animation->getFrames().size()) * animation->getDelayPerUnit() *
                       animation->getLoops()),
      animation_(animation) {
    // Room for the name a start keeps (frame names are short): starting allocates nothing.
    originalName_.reserve(ORIGINAL_NAME_ROOM);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate(animation);
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    shown_ = -1;
    castTarget_ = target_;  // cast anew: another node may live where an old one was
    sprite_ = dynamic_cast<Sprite*>(target_);
    Sprite* sprite = sprite_;
    original_ = sprite ? sprite->getSpriteFrame() : nullptr;
    // Copied into the room kept (a conditional would copy into a new string first).
    if (sprite)
        originalName_.assign(sprite->getFrameName());
    else
        originalName_.clear();
}

Sprite* Animate::targetSprite() {
    if (target_ != castTarget_) {  // stopped (no target), or started by a subclass
        castTarget_ = target_;
        sprite_ = dynamic_cast<Sprite*>(target_);
    }
    return sprite_;
}

void Animate::showFrameAt(double elapsed) {
    Sprite* sprite = targetSprite();
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    double delay = animation_->getDelayPerUnit();
    // The tolerance keeps a quotient such as 2.9999999 from falling back to unit 2. With four
    // frames at 0.1 s, 0.5 s is unit 5, and the modulo below makes that frame 1 of the second
    // loop.
    long long unit =
        delay > 0 ? static_cast<long long>(std::floor(elapsed / delay + TIME_EPSILON)) : 0;
    // A sequence may hand on a slightly negative overflow (within TIME_EPSILON).
    if (unit < 0) unit = 0;
    int index = static_cast<int>(unit % static_cast<long long>(frames.size()));
    // Most steps fall within the frame already shown, so the sprite is touched only on a change.
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(frames[index].get());
}

void Animate::step(double dt) {
    if (done_ || !target_) return;
    elapsed_ += dt;
    // The end is handled apart from showFrameAt, whose modulo would wrap to the first frame: four
    // frames at 0.1 s give unit 4 at 0.4 s, which is index 0.
    if (elapsed_ >= duration_ - TIME_EPSILON) {
        done_ = true;
        Sprite* sprite = targetSprite();
        const auto& frames = animation_->getFrames();
        if (!sprite) return;
        if (animation_->getRestoreOriginalFrame()) {
            if (!originalName_.empty())
                sprite->setSpriteFrame(originalName_);
            else
                sprite->setSpriteFrame(original_.get());
        } else if (!frames.empty()) {
            sprite->setSpriteFrame(frames.back().get());
        }
        return;
    }
    showFrameAt(elapsed_);
}

void Animate::stop() {
    // Lets go of the saved frame; the next startWithTarget records a new one.
    original_ = nullptr;
    FiniteTimeAction::stop();
}

}  // namespace engine
