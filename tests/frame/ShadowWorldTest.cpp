// The benchmarks' bare step is a shadow of the level's world (bench/support/ShadowWorld.h):
// synced before each of the game's steps and stepped alone, it must end each step where
// the game's world does (to within a millimetre), or its time is not the time of the
// same physics.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "bench/support/LevelSession.h"
#include "bench/support/ShadowWorld.h"
#include "engine/physics/WorldStep.h"

namespace {

struct Follow {
    std::unique_ptr<bench::ShadowWorld> shadow;
    int steps = 0, bodies = 0, apart = 0;
    float farthest = 0;
};

// Before the game's step: sync and step the shadow. After it: compare them.
void follow(b2World& world, float dt, bool before, void* context) {
    auto* f = static_cast<Follow*>(context);
    if (before) {
        if (!f->shadow || !f->shadow->shadows(world))
            f->shadow = std::make_unique<bench::ShadowWorld>(world);
        f->shadow->sync(world);
        f->shadow->step(dt);
        return;
    }
    ++f->steps;
    const b2Body* s = f->shadow->world().GetBodyList();
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        ASSERT_NE(s, nullptr) << "the shadow has fewer bodies";
        ++f->bodies;
        const float d = (b->GetPosition() - s->GetPosition()).Length();
        f->farthest = std::fmax(f->farthest, d);
        if (d > 0) ++f->apart;
        s = s->GetNext();
    }
    EXPECT_EQ(s, nullptr) << "the shadow has more bodies";
}

class ShadowWorld : public ::testing::TestWithParam<int> {};

TEST_P(ShadowWorld, EndsEachStepOfTheRainWhereTheGamesWorldDoes) {
    const int level = GetParam();
    bench::LevelSession session(level);
    ASSERT_TRUE(session.ok());
    ASSERT_TRUE(session.runIntoRain(3.0));
    Follow f;
    engine::setWorldStepObserver(&follow, &f);
    for (int i = 0; i < 300 && session.raining(); ++i) session.frame();
    engine::setWorldStepObserver(nullptr, nullptr);
    ASSERT_GE(f.steps, 200);
    // NOTE: almost every body ends bit for bit where the game's does; a few touched
    // between steps in ways a sync cannot copy (forces) are off by a hair, and put
    // right at the next sync.
    EXPECT_LE(f.apart * 100, f.bodies) << f.apart << " of " << f.bodies << " bodies apart";
    EXPECT_LT(f.farthest, 0.001f) << "a body of the shadow ended " << f.farthest << " m away";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShadowWorld, ::testing::Values(2, 5, 16, 24));

}  // namespace
