// Where each frame's time goes: the director's phases timed on the monotonic
// clock, the level's world steps timed around each step (engine/physics/WorldStep.h;
// Box2D's own profile reads 0 in this game). Used by
// --profile and by the benchmarks. The platform reads the clock, never the engine.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/director/FramePhase.h"

class b2World;

namespace runner {

class FrameProfiler {
public:
    /// One frame's split, in microseconds.
    struct Frame {
        unsigned index = 0;
        double gameTime = 0;
        double inputUs = 0;      ///< from startFrame() to the actions: the clock and input
        double actionsUs = 0;    ///< the action manager
        double stepUs = 0;       ///< the level's world steps (0 when no world stepped)
        double levelRestUs = 0;  ///< the per-frame updates but the world step
        double timersUs = 0;     ///< timed callbacks
        double sceneUs = 0;      ///< a requested scene replacing the running one
        double drawUs = 0;       ///< drawing the running scene
        double releaseUs = 0;    ///< the release pool
        double frameUs = 0;      ///< all of the above
        int64_t endNs = 0;       ///< the monotonic clock when the frame ended
        int bodies = 0;          ///< bodies in the level's world, 0 without one
    };

    /// Watches the director's phases until destroyed.
    FrameProfiler();
    ~FrameProfiler();
    FrameProfiler(const FrameProfiler&) = delete;
    FrameProfiler& operator=(const FrameProfiler&) = delete;

    /// Call just before Director::beginFrame: the frame's time starts here.
    void startFrame();
    /// The last frame that ended.
    const Frame& last() const { return last_; }
    /// Called with each frame as it ends.
    std::function<void(const Frame&)> onFrame;
    /// Called just before each world step; its time counts in no part of the frame.
    std::function<void(b2World& world, float dt)> onStep;

    /// The monotonic clock in nanoseconds (comparable across processes).
    static int64_t nowNs();

private:
    static void observe(engine::FramePhase phase, void* self);
    void phase(engine::FramePhase phase);
    static void observeStep(b2World& world, float dt, bool before, void* self);

    int64_t start_ = 0, stepStart_ = 0, stepNs_ = 0, asideNs_ = 0,
            phaseStart_[int(engine::FramePhase::End) + 1] = {};
    bool seen_[int(engine::FramePhase::End) + 1] = {};
    Frame last_;
};

}  // namespace runner
