// The map's mechanisms: the hair dryer's puffs and its switch, the bouncing bed,
// the pivot board on its nail, the car on sprung wheels, and the one log line
// each piece of level data the game cannot use gets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Units.h"
#include "engine/physics/BodyNode.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

constexpr double DT = 1.0 / 60;

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor must take it out; declare it before starting the level whose messages are wanted.
class LogLines {
public:
    LogLines() {
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { setLogSink({}); }
    /// The lines that mention every one of `parts`.
    int count(std::initializer_list<const char*> parts) const {
        int n = 0;
        for (const auto& l : lines) {
            bool all = true;
            for (const char* p : parts) all = all && l.find(p) != std::string::npos;
            // Adds 1 when every part was found, in whatever order the parts stand, so a line
            // counts once at most.
            n += all;
        }
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace

class Mechanisms : public LevelFixture {};

// Follows the puffs from birth to removal, then switches the dryer off in mid-flow. The level
// starts without its first frame, so the count of puffs covers the dryer's whole run.
TEST_F(Mechanisms, TheHairDryerBlowsAPuffEveryTenthOfASecondUntilSoilSwitchesItOff) {
    useMechanismMaps("dryer");
    ASSERT_NE(startLevel(5, false), nullptr);
    LoadingPhysicalMap* map = layer->physicalMap;
    Sprite* dryer = map->hairDryerSprite;
    ASSERT_NE(dryer, nullptr);
    EXPECT_EQ(dryer->getName(), "hairDryer");
    EXPECT_EQ(dryer->getPosition(), (Vec2{568, 80}));
    EXPECT_GT(dryer->getNumberOfRunningActions(), 0) << "it blows";
    const float W = dryer->getContentSize().width, H = dryer->getContentSize().height;

    // Each puff starts within the picture's width, 0.52 of its height above the centre.
    std::vector<std::pair<RefPtr<Sprite>, double>> seen;
    // The extra 1e-9 keeps rounding in the summed frame times from cutting the loop short, so the
    // puff due at 1.0 s is still seen.
    const double start = now();
    while (now() - start < 1.0 + 1e-9) {
        frame(DT);
        for (Sprite* puff : map->windSprites) {
            bool known = false;
            // Because `seen` holds a reference to each puff, one that has left the scene stays
            // alive and its address cannot be reused by a new puff, which would then be taken for
            // a known one.
            for (auto& [s, t] : seen) known = known || s.get() == puff;
            if (known) continue;
            seen.emplace_back(puff, now());
            // With a picture of 110 x 80 the start lies in x from 513 up to, but not including,
            // 623, at y = 80 + 41.6 = 121.6. The exact height also shows that a puff has not yet
            // risen on the frame it appears.
            EXPECT_GE(puff->getPositionX(), 568 - W / 2);
            EXPECT_LT(puff->getPositionX(), 568 + W / 2);
            EXPECT_FLOAT_EQ(puff->getPositionY(), 80 + H * 0.52f);
        }
    }
    EXPECT_EQ(seen.size(), 10u);
    // A puff rises 400 px in 1 s, then leaves the list and the scene.
    RefPtr<Sprite> first = seen[0].first;
    const float startY = 80 + H * 0.52f;
    // The birth is known only to the frame, and one frame's climb is 400 / 60, about 6.7 pixels,
    // hence the tolerance of 7.
    EXPECT_NEAR(first->getPositionY(), startY + 400 * float(now() - seen[0].second) / 1.0f, 7);
    advance(0.1);
    // The test's own reference keeps the sprite valid here, after the scene and the list have let
    // go of it.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(std::find(map->windSprites.begin(), map->windSprites.end(), first.get()) ==
                map->windSprites.end());

    // Switched off: no new puff; those on their way finish their climb.
    map->turnOffHairDryer();
    map->turnOffHairDryer();  // harmless
    EXPECT_EQ(dryer->getNumberOfRunningActions(), 0) << "the blowing stops on its frame";
    // A copy that holds references, since the map's list shrinks as puffs finish and they are
    // still examined afterwards.
    std::vector<RefPtr<Sprite>> flying(map->windSprites.begin(), map->windSprites.end());
    // With nothing in flight the checks below would pass without testing anything.
    ASSERT_FALSE(flying.empty());
    // Half a second is room for about five more puffs, had the blowing gone on.
    advance(0.5);
    for (Sprite* puff : map->windSprites)
        EXPECT_TRUE(std::find(flying.begin(), flying.end(), puff) != flying.end()) << "a new puff";
    // 1.1 s have now passed since the switch, longer than the 1 s climb of even the youngest puff.
    advance(0.6);
    EXPECT_TRUE(map->windSprites.empty());
    for (auto& puff : flying) EXPECT_EQ(puff->getParent(), nullptr);
}

// Measures the orange with the wind on and then off, so that the second half proves it was the
// wind that held it. The fixed seed, set before the level starts, makes the random puff positions
// the same on each run.
TEST_F(Mechanisms, OnLevel5ThePuffsHoldTheOrangeUpAboveTheDryer) {
    useMechanismMaps("dryer");
    engine::setFixedSeed(3);
    ASSERT_NE(startLevel(5), nullptr);
    engine::setFixedSeed(std::nullopt);
    advance(2.1);  // this level's orange comes 2 s late
    LoadingPhysicalMap* map = layer->physicalMap;
    ASSERT_EQ(map->oranges.size(), 1u);
    Orange* orange = map->oranges[0];
    EXPECT_EQ(orange->getTag(), 2);
    float lowest = orange->getPositionY();
    // Keeps the lowest point over 1.5 s, as a single reading at the end could miss a dip.
    for (int i = 0; i < 90; ++i) {
        frame(DT);
        lowest = std::min(lowest, orange->getPositionY());
    }
    // Without the wind it would rest on the dryer's top, its centre at 120 + 38.
    EXPECT_GT(lowest, 158 + 20);

    map->turnOffHairDryer();
    // The last puffs need up to 1 s to climb away, which leaves about 2 s for the orange to drop
    // and come to rest.
    advance(3.0);
    EXPECT_NEAR(orange->getPositionY(), 158, 3) << "without the wind it settles on the dryer";
}

TEST_F(Mechanisms, TheBedBouncesOncePerAnimationWithItsSound) {
    useMechanismMaps("machines");
    ASSERT_NE(startLevel(7), nullptr);
    LoadingPhysicalMap* map = layer->physicalMap;
    Sprite* bed = map->bouncingBedSprite;
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->getName(), "bouncingBed");
    EXPECT_EQ(bed->getAnchorPoint(), (Vec2{0.5f, 0.35f}));
    EXPECT_EQ(bed->getPosition(), (Vec2{175, 70}));
    // Drops whatever was requested while the level started, so only the bed's sounds are counted.
    sounds.clear();
    map->runBouncingBedAction();
    advance(0.2);
    // At 0.2 s the animation is still running, so this call must neither restart it nor play the
    // sound again; by 0.45 s it has ended.
    map->runBouncingBedAction();  // during the bounce: nothing
    advance(0.15);
    EXPECT_EQ(soundTimes("Game/Sounds/Qiuqian.mp3").size(), 1u);
    advance(0.1);
    EXPECT_EQ(bed->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(bed->isFrameDisplayed(
        SpriteFrameCache::instance().getSpriteFrameByName("bouncingBed5.png")))
        << "it rests on the last frame of the bounce";
    map->runBouncingBedAction();
    // No frame runs between the call and this check, so the sound is requested within the call
    // itself.
    EXPECT_EQ(soundTimes("Game/Sounds/Qiuqian.mp3").size(), 2u);
}

TEST_F(Mechanisms, WhatFallsOnTheBedBouncesBackAndSetsItOff) {
    useMechanismMaps("machines");
    ASSERT_NE(startLevel(7), nullptr);
    LoadingPhysicalMap* map = layer->physicalMap;
    Sprite* cube = Sprite::createWithSpriteFrameName("object_2_1.png");
    cube->setName("cube");
    layer->addChild(cube);
    b2Body* body = map->createB2BodyWithExternalSprite(cube, {175, 250},
                                                       LoadingPhysicalMap::boxShape(20, 20), 1, 1);
    sounds.clear();
    float fastestDown = 0;
    // Runs until the bed's sound is heard, for 60 frames at most; the assertion after the loop
    // catches a cube that never set it off.
    for (int i = 0; i < 60 && soundTimes("Game/Sounds/Qiuqian.mp3").empty(); ++i) {
        // Read before each frame, so it still holds the falling speed from before the impact.
        // Downward speeds are negative, hence the minimum.
        fastestDown = std::min(fastestDown, body->GetLinearVelocity().y);
        frame(DT);
    }
    ASSERT_EQ(soundTimes("Game/Sounds/Qiuqian.mp3").size(), 1u);
    // One more frame lets the bounce show in the velocity. A fall at -5 m/s, for example, must
    // turn into more than 4 m/s upwards.
    frame(DT);
    // Restitution 1: it leaves about as fast as it came.
    EXPECT_GT(body->GetLinearVelocity().y, -fastestDown * 0.8f);
}

TEST_F(Mechanisms, TheBoardTurnsOnItsNailAndTheCarRidesOnSprungWheels) {
    useMechanismMaps("machines");
    ASSERT_NE(startLevel(7, false), nullptr);
    b2World* world = layer->world;
    EXPECT_EQ(world->GetJointCount(), 0) << "joints wait for the first frame";
    frame(DT);
    // One pin for the board and two wheel joints for the car.
    ASSERT_EQ(world->GetJointCount(), 3);
    LoadingPhysicalMap* map = layer->physicalMap;
    int revolute = 0, wheels = 0;
    // The joint list is in reverse order of creation, so joints are recognised by type and not by
    // place.
    for (b2Joint* j = world->GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() == e_revoluteJoint) {
            ++revolute;
            auto* pin = static_cast<b2RevoluteJoint*>(j);
            EXPECT_EQ(pin->GetBodyA(), map->pivotBoardBody);
            EXPECT_EQ(pin->GetBodyB()->GetType(), b2_staticBody) << "the nail";
            EXPECT_NEAR(toPixels(pin->GetAnchorB().x), 570, 1e-3);
            EXPECT_NEAR(toPixels(pin->GetAnchorB().y), 400, 1e-3);
            EXPECT_FALSE(pin->IsLimitEnabled());
            EXPECT_FALSE(pin->IsMotorEnabled());
            EXPECT_FALSE(pin->GetCollideConnected());
        } else if (j->GetType() == e_wheelJoint) {
            ++wheels;
            auto* wheel = static_cast<b2WheelJoint*>(j);
            b2Body* car = wheel->GetBodyA();
            b2Body* tyre = wheel->GetBodyB();
            EXPECT_EQ(car, map->carBody);
            // The suspension moves along the car's own upright axis.
            EXPECT_EQ(wheel->GetLocalAxisA(), b2Vec2(0, 1));
            EXPECT_TRUE(wheel->IsMotorEnabled());
            // A motor that is on but has no torque to give neither drives nor brakes, so the
            // wheels roll freely.
            EXPECT_EQ(wheel->GetMaxMotorTorque(), 0);
            EXPECT_EQ(wheel->GetMotorSpeed(), 0);
            // A 10 Hz spring with a damping ratio of 0.1 on the two bodies' reduced mass.
            const float m = car->GetMass() * tyre->GetMass() / (car->GetMass() + tyre->GetMass());
            const float omega = 2 * b2_pi * 10;
            // Box2D takes stiffness and damping, not a frequency: k = m * omega^2 and c = 2 * m *
            // ratio * omega. With omega about 62.8, a reduced mass of 1 kg would give about 3948
            // and 12.6.
            EXPECT_NEAR(wheel->GetStiffness(), m * omega * omega, 1e-2);
            EXPECT_NEAR(wheel->GetDamping(), 2 * m * 0.1f * omega, 1e-4);
            EXPECT_EQ(wheel->GetLocalAnchorB(), b2Vec2_zero) << "anchored at the wheel's centre";
        }
    }
    EXPECT_EQ(revolute, 1);
    EXPECT_EQ(wheels, 2);

    const float carX = toPixels(map->carBody->GetPosition().x);
    // In 2 s an unpinned board would fall far beyond the 3 pixels allowed below.
    advance(2.0);
    EXPECT_NEAR(toPixels(map->pivotBoardBody->GetPosition().y), 400, 3) << "held by its nail";
    EXPECT_NEAR(toPixels(map->carBody->GetPosition().x), carX, 3) << "it does not drive itself";
    EXPECT_GT(toPixels(map->carBody->GetPosition().y), 56 + 22) << "it stands on its wheels";
}

TEST_F(Mechanisms, LevelDataTheGameCannotUseIsReportedOnceAndTheLevelGoesOn) {
    useMechanismMaps("invalid");
    // Must exist before the level starts, since some of these messages come while the map is being
    // read.
    LogLines log;
    ASSERT_NE(startLevel(7), nullptr);
    // Further frames would show a message that repeats with each update; the counts below must
    // still be 1.
    advance(0.5);
    const char* map = "Level_7.tmx";
    EXPECT_EQ(log.count({map, "nail", "no joint"}), 1);
    EXPECT_EQ(log.count({map, "wheel", "no joint"}), 1);
    EXPECT_EQ(log.count({map, "glass_13"}), 1);
    EXPECT_EQ(log.count({map, "glass_03"}), 1);
    EXPECT_EQ(layer->world->GetJointCount(), 0);
    ASSERT_EQ(layer->physicalMap->glassBodies.size(), 1u) << "only glass_2 is a pane";

    // Its shard of nine points was left out as the map was read; the good one falls.
    EXPECT_EQ(log.count({map, "glassTatter_2_1", "9"}), 1);
    b2Body* pane = layer->physicalMap->glassBodies[0];
    layer->runGlassBreak(pane, "fast");
    advance(0.2);
    // Searches for the shard's name without the 9, so a second complaint in other words would be
    // counted too.
    EXPECT_EQ(log.count({map, "glassTatter_2_1"}), 1) << "said once, not again at the break";
    int shards = 0;
    // Shards are found by type among the layer's children, each match adding 1; only the usable
    // shard may appear.
    for (Node* c : layer->getChildren()) shards += c->typeName() == "GlassTatter";
    EXPECT_EQ(shards, 1);
}
