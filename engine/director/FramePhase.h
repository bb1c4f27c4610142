// The steps of a frame as the director runs them (docs/frame-order.md), and the
// hook a profiler sets to be told when each begins. The engine reads no clock:
// whoever watches the phases times them.
#pragma once

#include <cstdint>

namespace engine {

enum class FramePhase : uint8_t {
    Actions,      ///< every running action steps
    Updates,      ///< every per-frame update (the level's world step and checks)
    Timers,       ///< timed callbacks whose time has come
    SceneChange,  ///< a requested scene replaces the running one
    Draw,         ///< the running scene is drawn
    Release,      ///< objects of this frame nobody kept are released
    End,          ///< the frame is over
};

/// Told at the start of each phase; `context` is what was given with it.
using FramePhaseObserver = void (*)(FramePhase phase, void* context);

}  // namespace engine
