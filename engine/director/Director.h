// The director: the running scene and its replacement, the visible size, the
// frame loop's clock and the subsystems every node talks to.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/director/FramePhase.h"
#include "engine/platform/GLView.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director& instance();

    /// Shows the first scene at once.
    void runWithScene(Scene* scene);
    /// Asks for `scene` (or a transition to it) to replace the running scene
    /// between this frame's updates and its drawing.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    /// True once a replacement was asked for in this frame and not yet applied.
    bool hasPendingScene() const { return next_ != nullptr; }

    /// The view frames are shown in; null until the platform or the game sets one.
    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);

    /// The design resolution (also the visible size: bars, not more of the scene, fill
    /// a frame of another shape) and how it sits on the frame.
    void setDesignResolutionSize(Size size, ResolutionPolicy policy = ResolutionPolicy::EXACT_FIT) {
        design_ = size;
        policy_ = policy;
    }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const { return design_; }
    Size getWinSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {}; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    /// Stops actions, updates, timers and scene replacement (the clock still runs, and
    /// the frozen picture is still drawn every frame); resume() restarts them.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// Asks the platform to end the application after this frame.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    /// Starts frame `n`: the clock advances by `dt`. Input of the frame is delivered after this.
    void beginFrame(double dt);
    /// Runs the frame: actions, updates, timers, scene replacement, drawing, release pool.
    void finishFrame();
    /// beginFrame and finishFrame in one (tests).
    void mainLoop(double dt) {
        beginFrame(dt);
        finishFrame();
    }
    /// Game time in seconds at the start of the current frame.
    double getGameTime() const { return time_; }
    /// Index of the current frame (0 for the first).
    unsigned getFrameIndex() const { return frame_; }

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    EventDispatcher& getEventDispatcher() { return *events_; }
    /// The renderer frames are drawn with (a null renderer unless the platform sets one).
    Renderer& getRenderer() { return *renderer_; }
    void setRenderer(Renderer* renderer);

    /// A node drawn over the running scene every frame, also while paused (a "Paused"
    /// sign); null removes it. It belongs to no scene: no touches, actions or updates.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_.get(); }

    /// Called at the start of every frame that runs, after the platform's input and before
    /// the actions: a player inside the game (the hint's demonstration) gives its input
    /// there, as the platform would. One at a time; `owner` names who set it.
    void setFrameInput(const void* owner, std::function<void()> input) {
        frameInputOwner_ = owner;
        frameInput_ = std::move(input);
    }
    /// Removes the frame input `owner` set (another's stays).
    void clearFrameInput(const void* owner) {
        if (frameInputOwner_ != owner) return;
        frameInputOwner_ = nullptr;
        frameInput_ = nullptr;
    }

    /// Called with the scene (not the transition) each time one is run or asked for.
    std::function<void(Scene*)> onSceneRequested;
    /// Called after every drawn frame (screenshots).
    std::function<void()> onFrameDrawn;
    /// Told when each phase of finishFrame begins (profiling); null for none.
    void setPhaseObserver(FramePhaseObserver observer, void* context) {
        phaseObserver_ = observer;
        phaseContext_ = context;
    }

    /// Drops every scene, schedule and action and restarts the clock (tests).
    void reset();

    /// Used by transitions when they finish: `scene` is already running.
    void finishTransition(Scene* scene);

private:
    Director();
    void applyPendingScene();
    void mark(FramePhase phase) {
        if (phaseObserver_) phaseObserver_(phase, phaseContext_);
    }

    RefPtr<Scene> running_, next_;
    RefPtr<GLView> view_;
    RefPtr<Node> overlay_;
    Size design_{1136, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
    double interval_ = 1.0 / 60, time_ = 0, dt_ = 0;
    unsigned frame_ = 0;
    bool started_ = false, paused_ = false, ended_ = false;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<Renderer> nullRenderer_;
    Renderer* renderer_;
    FramePhaseObserver phaseObserver_ = nullptr;
    const void* frameInputOwner_ = nullptr;
    std::function<void()> frameInput_;
    void* phaseContext_ = nullptr;
};

}  // namespace engine
