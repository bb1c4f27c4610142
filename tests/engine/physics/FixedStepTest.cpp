// The physics clock: whole steps of 1/60 s whatever the frame rate, one step a frame at
// 60 fps (also when a display's frames jitter), a stalled frame capped, nothing drifting.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/physics/FixedStep.h"

namespace {

using engine::FixedStep;

TEST(FixedStep, AnySteadyRateTakesSixtyStepsASecondAndNeverMoreThanItsShare) {
    struct Case {
        int fps, mostPerFrame;
    };
    for (const Case c : std::vector<Case>{
             {15, 4}, {30, 2}, {60, 1}, {75, 1}, {120, 1}, {144, 1}, {165, 1}, {240, 1}}) {
        SCOPED_TRACE(c.fps);
        FixedStep clock;
        int steps = 0, most = 0;
        // Ten seconds of frames, the frame time as the game gets it (a float).
        for (int frame = 0; frame < 10 * c.fps; ++frame) {
            const int n = clock.advance(float(1.0 / c.fps));
            steps += n;
            most = std::max(most, n);
        }
        EXPECT_NEAR(steps, 600, 1);
        EXPECT_EQ(most, c.mostPerFrame);
    }
}

TEST(FixedStep, SixtyFramesASecondStepOnceEachFrameEvenWhenTheyJitter) {
    FixedStep exact;
    for (int frame = 0; frame < 1000; ++frame) ASSERT_EQ(exact.advance(1.0f / 60), 1) << frame;
    EXPECT_EQ(exact.pending(), 0.0) << "a frame of exactly one step leaves nothing over";

    // A 60 Hz display's frames come on its vsync grid, each seen a little early or late.
    FixedStep jittery;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> late(-0.0015, 0.0015);
    int total = 0;
    double seen = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        const double now = frame / 60.0 + late(rng);
        const int n = jittery.advance(float(now - seen));
        seen = now;
        ASSERT_EQ(n, 1) << frame;
        total += n;
    }
    EXPECT_EQ(total, 600);
}

TEST(FixedStep, AStalledFrameTakesAtMostFourStepsAndDropsTheRest) {
    FixedStep clock;
    EXPECT_EQ(clock.advance(2.0f), FixedStep::MAX_STEPS_PER_FRAME);
    EXPECT_EQ(clock.pending(), 0.0);
    EXPECT_EQ(clock.advance(1.0f / 60), 1) << "the next frame is an ordinary one";
    // Within the cap nothing is dropped: three and a half steps now, the half later.
    FixedStep catchUp;
    EXPECT_EQ(catchUp.advance(3.5f / 60), 3);
    EXPECT_EQ(catchUp.advance(0.5f / 60), 1);
}

TEST(FixedStep, AFrameOfNoTimeOrANegativeOneTakesNoStep) {
    FixedStep clock;
    EXPECT_EQ(clock.advance(0), 0);
    EXPECT_EQ(clock.advance(-1), 0);
    EXPECT_EQ(clock.pending(), 0.0);
    // Short frames add up: a step comes once their sum reaches one.
    EXPECT_EQ(clock.advance(0.25f / 60), 0);
    EXPECT_EQ(clock.advance(0.25f / 60), 0);
    EXPECT_EQ(clock.advance(0.25f / 60), 0);
    EXPECT_EQ(clock.advance(0.25f / 60), 1);
}

}  // namespace
