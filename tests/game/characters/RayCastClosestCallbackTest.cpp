// The closest-hit ray cast: whatever order Box2D reports fixtures in, the
// callback ends with the nearest entry point and its normal.
#include "Game/GameScene/RayCastClosestCallback.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

// Casts rays through a small Box2D world and checks which hit the callback keeps. The fixture
// places two boxes, a sensor box and a dynamic ball, and the table gives each ray with the entry
// point and normal it should end with. A second test calls the callback directly, without a world
// cast, to check the fraction it returns to Box2D.
struct RayCase {
    const char* what;
    b2Vec2 from, to;
    bool hit;
    b2Vec2 point, normal;
};

class RayCastClosestCallbackTest : public ::testing::Test {
protected:
    RayCastClosestCallbackTest() {
        box({5, 0}, 1, false);    // spans x 4..6, y -1..1
        box({10, 0}, 1, false);   // spans x 9..11
        box({7.5f, 5}, 1, true);  // a sensor, x 6.5..8.5, y 4..6
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(20, 20);
        b2Body* ball = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 1;
        ball->CreateFixture(&circle, 1);
    }
    void box(b2Vec2 centre, float half, bool sensor) {
        b2BodyDef def;
        def.position = centre;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(half, half);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = sensor;
        body->CreateFixture(&fd);
    }
    // No test steps the world, so gravity never moves the ball from (20, 20), and a ray falling
    // along x = 20 enters it at y = 21.
    b2World world{b2Vec2(0, -10)};
};

TEST_F(RayCastClosestCallbackTest, TheNearestEntryPointAndNormalWin) {
    const RayCase cases[] = {
        {"left to right through both boxes", {0, 0}, {20, 0}, true, {4, 0}, {-1, 0}},
        {"right to left through both boxes", {20, 0}, {0, 0}, true, {11, 0}, {1, 0}},
        {"from between the boxes", {7, 0.5f}, {20, 0.5f}, true, {9, 0.5f}, {-1, 0}},
        {"down through the sensor onto a box", {7.5f, 10}, {5.5f, -10}, true, {7.1f, 6}, {0, 1}},
        {"down onto the first box's top", {5, 10}, {5, -10}, true, {5, 1}, {0, 1}},
        {"onto the dynamic ball", {20, 30}, {20, 0}, true, {20, 21}, {0, 1}},
        {"past everything", {0, 3}, {20, 3}, false, {0, 0}, {0, 0}},
        {"stops short of the first box", {0, 0}, {3.5f, 0}, false, {0, 0}, {0, 0}},
    };
    // The sensor counts as a hit: the ray from (7.5, 10) to (5.5, -10) reaches y = 6 after a fifth
    // of its length, at x = 7.5 - 0.4 = 7.1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each ray gets a new callback, so a hit from the previous case cannot carry over.
        RayCastClosestCallback callback;
        EXPECT_FALSE(callback.hit);
        world.RayCast(&callback, c.from, c.to);
        ASSERT_EQ(callback.hit, c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(callback.point.x, c.point.x, 1e-4);
        EXPECT_NEAR(callback.point.y, c.point.y, 1e-4);
        EXPECT_NEAR(callback.normal.x, c.normal.x, 1e-4);
        EXPECT_NEAR(callback.normal.y, c.normal.y, 1e-4);
    }
}

TEST_F(RayCastClosestCallbackTest, EachReportClipsTheRayAtItsFraction) {
    RayCastClosestCallback callback;
    // Box2D puts new bodies at the head of its list, so this is the ball.
    b2Body* body = world.GetBodyList();
    float f = callback.ReportFixture(body->GetFixtureList(), {1, 2}, {0, 1}, 0.25f);
    EXPECT_EQ(f, 0.25f);
    EXPECT_TRUE(callback.hit);
    EXPECT_EQ(callback.point, b2Vec2(1, 2));
    EXPECT_EQ(callback.normal, b2Vec2(0, 1));
}

}  // namespace
