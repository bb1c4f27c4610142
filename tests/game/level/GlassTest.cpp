// Glass panes and their shards: each pane's tilt, cracking slowly (soil) or at
// once (a bomb), the shards of that pane only with their push, falling through
// oranges without turning, and gone 1.8 s later.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "Game/GameScene/LoadingPhysicalMap/GlassTatter.h"
#include "LevelFixture.h"
#include "engine/base/Random.h"
#include "engine/base/Units.h"
#include "engine/physics/BodyNode.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

// Each test breaks panes of a freshly started level 7 through runGlassBreak, steps frames until
// the pane's body leaves glassBodies, and then reads the shards from the children of the game
// layer. That order matters: a shard counts as released once it hangs under the layer, and its
// push can be read back only right after its first world step. The map pointer is shared by the
// tests and belongs to the current layer, so it has to be read again whenever the level is
// restarted.
constexpr double DT = 1.0 / 60;

// Looks at direct children only, so shards still held by the map are not counted. The pointers are
// not owning: fetch them again after advancing past a shard's life.
std::vector<GlassTatter*> shardsIn(Node* layer) {
    std::vector<GlassTatter*> out;
    for (Node* c : layer->getChildren())
        if (auto* s = dynamic_cast<GlassTatter*>(c)) out.push_back(s);
    return out;
}

}  // namespace

class Glass : public LevelFixture {
protected:
    // The maps are chosen before startLevel. A failed ASSERT here keeps the test body from
    // running, so the tests can index three panes.
    void SetUp() override {
        LevelFixture::SetUp();
        useMechanismMaps("glass");
        ASSERT_NE(startLevel(7), nullptr);
        map = layer->physicalMap;
        ASSERT_EQ(map->glassBodies.size(), 3u);
    }
    /// Runs frames until the pane has left glassBodies; returns the seconds that took.
    double untilShattered(b2Body* pane) {
        const double start = now();
        // Compares pointers without following them, so the check still holds once the pane's body
        // has been destroyed.
        auto listed = [&] {
            return std::find(map->glassBodies.begin(), map->glassBodies.end(), pane) !=
                   map->glassBodies.end();
        };
        while (listed() && now() - start < 2) frame(DT);
        // A pane that never breaks gives about 2 s instead of hanging the test, and one already
        // gone gives 0.
        return now() - start;
    }
    LoadingPhysicalMap* map = nullptr;
};

TEST_F(Glass, PanesStandTiltedByTheirIndexWithPictureAndBodyTurnedTogether) {
    // In the order of glassBodies. The pane number is the sprite's tag, not its place in the list.
    const struct {
        int pane;
        float tilt;
        Vec2 centre;
    } expected[] = {{3, 45, {312, 376}}, {5, -45, {712, 376}}, {1, 108, {1012, 376}}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].pane);
        b2Body* body = map->glassBodies[i];
        Node* sprite = getBodyNode(body);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getName(), "glass");
        EXPECT_EQ(sprite->getTag(), expected[i].pane);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        // Nodes and bodies turn in opposite senses: pane 3 has a sprite at -45 degrees and a body
        // at +45 degrees, about 0.785 radians.
        EXPECT_FLOAT_EQ(sprite->getRotation(), -expected[i].tilt);
        EXPECT_FLOAT_EQ(body->GetAngle(), expected[i].tilt * 0.017453292f);
        EXPECT_EQ(sprite->getPosition(), expected[i].centre);
        EXPECT_FLOAT_EQ(toPixels(body->GetPosition().x), expected[i].centre.x);
    }
}

TEST_F(Glass, SlowCrackingShowsSixFramesFastOnlyTheLast) {
    b2Body* slow = map->glassBodies[0];
    b2Body* fast = map->glassBodies[1];
    layer->runGlassBreak(slow, "slow");
    layer->runGlassBreak(slow, "slow");  // ignored while it cracks
    EXPECT_EQ(getBodyNode(slow)->getNumberOfRunningActions(), 1);
    layer->runGlassBreak(fast, "fast");
    EXPECT_NEAR(untilShattered(fast), 0.1, DT + 1e-9);
    // Both panes began cracking together and the wait for the fast one used up 0.1 s, so 0.5 s of
    // the slow one's 0.6 s remain.
    EXPECT_NEAR(untilShattered(slow), 0.6 - 0.1, DT + 1e-9);
    EXPECT_EQ(soundTimes("Game/Sounds/Glass.mp3").size(), 2u);
    EXPECT_EQ(map->glassBodies.size(), 1u);
}

TEST_F(Glass, APaneShattersIntoItsOwnShardsThatFallThroughOrangesAndVanish) {
    int bodiesBefore = layer->world->GetBodyCount();
    b2Body* pane = map->glassBodies[0];  // pane 3: shards 1 to 4 and a 14th in the map
    // The reference keeps the picture alive after it leaves the scene, so it can still be
    // examined.
    RefPtr<Node> picture = getBodyNode(pane);
    layer->runGlassBreak(pane, "fast");
    untilShattered(pane);
    EXPECT_EQ(picture->getParent(), nullptr);
    EXPECT_FALSE(picture->isVisible());

    const auto shards = shardsIn(layer);
    ASSERT_EQ(shards.size(), 4u) << "pane 5's shards and shard 14 stay in the map";
    // One pane body goes and four shard bodies come.
    EXPECT_EQ(layer->world->GetBodyCount(), bodiesBefore - 1 + 4);
    std::set<std::string> pictures;
    for (GlassTatter* shard : shards) {
        b2Body* body = shard->body;
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(getBodyNode(body), shard);
        EXPECT_EQ(shard->getLocalZOrder(), 3);
        ASSERT_EQ(shard->getChildren().size(), 1u);
        pictures.insert(static_cast<Sprite*>(shard->getChildren()[0])->getFrameName());
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        EXPECT_FLOAT_EQ(body->GetMass(), 1.0f) << "Box2D 2.3's mass for a body without density";
        // With no inertia, contacts cannot set a shard spinning, which is why its angle stays
        // exact later on.
        EXPECT_FLOAT_EQ(body->GetInertia(), 0.0f);
        EXPECT_FLOAT_EQ(body->GetAngle(), 45 * 0.017453292f) << "turned by the pane's tilt";
        // Box2D never lets fixtures sharing a negative group index collide, so shards also pass
        // through one another.
        EXPECT_EQ(body->GetFixtureList()->GetFilterData().groupIndex, -2);
        // The push, read back from the first step: both parts share a sign, under 100 N.
        const b2Vec2 v = body->GetLinearVelocity();
        // With mass 1, one step adds force times DT, and gravity takes 10 * DT from the vertical
        // part. A push of 60 N upwards leaves (60 - 10) / 60 = 0.833 m/s; adding 0.167 and
        // dividing by DT gives 60 again. A second step would spoil this sum.
        const float fx = float(v.x / DT), fy = float((v.y + 10 * DT) / DT);
        EXPECT_LT(std::abs(fx), 100);
        EXPECT_LT(std::abs(fy), 100);
        EXPECT_GE(fx * fy, -1e-3f) << fx << ", " << fy;
    }
    EXPECT_EQ(pictures, (std::set<std::string>{"glassTatter_1.png", "glassTatter_2.png",
                                               "glassTatter_3.png", "glassTatter_4.png"}));

    // They fall through the orange under the pane, never turning, and land on the ground.
    Orange* orange = map->oranges[0];
    // Short of the 1.8 s life, so the shards are still there to be checked.
    advance(1.2);
    for (GlassTatter* shard : shardsIn(layer)) {
        EXPECT_LT(shard->getPositionY(), orange->getPositionY());
        EXPECT_FLOAT_EQ(shard->body->GetAngle(), 45 * 0.017453292f);
        EXPECT_FLOAT_EQ(shard->getRotation(), -45);
    }
    EXPECT_EQ(orange->orangeState, 1);
    // 1.8 s after the break, nothing of them is left.
    advance(0.6);
    EXPECT_TRUE(shardsIn(layer).empty());
    EXPECT_EQ(layer->world->GetBodyCount(), bodiesBefore - 1);
}

TEST_F(Glass, ThePushesFollowTheMapsRandomDraws) {
    // With a fixed seed the shards' pushes repeat from run to run.
    std::vector<float> first;
    for (int run = 0; run < 2; ++run) {
        // Seeded before the level starts, so both runs begin at the same point of the random
        // sequence, whatever the loading draws.
        engine::setFixedSeed(99);
        layer->removeFromParent();
        ASSERT_NE(startLevel(7), nullptr);
        // The old map went with the removed layer.
        map = layer->physicalMap;
        b2Body* pane = map->glassBodies[1];  // pane 5: six shards
        layer->runGlassBreak(pane, "fast");
        untilShattered(pane);
        std::vector<float> pushes;
        for (GlassTatter* shard : shardsIn(layer))
            pushes.push_back(shard->body->GetLinearVelocity().x);
        ASSERT_EQ(pushes.size(), 6u);
        if (run == 0)
            first = pushes;
        else
            EXPECT_EQ(pushes, first);
    }
    // Ends the fixed seed so that it does not carry over into other tests.
    engine::setFixedSeed(std::nullopt);
}

TEST_F(Glass, APaneTurnedBy108DegreesTurnsItsShardsSoAndTheyNeverSpin) {
    b2Body* pane = map->glassBodies[2];  // pane 1
    layer->runGlassBreak(pane, "fast");
    untilShattered(pane);
    const auto shards = shardsIn(layer);
    ASSERT_EQ(shards.size(), 1u);
    // Well within the shards' life, so the pointers taken above remain valid.
    advance(0.5);
    EXPECT_FLOAT_EQ(shards[0]->body->GetAngle(), 108 * 0.017453292f);
    EXPECT_EQ(shards[0]->body->GetAngularVelocity(), 0);
    EXPECT_FLOAT_EQ(shards[0]->getRotation(), -108);
}

TEST_F(Glass, SoilLandingOnAPaneCracksItSlowly) {
    b2Body* pane = map->glassBodies[1];
    Sprite* soil = Sprite::createWithSpriteFrameName("object_4_1.png");
    soil->setName("roundSoil");
    layer->addChild(soil);
    b2CircleShape circle;
    circle.m_radius = toMeters(28);
    // Starts 104 px straight above the centre of pane 5, so the soil falls onto it.
    map->createB2BodyWithExternalSprite(soil, {712, 480}, circle, 1, 0.5f);
    double cracked = -1;
    const double dropped = now();
    while (now() - dropped < 2 && cracked < 0) {
        frame(DT);
        // A running action on the pane's sprite is the sign that cracking has begun.
        if (getBodyNode(pane) && getBodyNode(pane)->getNumberOfRunningActions()) cracked = now();
    }
    ASSERT_GE(cracked, 0) << "the soil reached the pane";
    // The start is noticed only at the end of a frame, hence the DT taken off. A fast break would
    // last about 0.1 s and fail here.
    EXPECT_NEAR(untilShattered(pane), 0.6 - DT, DT + 1e-9);
}
