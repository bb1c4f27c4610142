// Scene transitions: a fade through black and a cross-fade. While one runs the
// outgoing scene is frozen, the incoming one already runs, and touches are ignored.
#include "engine/director/TransitionScene.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

TransitionScene::TransitionScene(Kind kind, float duration, Scene* scene)
    : kind_(kind), duration_(duration), in_(scene) {}

bool TransitionScene::initTransition() {
    if (!in_ || !Scene::init()) return false;
    out_ = Director::instance().getRunningScene();
    return true;
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return createWith(new (std::nothrow) TransitionFade(Kind::Fade, duration, scene),
                      [](TransitionFade* t) { return t->initTransition(); });
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    return createWith(new (std::nothrow) TransitionCrossFade(Kind::CrossFade, duration, scene),
                      [](TransitionCrossFade* t) { return t->initTransition(); });
}

float TransitionScene::getProgress() const {
    return duration_ > 0 ? float(std::clamp(elapsed_ / duration_, 0.0, 1.0)) : 1.0f;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
    if (!in_->isRunning()) in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Replaced before it finished: the incoming scene will never be shown.
    if (!finished_ && in_->isRunning()) {
        in_->onExit();
        in_->cleanup();
    }
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - 1e-6) {
        finished_ = true;
        Director::instance().finishTransition(in_.get());
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                            float parentOpacity) {
    float p = getProgress();
    Size size = Director::instance().getVisibleSize();
    Vec2 full[6] = {{0, 0},           {size.width, 0}, {0, size.height},
                    {0, size.height}, {size.width, 0}, {size.width, size.height}};
    if (kind_ == Kind::Fade) {
        // First half: the old scene darkens; second half: the new one brightens.
        Scene* shown = p < 0.5f ? out_.get() : in_.get();
        float black = p < 0.5f ? p * 2 : (1 - p) * 2;
        if (shown) shown->visit(renderer, parentToWorld, parentOpacity);
        renderer.drawTriangles(full, 6, Color4F{0, 0, 0, std::clamp(black, 0.0f, 1.0f)});
    } else {
        if (out_) out_->visit(renderer, parentToWorld, parentOpacity);
        renderer.beginGroup(p);
        in_->visit(renderer, parentToWorld, parentOpacity);
        renderer.endGroup();
    }
}

}  // namespace engine
