// Bombs and fire crackers: the fuse, the blast's push on loose objects, the one
// fire cracker and the one pane a bomb sets off, the levels where a blast kills
// an orange, and the fire crackers of levels 18 and 20.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelFixture.h"
#include "engine/base/Units.h"
#include "engine/physics/BodyNode.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

constexpr double DT = 1.0 / 60;

Vec2 centreOf(const b2Body* body) {
    const b2Vec2& c = body->GetWorldCenter();
    return {toPixels(c.x), toPixels(c.y)};
}

// The push a blast at `centre` gives a body whose centre is `at` and whose box is
// `width` wide, in newtons (the game's figures are in newtons times 64).
Vec2 expectedPush(Vec2 at, Vec2 centre, float width, float base) {
    const Vec2 d = at - centre;
    const float dist = d.length() - width / 2;
    return d.normalized() * (((1 - dist / 100) * 5000 + base) / 64);
}

}  // namespace

class Explosives : public LevelFixture {
protected:
    void startExplosivesLevel() {
        useMechanismMaps("explosives");
        ASSERT_NE(startLevel(17), nullptr);  // level 17: the bomb waits on the ground
        advance(0.5);                        // everything settles
        map = layer->physicalMap;
        ASSERT_EQ(map->bombBodies.size(), 1u);
        ASSERT_EQ(map->fireCrackerBodies.size(), 2u);
        ASSERT_EQ(map->glassBodies.size(), 2u);
        ASSERT_EQ(map->objectBodies.size(), 2u);
        ASSERT_EQ(map->oranges.size(), 1u);
    }
    LoadingPhysicalMap* map = nullptr;
};

TEST_F(Explosives, ABombsBlastPushesWhatIsInReachAndSetsOffTheFirstListedOfEachOnly) {
    startExplosivesLevel();
    b2Body* bomb = map->bombBodies[0];
    RefPtr<Node> bombNode = getBodyNode(bomb);
    b2Body* near = map->objectBodies[0];
    b2Body* far = map->objectBodies[1];
    const std::vector<b2Body*> crackers = map->fireCrackerBodies;
    RefPtr<Node> crackerA = getBodyNode(crackers[0]), crackerB = getBodyNode(crackers[1]);
    RefPtr<Node> paneA = getBodyNode(map->glassBodies[0]), paneB = getBodyNode(map->glassBodies[1]);
    Orange* orange = map->oranges[0];
    const b2Vec2 orangeSpeed = orange->getOrangeBody()->GetLinearVelocity();

    const Vec2 centre = bombNode->getPosition();
    const Vec2 push =
        expectedPush(centreOf(near), centre, getBodyNode(near)->getBoundingBox().size.width, 23000);
    const b2Vec2 before = near->GetLinearVelocity();
    sounds.clear();
    layer->runBombExplosion(bomb, "fast");
    layer->runBombExplosion(bomb, "slow");  // ignored: it is exploding already
    EXPECT_EQ(bombNode->getNumberOfRunningActions(), 1);
    frame(DT);  // the blast, then the world step that carries its push

    EXPECT_TRUE(map->bombBodies.empty());
    EXPECT_EQ(soundTimes("Game/Sounds/Bomb.mp3").size(), 1u);
    // The push acted for one step on the box's mass.
    const float mass = near->GetMass();
    const b2Vec2 after = near->GetLinearVelocity();
    EXPECT_NEAR((after.x - before.x) * mass / DT, push.x, std::abs(push.x) * 0.01);
    EXPECT_GT(push.x, 300) << "the box is 96 px away: nearly the whole base strength";
    EXPECT_NEAR(far->GetLinearVelocity().x, 0, 1e-3) << "out of reach";
    // The first listed fire cracker and pane go off, though the second ones are nearer.
    EXPECT_NE(crackerA->getActionByTag(11), nullptr);
    EXPECT_EQ(crackerB->getNumberOfRunningActions(), 0);
    EXPECT_EQ(paneA->getNumberOfRunningActions(), 1);
    EXPECT_EQ(paneB->getNumberOfRunningActions(), 0);
    // Level 17 is not a level where blasts kill: the orange feels nothing.
    EXPECT_EQ(layer->orangesAlive, 1);
    EXPECT_EQ(orange->orangeState, 1);
    EXPECT_NEAR(orange->getOrangeBody()->GetLinearVelocity().x, orangeSpeed.x, 1e-3);

    // The fast explosion: its six frames, then the bomb is gone from the scene.
    advance(0.6);
    EXPECT_FALSE(bombNode->isVisible());
    EXPECT_EQ(bombNode->getParent(), nullptr);
    EXPECT_EQ(map->fireCrackerBodies, (std::vector<b2Body*>{crackers[1]}));
    EXPECT_EQ(map->glassBodies.size(), 1u);
}

TEST_F(Explosives, AFuseBurnsHalfASecondBeforeTheBlast) {
    startExplosivesLevel();
    layer->prepareExplosions();  // as when the cloud comes: the sequences are made ahead
    b2Body* bomb = map->bombBodies[0];
    RefPtr<Node> node = getBodyNode(bomb);
    const double lit = now();
    layer->runBombExplosion(bomb, "slow");
    layer->runBombExplosion(bomb, "fast");  // ignored while the fuse burns
    EXPECT_NE(node->getActionByTag(10), nullptr);
    EXPECT_EQ(node->getActionByTag(11), nullptr);
    sounds.clear();
    advance(0.45);
    EXPECT_EQ(map->bombBodies.size(), 1u);
    advance(0.1);
    const auto blasts = soundTimes("Game/Sounds/Bomb.mp3");
    ASSERT_FALSE(blasts.empty());  // the fire cracker it sets off follows a frame later
    EXPECT_NEAR(blasts[0] - lit, 0.5, DT + 1e-9);
    EXPECT_TRUE(map->bombBodies.empty());
    advance(0.6);
    EXPECT_EQ(node->getParent(), nullptr) << "removed after its 0.6 s explosion";
}

// The orange is held still (kinematic) where the case puts it, and so is the bomb.
TEST_F(Explosives, ExplosionsMadeAheadWhenTheCloudComesGoOffAsThoseMadeOnTheSpot) {
    // What a bomb's and a fire cracker's fast and slow explosions do, frame by frame:
    // the same whether their sequences were made when the rain started or when lit.
    struct Seen {
        std::vector<size_t> bombs, crackers;
        std::vector<bool> bombShown, crackerShown;
        std::vector<double> blasts;
    };
    auto play = [&](bool ahead, const char* bombMode, const char* crackerMode) {
        startExplosivesLevel();
        if (ahead) layer->prepareExplosions();
        RefPtr<Node> bombNode = getBodyNode(map->bombBodies[0]);
        RefPtr<Node> crackerNode = getBodyNode(map->fireCrackerBodies[1]);
        sounds.clear();
        const double lit = now();
        layer->runFireCracker(map->fireCrackerBodies[1], crackerMode);
        layer->runBombExplosion(map->bombBodies[0], bombMode);
        Seen seen;
        for (int i = 0; i < 90; ++i) {
            frame(DT);
            seen.bombs.push_back(map->bombBodies.size());
            seen.crackers.push_back(map->fireCrackerBodies.size());
            seen.bombShown.push_back(bombNode->getParent() && bombNode->isVisible());
            seen.crackerShown.push_back(crackerNode->getParent() && crackerNode->isVisible());
        }
        for (double t : soundTimes("Game/Sounds/Bomb.mp3")) seen.blasts.push_back(t - lit);
        TearDown();
        SetUp();
        return seen;
    };
    for (const char* mode : {"fast", "slow"}) {
        SCOPED_TRACE(mode);
        const Seen made = play(false, mode, mode), ahead = play(true, mode, mode);
        EXPECT_EQ(made.bombs, ahead.bombs);
        EXPECT_EQ(made.crackers, ahead.crackers);
        EXPECT_EQ(made.bombShown, ahead.bombShown);
        EXPECT_EQ(made.crackerShown, ahead.crackerShown);
        EXPECT_EQ(made.blasts, ahead.blasts);
        EXPECT_EQ(made.bombs.back(), 0u) << "the bomb went off";
        EXPECT_FALSE(made.bombShown.back());
    }
}

TEST_F(Explosives, OnFourLevelsABlastKillsTheOrangesItReachesWhereTheLevelsRuleHolds) {
    struct Case {
        int level;
        Vec2 bomb, orange;
        bool killed;
    };
    const Case cases[] = {
        {6, {500, 60}, {500, 198}, true},  {6, {500, 60}, {520, 198}, false},
        {9, {500, 380}, {500, 450}, true}, {9, {500, 360}, {500, 430}, false},
        {11, {500, 60}, {500, 198}, true}, {11, {500, 300}, {500, 438}, false},
        {14, {500, 60}, {500, 198}, true}, {14, {500, 250}, {500, 388}, false},
        {7, {500, 60}, {500, 198}, false}, {17, {500, 60}, {500, 198}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " orange at " +
                     std::to_string(c.orange.x) + ", " + std::to_string(c.orange.y));
        startExplosivesLevel();
        b2Body* bomb = map->bombBodies[0];
        Orange* orange = map->oranges[0];
        for (auto [body, at] :
             {std::pair{bomb, c.bomb}, std::pair{orange->getOrangeBody(), c.orange}}) {
            body->SetType(b2_kinematicBody);
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetTransform(b2Vec2(toMeters(at.x), toMeters(at.y)), 0);
        }
        frame(DT);  // the nodes follow
        nowPlayLevelNum = c.level;
        layer->runBombExplosion(bomb, "fast");
        frame(DT);
        EXPECT_EQ(orange->orangeState, c.killed ? 0 : 1);
        EXPECT_EQ(layer->orangesAlive, c.killed ? 0 : 1);
        layer->removeFromParent();
        layer = nullptr;
    }
}

TEST_F(Explosives, AKilledOrangeIsThrownAwayFromTheBlast) {
    startExplosivesLevel();
    nowPlayLevelNum = 6;
    Orange* orange = map->oranges[0];
    b2Body* body = orange->getOrangeBody();
    const Vec2 centre = getBodyNode(map->bombBodies[0])->getPosition();
    const Vec2 push =
        expectedPush(orange->getPosition(), centre, orange->getBoundingBox().size.width, 23000);
    const float vy = body->GetLinearVelocity().y;
    layer->runBombExplosion(map->bombBodies[0], "fast");
    frame(DT);
    EXPECT_EQ(orange->orangeState, 0);
    EXPECT_GT(push.y, 0);
    // Up, by about the push over one step (the shelf's contact takes a little).
    EXPECT_NEAR((body->GetLinearVelocity().y - vy) * body->GetMass() / DT, push.y,
                std::abs(push.y) * 0.05);
}

TEST_F(Explosives, OnLevel18AFireCrackerLetsTheBoardTurnOnItsNailAndPushesLess) {
    useMechanismMaps("pivot");
    ASSERT_NE(startLevel(18), nullptr);
    advance(0.5);
    LoadingPhysicalMap* m = layer->physicalMap;
    ASSERT_NE(m->pivotBoardBody, nullptr);
    EXPECT_EQ(m->pivotBoardBody->GetType(), b2_staticBody) << "it hangs still";
    ASSERT_NE(layer->world->GetJointList(), nullptr);
    EXPECT_EQ(layer->world->GetJointList()->GetType(), e_revoluteJoint);
    ASSERT_EQ(m->fireCrackerBodies.size(), 1u);
    b2Body* cracker = m->fireCrackerBodies[0];
    b2Body* cube = m->objectBodies[1];  // after the board
    const Vec2 centre = getBodyNode(cracker)->getPosition();
    const Vec2 push =
        expectedPush(centreOf(cube), centre, getBodyNode(cube)->getBoundingBox().size.width, 15000);
    sounds.clear();
    layer->runFireCracker(cracker, "slow");
    advance(0.45);
    EXPECT_EQ(m->pivotBoardBody->GetType(), b2_staticBody);
    const b2Vec2 before = cube->GetLinearVelocity();
    while (soundTimes("Game/Sounds/Bomb.mp3").empty()) frame(DT);
    EXPECT_EQ(m->pivotBoardBody->GetType(), b2_dynamicBody);
    EXPECT_NEAR((cube->GetLinearVelocity().x - before.x) * cube->GetMass() / DT, push.x,
                std::abs(push.x) * 0.03);
    // Free now, the board turns about its nail under gravity and the cube's push.
    advance(1.0);
    EXPECT_NEAR(toPixels(m->pivotBoardBody->GetPosition().x), 568, 4) << "still on its nail";
}

TEST_F(Explosives, OnLevel20AFireCrackerWaitsASecondAndItsFirstBlastReleasesTheBlock) {
    ASSERT_NE(startLevel(20), nullptr);  // the shared fixture map of level 20
    advance(1.0);
    LoadingPhysicalMap* m = layer->physicalMap;
    ASSERT_EQ(m->fireCrackerBodies.size(), 1u);
    b2Body* release = m->blastReleaseBody;
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->GetType(), b2_staticBody);
    std::vector<float> speeds;
    auto keepSpeeds = [&] {
        speeds.clear();
        for (Orange* o : m->oranges) speeds.push_back(o->getOrangeBody()->GetLinearVelocity().y);
    };
    const double lit = now();
    layer->runFireCracker(m->fireCrackerBodies[0], "slow");
    while (release->GetType() == b2_staticBody && now() - lit < 3) {
        keepSpeeds();
        frame(DT);
    }
    ASSERT_EQ(release->GetType(), b2_dynamicBody);
    EXPECT_NEAR(now() - lit, 1.5, DT + 1e-9) << "1 s of waiting, then the 0.5 s fuse";
    EXPECT_NEAR(release->GetLinearVelocity().y * release->GetMass() / DT,
                500 - 10 * release->GetMass(), 5);
    for (size_t i = 0; i < m->oranges.size(); ++i) {
        b2Body* body = m->oranges[i]->getOrangeBody();
        EXPECT_GT((body->GetLinearVelocity().y - speeds[i]) * body->GetMass() / DT, 400)
            << "orange " << i << " is lifted";
    }

    // A second blast finds the block free already: no release push, none for the oranges.
    advance(3.0);
    Sprite* second = Sprite::createWithSpriteFrameName("fireCracker.png");
    second->setName("fireCracker");
    m->addChild(second);
    b2Body* body = m->createB2BodyWithExternalSprite(second, {60, 500},
                                                     LoadingPhysicalMap::boxShape(16, 36), 1, 1);
    body->SetType(b2_kinematicBody);
    m->fireCrackerBodies.push_back(body);
    keepSpeeds();
    layer->runFireCracker(body, "fast");
    frame(DT);
    frame(DT);
    for (size_t i = 0; i < m->oranges.size(); ++i) {
        b2Body* ob = m->oranges[i]->getOrangeBody();
        EXPECT_LT(std::abs(ob->GetLinearVelocity().y - speeds[i]) * ob->GetMass() / DT, 100)
            << "orange " << i;
    }
}
