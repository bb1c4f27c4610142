// Causes a player can see before they bite: an explosive's fuse spark from the moment it
// is lit, the ring where a bomb's blast would kill on the levels whose blasts kill (drawn
// from the kill rule itself), and the light look of the objects a level makes light.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "engine/physics/BodyNode.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

class Causes : public LevelFixture {
protected:
    /// A held bomb at `at` on the level started last.
    void holdBomb(Vec2 at) {
        Sprite* bomb = Sprite::createWithSpriteFrameName("bomb.png");
        bomb->setName("bomb");
        bomb->setPosition(at);
        layer->addChild(bomb, 4);
        layer->fallSpt = bomb;
    }
    Node* spark(Node* explosive) const {
        for (Node* c : explosive->getChildren())
            if (c->getName() == "FuseSpark") return c;
        return nullptr;
    }
};

}  // namespace

TEST_F(Causes, AFuseShowsItsSparkFromTheMomentItIsLitUntilTheBlast) {
    useMechanismMaps("explosives");
    ASSERT_NE(startLevel(17), nullptr);
    advance(0.5);
    LoadingPhysicalMap* map = layer->physicalMap;
    ASSERT_FALSE(map->bombBodies.empty());
    RefPtr<Node> bomb = getBodyNode(map->bombBodies[0]);
    layer->runBombExplosion(map->bombBodies[0], "slow");
    ASSERT_NE(spark(bomb.get()), nullptr);
    EXPECT_FALSE(spark(bomb.get())->isVisible()) << "not before the sequence starts";
    frame(1.0 / 60);
    EXPECT_TRUE(spark(bomb.get())->isVisible());
    EXPECT_GT(spark(bomb.get())->getNumberOfRunningActions(), 0) << "it sparkles";
    advance(0.55);  // the 0.5 s fuse, then the blast
    EXPECT_FALSE(spark(bomb.get())->isVisible());
    // A bomb set off at once (a beam, a blast) has no fuse and no spark.
    ASSERT_FALSE(map->fireCrackerBodies.empty());
    RefPtr<Node> cracker = getBodyNode(map->fireCrackerBodies.back());
    layer->runFireCracker(map->fireCrackerBodies.back(), "fast");
    EXPECT_EQ(spark(cracker.get()), nullptr);
}

TEST_F(Causes, TheDangerZoneIsWhereTheLevelsBlastWouldKill) {
    struct Case {
        int level;
        Vec2 bomb;
        size_t dashes;  // of the two rings' 56
        bool (*inside)(Vec2 point, Vec2 bomb);
    };
    const Case cases[] = {
        // Level 6: left of the blast, up to 15 px right of it.
        {6, {500, 400}, 0, [](Vec2 p, Vec2 b) { return p.x <= b.x + 15; }},
        // Level 9: at y 440 and higher.
        {9, {500, 420}, 0, [](Vec2 p, Vec2) { return p.y >= 440; }},
        // Levels 11 and 14: the whole ring when the bomb is low enough, else none.
        {11, {500, 250}, 56, nullptr},
        {11, {500, 400}, 0, nullptr},
        {14, {500, 200}, 56, nullptr},
        {14, {500, 300}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " at y " + std::to_string(int(c.bomb.y)));
        ASSERT_NE(startLevel(c.level), nullptr);
        holdBomb(c.bomb);
        frame(1.0 / 60);
        ASSERT_NE(layer->dangerZone, nullptr);
        const auto& segments = layer->dangerZone->getSegments();
        if (c.inside) {
            EXPECT_GT(segments.size(), 10u);
            EXPECT_LT(segments.size(), 56u);
            for (const auto& s : segments)
                EXPECT_TRUE(c.inside((s.from + s.to) * 0.5f, c.bomb))
                    << s.from.x << "," << s.from.y;
        } else {
            EXPECT_EQ(segments.size(), c.dashes);
        }
        // The ring reaches as far as a blast reaches an orange: 100 px to its box.
        for (const auto& s : segments) EXPECT_LE((s.from - c.bomb).length(), 100 + 38 + 0.01f);
        layer->appearCloud();
        frame(1.0 / 60);
        EXPECT_TRUE(layer->dangerZone->getSegments().empty()) << "not in the rain";
        layer->removeFromParent();
    }
    ASSERT_NE(startLevel(2), nullptr);  // blasts never kill here: no zone at all
    holdBomb({500, 400});
    frame(1.0 / 60);
    EXPECT_EQ(layer->dangerZone, nullptr);
}

TEST(LightObjects, TheLevelsThatLightenAnObjectGiveItTheLightLook) {
    struct Case {
        const char* name;
        int level;
        float density;
    };
    const Case cases[] = {
        {"cube", 15, 0.1f},        {"cube", 14, 1.0f}, {"bigIronBall", 13, 0.1f},
        {"bigIronBall", 15, 1.5f}, {"bomb", 13, 1.5f}, {"roundSoil", 15, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GameLoadingBase::dropDensity(c.name, c.level), c.density)
            << c.name << " on " << c.level;
    EXPECT_STREQ(GameLoadingBase::lightFrame("object_1_1.png"), "lightCrate.png");
    EXPECT_STREQ(GameLoadingBase::lightFrame("bigIronBall.png"), "lightIronBall.png");
    EXPECT_EQ(GameLoadingBase::lightFrame("object_4_1.png"), nullptr);
}
