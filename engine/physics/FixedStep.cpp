// See FixedStep.h.
#include "engine/physics/FixedStep.h"

namespace engine {

namespace {

// NOTE: a step is taken once the carried time comes within this much of a whole step.
// A 60 Hz display's frames jitter by a millisecond or so, and the float frame times of a
// steady rate do not add up exactly; without the slack such frames would alternate between
// none and two steps. What a step takes early is owed by the next frames, so nothing drifts.
constexpr double SLACK = FixedStep::STEP / 8.0;

}  // namespace

int FixedStep::advance(float dt) {
    if (!(dt > 0)) return 0;
    pending_ += dt;
    int steps = 0;
    while (pending_ >= STEP - SLACK && steps < MAX_STEPS_PER_FRAME) {
        pending_ -= STEP;
        ++steps;
    }
    if (pending_ >= STEP - SLACK) pending_ = 0;
    return steps;
}

}  // namespace engine
