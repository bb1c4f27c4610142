// A world step reads no clock: Box2D's profile timer, which read the clock about
// two hundred times a step, is taken over by the engine (engine/physics/WorldStep.cpp).
// This program counts every clock read of the steps of level 24 (the heaviest) in
// the rain, as the game makes them. A program of its own, as it replaces the clock.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "bench/support/LevelSession.h"
#include "engine/physics/WorldStep.h"
#include "tests/frame/ClockReads.h"

namespace {

constexpr int LEVEL = 24;

struct StepCount {
    int steps = 0;
    uint64_t reads = 0;
};

void countStep(b2World&, float, bool before, void* context) {
    auto* c = static_cast<StepCount*>(context);
    const uint64_t now = clockreads::reads();
    clockreads::count(before);
    if (before) {
        c->reads -= now;
    } else {
        c->reads += now;
        ++c->steps;
    }
}

TEST(ClockReads, TheCounterSeesTheClockReadsOfBox2DsOwnTimer) {
    // Box2D's own Reset, behind the engine's: it reads the clock through the library's PLT.
    using Reset = void (*)(b2Timer*);
    auto libraryReset = reinterpret_cast<Reset>(dlsym(RTLD_NEXT, "_ZN7b2Timer5ResetEv"));
    if (!libraryReset) GTEST_SKIP() << "Box2D is linked statically: its timer is not there";
    b2Timer timer;
    const uint64_t before = clockreads::reads();
    clockreads::count(true);
    libraryReset(&timer);
    clockreads::count(false);
    EXPECT_GE(clockreads::reads() - before, 1u);
}

TEST(ClockReads, NoStepOfTheHeaviestLevelInTheRainReadsTheClock) {
    bench::LevelSession session(LEVEL);
    ASSERT_TRUE(session.ok());
    ASSERT_TRUE(session.runIntoRain(5.0)) << "no rain on level " << LEVEL;
    StepCount counted;
    engine::setWorldStepObserver(&countStep, &counted);
    for (int i = 0; i < 120; ++i) session.frame();
    engine::setWorldStepObserver(nullptr, nullptr);
    ASSERT_GE(counted.steps, 120);
    EXPECT_EQ(counted.reads, 0u) << "clock reads in " << counted.steps << " steps";
    // What Box2D's profile shows when its timer reads no clock.
    const b2Profile& profile = session.world()->GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.broadphase, 0.0f);
}

}  // namespace
