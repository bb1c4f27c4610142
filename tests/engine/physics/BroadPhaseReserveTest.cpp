// Room in Box2D's broad phase: it grows to what is asked, never shrinks, and a world
// given room steps exactly as one without, also when the room is made while moved
// proxies wait in the buffer (bodies made, not yet stepped).
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/BroadPhaseReserve.h"

namespace {

using engine::broadPhaseRoom;
using engine::reserveBroadPhase;

// A pile of circles and boxes over a ground, all of them new, none stepped yet.
std::unique_ptr<b2World> pile() {
    auto world = std::make_unique<b2World>(b2Vec2(0, -10));
    b2BodyDef groundDef;
    b2Body* ground = world->CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(20, 0.5f);
    ground->CreateFixture(&floor, 0);
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    for (int i = 0; i < 150; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(float(i % 15) * 0.55f - 4, 1 + float(i / 15) * 0.6f);
        def.angle = float(i) * 0.1f;
        b2Body* body = world->CreateBody(&def);
        body->CreateFixture(i % 2 ? static_cast<b2Shape*>(&circle) : &box, 1);
    }
    return world;
}

struct Pose {
    float x, y, angle;
};

std::vector<Pose> stepped(b2World& world, int steps) {
    for (int i = 0; i < steps; ++i) world.Step(1.0f / 60, 8, 3);
    std::vector<Pose> poses;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        poses.push_back({b->GetPosition().x, b->GetPosition().y, b->GetAngle()});
    return poses;
}

TEST(BroadPhaseReserve, GrowsToWhatIsAskedAndKeepsMoreThanThat) {
    b2World world(b2Vec2(0, -10));
    const engine::BroadPhaseRoom fresh = broadPhaseRoom(world);
    reserveBroadPhase(world, 300, 700);
    EXPECT_EQ(broadPhaseRoom(world).moves, 300);
    EXPECT_EQ(broadPhaseRoom(world).pairs, 700);
    reserveBroadPhase(world, fresh.moves, 10);  // less than there is: nothing changes
    EXPECT_EQ(broadPhaseRoom(world).moves, 300);
    EXPECT_EQ(broadPhaseRoom(world).pairs, 700);
}

TEST(BroadPhaseReserve, AWorldGivenRoomStepsBitForBitAsOneWithout) {
    auto plain = pile(), roomy = pile();
    // 151 new proxies wait in the move buffer: the room must keep them.
    reserveBroadPhase(*roomy, 1024, 4096);
    const std::vector<Pose> a = stepped(*plain, 120), b = stepped(*roomy, 120);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Pose)), 0);
    EXPECT_EQ(plain->GetContactCount(), roomy->GetContactCount());
    EXPECT_GT(plain->GetContactCount(), 100);  // the pile touches: pairs were found
    // The pile made Box2D grow the plain world's buffers, but not the reserved ones.
    const engine::BroadPhaseRoom fresh = broadPhaseRoom(b2World(b2Vec2(0, -10)));
    EXPECT_GT(broadPhaseRoom(*plain).moves, fresh.moves);
    EXPECT_GT(broadPhaseRoom(*plain).pairs, fresh.pairs);
    EXPECT_EQ(broadPhaseRoom(*roomy).moves, 1024);
    EXPECT_EQ(broadPhaseRoom(*roomy).pairs, 4096);
}

}  // namespace
