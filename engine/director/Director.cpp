// The director: the running scene and its replacement, the visible size, the
// frame loop's clock and the subsystems every node talks to.
#include "engine/director/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes held by other singletons may die after main returns.
    static Director* director = new Director();
    return *director;
}

// Members are built in the order the class declares them, and renderer_ comes after nullRenderer_
// there, so the pointer taken here is already valid.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()),
      nullRenderer_(std::make_unique<render::NullRenderer>()),
      renderer_(nullRenderer_.get()) {}

void Director::setRenderer(Renderer* renderer) {
    // Null falls back to the built-in renderer, so finishFrame can draw without a check. The
    // pointer is not owned: the caller keeps the renderer alive while it is set.
    renderer_ = renderer ? renderer : nullRenderer_.get();
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

void Director::setOverlay(Node* overlay) {
    overlay_ = overlay;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    if (onSceneRequested) onSceneRequested(scene);
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (onSceneRequested) {
        Scene* shown = scene;
        if (auto* t = dynamic_cast<TransitionScene*>(scene)) shown = t->getInScene();
        onSceneRequested(shown);
    }
    // A later request in the same frame overwrites this one, and the earlier scene is dropped
    // without being entered.
    next_ = scene;
}

void Director::finishTransition(Scene* scene) {
    // onSceneRequested is not called here, since replaceScene already reported this scene when the
    // transition was asked for.
    next_ = scene;
}

void Director::applyPendingScene() {
    if (!next_) return;
    RefPtr<Scene> old = running_;
    RefPtr<Scene> next = next_;
    // Cleared before the callbacks below, so a scene requested from onExit, cleanup or onEnter
    // stays pending for the next unpaused frame.
    next_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_ = next;
    // A scene handed over by finishTransition is already running and must not be entered twice.
    if (!next->isRunning()) next->onEnter();
}

void Director::beginFrame(double dt) {
    // The first frame keeps index 0 and time 0: with dt 0.5, the second frame is index 1 at 0.5 s.
    if (started_) {
        ++frame_;
        time_ += dt;
    }
    started_ = true;
    dt_ = dt;
}

void Director::finishFrame() {
    if (!paused_) {
        if (frameInput_) {
            auto input = frameInput_;  // it may clear itself
            input();
        }
        mark(FramePhase::Actions);
        actions_->update(dt_, frame_);
        mark(FramePhase::Updates);
        scheduler_->runUpdates(dt_, frame_);
        mark(FramePhase::Timers);
        scheduler_->runTimers(dt_, frame_);
        mark(FramePhase::SceneChange);
        // Swapped after the timers, so the old scene finishes its steps and the new one is drawn
        // in this same frame.
        applyPendingScene();
    }
    // NOTE: a paused game is drawn too: a window that stops being redrawn keeps whatever
    // another window left on it, and the "Paused" overlay must show.
    mark(FramePhase::Draw);
    renderer_->beginFrame();
    if (running_) running_->visit(*renderer_, AffineTransform::identity(), 1.0f);
    if (overlay_) overlay_->visit(*renderer_, AffineTransform::identity(), 1.0f);
    renderer_->endFrame();
    if (onFrameDrawn) onFrameDrawn();
    mark(FramePhase::Release);
    // Drained after drawing, so objects autoreleased during the frame last until it has been
    // shown, and also while paused.
    AutoreleasePool::instance().drain();
    mark(FramePhase::End);
}

void Director::reset() {
    AutoreleasePool::instance().drain();
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = nullptr;
    next_ = nullptr;
    overlay_ = nullptr;
    frameInputOwner_ = nullptr;
    frameInput_ = nullptr;
    // Releases what the scene's exit and cleanup autoreleased, before the schedules and actions
    // are cleared.
    AutoreleasePool::instance().drain();
    scheduler_->clear();
    actions_->clear();
    events_->clear();
    time_ = 0;
    dt_ = 0;
    frame_ = 0;
    started_ = false;
    paused_ = false;
    ended_ = false;
    policy_ = ResolutionPolicy::EXACT_FIT;
}

}  // namespace engine
