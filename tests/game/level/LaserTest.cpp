// The laser machines and their beams: which way each machine faces on which
// level, beams that stop at the first body with their spark there, the second
// machine's reflections at glass, and the per-frame check of what a beam touches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/GameScene/BulletRain.h"
#include "Game/GameScene/RayCastClosestCallback.h"
#include "LevelFixture.h"
#include "engine/base/Units.h"
#include "engine/physics/BodyNode.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

constexpr float W = 1136, H = 640;
const Vec2 PARKED{0, -500};

struct Facing {
    const char* direction;
    float scaleX, rotation;
};

struct DirectionCase {
    int level;
    Facing first, second;
};

// Where a beam from a machine at `origin` facing `direction` ends when nothing is hit.
Vec2 freeEnd(Vec2 origin, const std::string& direction, float rise) {
    if (direction == "left") return origin + Vec2{-1, 0} + Vec2{-W, rise};
    if (direction == "right") return origin + Vec2{1, 0} + Vec2{W, rise};
    return origin + Vec2{0, -1} - Vec2{0, H};
}

Vec2 freeStart(Vec2 origin, const std::string& direction) {
    if (direction == "left") return origin + Vec2{-1, 0};
    if (direction == "right") return origin + Vec2{1, 0};
    return origin + Vec2{0, -1};
}

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

class Lasers : public LevelFixture {
protected:
    /// A body of `kind` shown by a named sprite, dynamic unless told otherwise.
    b2Body* addThing(const std::string& kind, Vec2 at, float radius, bool isStatic = false) {
        LoadingPhysicalMap& map = *layer->physicalMap;
        Sprite* sprite = Sprite::createWithSpriteFrameName(kind + ".png");
        sprite->setName(kind);
        sprite->setPosition(at);
        map.addChild(sprite);
        b2CircleShape circle;
        circle.m_radius = toMeters(radius);
        b2Body* body = map.createB2BodyWithExternalSprite(sprite, at, circle, 1.0f, 1.0f);
        if (isStatic) body->SetType(b2_staticBody);
        return body;
    }
    void expectParkedFrom(int n) {
        for (int k = n; k <= 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(layer->laserSpt[k]->getPosition(), PARKED);
            EXPECT_EQ(layer->laserSpt[k]->getRotation(), 0);
            EXPECT_EQ(layer->sparkSpt[k]->getPosition(), PARKED);
        }
    }
};

TEST_F(Lasers, EachMachineFacesItsLevelsWayAndItsBeamRunsFreeAcrossTheScreen) {
    const DirectionCase cases[] = {
        {1, {"left", 1, 0}, {"left", 1, 0}},    {3, {"right", -1, 0}, {"right", -1, 0}},
        {11, {"right", -1, 0}, {"left", 1, 0}}, {13, {"left", 1, 0}, {"right", -1, 0}},
        {14, {"left", 1, 0}, {"right", -1, 0}}, {15, {"left", 1, 0}, {"right", -1, 0}},
        {16, {"left", 1, 0}, {"right", -1, 0}}, {21, {"down", 1, -90}, {"down", 1, -90}},
    };
    useMechanismMaps("lasers");
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_NE(startLevel(c.level), nullptr);
        frame(1.0 / 60);
        LoadingPhysicalMap& map = *layer->physicalMap;
        const Sprite* machines[2] = {map.laserMachine1, map.laserMachine2};
        const Facing* facing[2] = {&c.first, &c.second};
        const Vec2 origins[2] = {{900, 300}, {300, 450}};
        for (int m = 0; m < 2; ++m) {
            SCOPED_TRACE(m == 0 ? "machine 1" : "machine 2");
            ASSERT_NE(machines[m], nullptr);
            EXPECT_EQ(machines[m]->getTag(), m + 1);
            EXPECT_EQ(machines[m]->getName(), facing[m]->direction);
            EXPECT_EQ(machines[m]->getScaleX(), facing[m]->scaleX);
            EXPECT_EQ(machines[m]->getRotation(), facing[m]->rotation);
            EXPECT_EQ(machines[m]->getPosition(), origins[m]);
            EXPECT_EQ(machines[m]->getAnchorPoint(), (Vec2{0.05f, 0.65f}));
            const Sprite* beam = layer->laserSpt[m];
            const Sprite* spark = layer->sparkSpt[m];
            if (c.level == 1) {
                // Level 1 shows its machines but never fires them.
                EXPECT_EQ(beam->getPosition(), PARKED);
                EXPECT_EQ(spark->getPosition(), PARKED);
                continue;
            }
            const float rise = c.level == 13 ? 80.0f : 0.0f;
            const Vec2 start = freeStart(origins[m], facing[m]->direction);
            const Vec2 end = freeEnd(origins[m], facing[m]->direction, rise);
            const Vec2 d = end - start;
            expectNear(spark->getPosition(), end);
            expectNear(beam->getPosition(), start + d * 0.5f);
            EXPECT_NEAR(beam->getScaleX(), d.length() / 20, 1e-4);
            EXPECT_NEAR(beam->getRotation(), -std::atan2(d.y, d.x) * DEGREES_PER_RADIAN, 1e-3);
        }
        // Nothing reflects on these maps: the reflection beams wait below the screen.
        expectParkedFrom(2);
        layer->removeFromParent();
        layer = nullptr;
    }
}

TEST_F(Lasers, ABeamStopsAtTheFirstBodyOfAnyKindWithItsSparkThere) {
    useMechanismMaps("beam");
    ASSERT_NE(startLevel(2), nullptr);
    frame(1.0 / 60);
    // The nearer of the two walls: its face at x 420.
    expectNear(layer->sparkSpt[0]->getPosition(), {420, 300});
    expectNear(layer->laserSpt[0]->getPosition(), {(899 + 420) / 2.0f, 300});
    EXPECT_NEAR(layer->laserSpt[0]->getScaleX(), (899 - 420) / 20.0f, 1e-3);

    // Held still, so the face the beam meets is where the test put it.
    struct Blocker {
        const char* what;
        float x, radius;
    };
    // From the far one to the near one: each new one cuts the beam shorter.
    for (const Blocker& b : {Blocker{"orange", 600, 38}, Blocker{"bullet", 700, 24 * 0.3f},
                             Blocker{"cube", 800, 30}}) {
        SCOPED_TRACE(b.what);
        b2Body* body = nullptr;
        if (std::string(b.what) == "bullet") {
            layer->physicalMap->createBulletRain({b.x, 300});
            body = layer->world->GetBodyList();  // the newest body is listed first
        } else if (std::string(b.what) == "orange") {
            body = layer->physicalMap->createOrange(1, {b.x, 300});
        } else {
            body = addThing("cube", {b.x, 300}, b.radius);
        }
        body->SetType(b2_staticBody);
        frame(1.0 / 60);
        expectNear(layer->sparkSpt[0]->getPosition(), {b.x + b.radius, 300}, 1e-2f);
    }
}

TEST_F(Lasers, TheSecondMachinesBeamReflectsAtGlassFourTimesAtMost) {
    useMechanismMaps("reflection");
    ASSERT_NE(startLevel(2), nullptr);
    frame(1.0 / 60);
    Sprite* const* beam = layer->laserSpt;
    Sprite* const* spark = layer->sparkSpt;
    // Machine 1 never reflects: its beam ends on the right pane's outer face.
    expectNear(spark[0]->getPosition(), {974, 200});
    // Machine 2's beam goes left, then bounces between the panes' inner faces.
    expectNear(spark[1]->getPosition(), {124, 320});
    const float faces[] = {950, 124, 950, 124};
    const float rotations[] = {0, -540, 360, -900};
    for (int n = 2; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const float start = n % 2 == 0 ? 124 : 950, end = faces[n - 2];
        expectNear(spark[n]->getPosition(), {end, 320}, 1e-2f);
        expectNear(beam[n]->getPosition(), {(start + end) / 2, 320}, 1e-2f);
        EXPECT_NEAR(beam[n]->getScaleX(), std::abs(end - start) / 20, 1e-3);
        EXPECT_FLOAT_EQ(beam[n]->getRotation(), rotations[n - 2]);
    }
    // After the fourth reflection nothing more is drawn.
    EXPECT_EQ(beam[6]->getPosition(), PARKED);
    EXPECT_EQ(spark[6]->getPosition(), PARKED);

    // A body in the way of the first reflection: the rest of the chain is parked.
    b2Body* block = addThing("cube", {800, 320}, 20, true);
    frame(1.0 / 60);
    expectNear(spark[2]->getPosition(), {780, 320}, 1e-2f);
    expectParkedFrom(3);
    // Gone again: the chain comes back whole the next frame.
    setBodyNode(block, nullptr);
    layer->world->DestroyBody(block);
    frame(1.0 / 60);
    expectNear(spark[5]->getPosition(), {124, 320}, 1e-2f);
}

// Beam 0 of the "beam" map runs from (899, 300) to the wall at x 420, 100 px thick
// with the fixture's picture; each case puts one thing into it.
TEST_F(Lasers, WhatTouchesABeamIsJudgedEveryFrame) {
    useMechanismMaps("beam");
    struct Case {
        const char* what;
        bool hatted;
    };
    for (const Case& c : {Case{"bullet", false}, Case{"orange", false}, Case{"orange", true},
                          Case{"bomb", false}, Case{"fireCracker", false}}) {
        SCOPED_TRACE(std::string(c.what) + (c.hatted ? " hatted" : ""));
        ASSERT_NE(startLevel(2), nullptr);
        sounds.clear();
        LoadingPhysicalMap& map = *layer->physicalMap;
        const std::string what = c.what;
        if (what == "bullet") {
            map.createBulletRain({700, 300});
            auto* bullet = static_cast<BulletRain*>(getBodyNode(layer->world->GetBodyList()));
            frame(1.0 / 60);
            EXPECT_EQ(bullet->isDeleted, 1) << "it vanishes at once";
        } else if (what == "orange") {
            map.createOrange(1, {600, 300});
            Orange* orange = map.oranges.back();
            if (c.hatted) {
                orange->orangeState = 1;
                orange->runWearHatAction();
            }
            frame(1.0 / 60);
            EXPECT_EQ(layer->orangesAlive, 0) << "the level cannot be passed any more";
            EXPECT_EQ(orange->orangeState, c.hatted ? 2 : 0);
            EXPECT_EQ(soundTimes("Game/Sounds/OrangeFastDie.mp3").size(), c.hatted ? 0u : 1u);
        } else {
            b2Body* body = addThing(what, {650, 300}, 20);
            Node* node = getBodyNode(body);
            frame(1.0 / 60);
            EXPECT_NE(node->getActionByTag(11), nullptr) << "exploding without a fuse";
            EXPECT_EQ(node->getActionByTag(10), nullptr);
        }
        layer->removeFromParent();
        layer = nullptr;
    }
}

TEST_F(Lasers, StaticBodiesAndThingsBesideTheBeamAreLeftAlone) {
    useMechanismMaps("beam");
    ASSERT_NE(startLevel(2), nullptr);
    // A static fire cracker in the beam, a bomb just beside it between it and the
    // machine (the bomb's reach is 0.4 times its picture width: 22.4 px from the
    // beam's box, which reaches y 350).
    Node* still = getBodyNode(addThing("fireCracker", {650, 300}, 20, true));
    b2Body* bomb = addThing("bomb", {760, 373}, 20);
    bomb->SetType(b2_kinematicBody);
    RefPtr<Node> bombNode = getBodyNode(bomb);
    frame(1.0 / 60);
    frame(1.0 / 60);
    EXPECT_FALSE(still->getNumberOfRunningActions());
    EXPECT_FALSE(bombNode->getNumberOfRunningActions());
    EXPECT_EQ(layer->orangesAlive, 1);
    // The same bomb a pixel nearer goes off.
    bomb->SetTransform(b2Vec2(toMeters(760), toMeters(372)), 0);
    frame(1.0 / 60);
    EXPECT_NE(bombNode->getActionByTag(11), nullptr);
}

TEST_F(Lasers, AMachinesPolylineStopsRaysAndBodiesFromEitherSide) {
    useMechanismMaps("lasers");
    ASSERT_NE(startLevel(3), nullptr);
    // Machine 1 at (900, 300) stands on the segment 30 px above its nozzle, x 860 to 940.
    for (float from : {400.0f, 250.0f}) {
        SCOPED_TRACE(from);
        RayCastClosestCallback ray;
        layer->world->RayCast(&ray, b2Vec2(toMeters(900), toMeters(from)),
                              b2Vec2(toMeters(900), toMeters(650 - from)));
        ASSERT_TRUE(ray.hit);
        EXPECT_NEAR(toPixels(ray.point.y), 330, 1e-3);
    }
}
