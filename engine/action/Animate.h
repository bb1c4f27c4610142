// Frame animations: a list of sprite frames, a delay per frame and a loop count.
#pragma once

#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite;

class Animation : public Ref {
public:
    /// `loops` may be UINT_MAX for an animation that never ends.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                             unsigned loops = 1);
    /// Frames named by `format` (e.g. "orange%d.png") for each number in `numbers`;
    /// names missing from the frame cache are skipped (and logged once by the cache).
    static Animation* createWithFrameNames(const char* format, const std::vector<int>& numbers,
                                           float delayPerFrame, unsigned loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    /// Whether the animation puts back the frame shown before it when it ends.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

/// Plays an Animation on a sprite.
class Animate : public FiniteTimeAction {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void stop() override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    explicit Animate(Animation* animation);
    void update(double) override {}
    void showFrameAt(double elapsed);
    /// The target as a sprite, or null when it is none.
    Sprite* targetSprite();

    RefPtr<Animation> animation_;
    // The target this was started on, as a sprite: looked up once, not every step.
    Node* castTarget_ = nullptr;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> original_;
    static constexpr size_t ORIGINAL_NAME_ROOM = 47;
    std::string originalName_;
    int shown_ = -1;
};

}  // namespace engine
