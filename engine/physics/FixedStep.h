// The physics clock: the world advances in whole steps of one fixed length whatever the
// display's frame time, so a level plays the same at every refresh rate ("fix your
// timestep": accumulate the frame time, step in whole steps, draw after).
#pragma once

namespace engine {

class FixedStep {
public:
    /// The length of one physics step, in seconds.
    static constexpr float STEP = 1.0f / 60.0f;
    /// The most steps one frame may take; a longer frame drops the rest of its time, so a
    /// stalled frame cannot snowball into ever longer catch-ups.
    static constexpr int MAX_STEPS_PER_FRAME = 4;

    /// Adds a frame of `dt` seconds; returns how many whole steps the world takes now.
    int advance(float dt);
    /// The time carried over to the next frame, in seconds (can be a little below zero).
    double pending() const { return pending_; }

private:
    double pending_ = 0;
};

}  // namespace engine
