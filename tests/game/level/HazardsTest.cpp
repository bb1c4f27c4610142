// The hat button, the cloud and its bullet rain, the pass test and the restart,
// and the level-5 wind, with time driven frame by frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/GameScene/BulletRain.h"
#include "LevelFixture.h"
#include "engine/director/Director.h"
#include "engine/physics/BodyNode.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

std::vector<BulletRain*> liveBullets(LoadingPhysicalMap* map) {
    std::vector<BulletRain*> out;
    for (Node* c : map->getChildren())
        if (auto* b = dynamic_cast<BulletRain*>(c); b && b->isDeleted == 0) out.push_back(b);
    return out;
}

std::string runningLayerType() {
    Scene* s = Director::instance().getRunningScene();
    return s && !s->getChildren().empty() ? s->getChildren().front()->typeName() : "";
}

}  // namespace

class Hazards : public LevelFixture {};

TEST_F(Hazards, TheHatClearsTheObjectsHatsTheOrangesAndCallsTheCloud) {
    ASSERT_NE(startLevel(2), nullptr);
    std::vector<RefPtr<Sprite>> waiting(layer->fallSptVector.begin(), layer->fallSptVector.end());
    RefPtr<Sprite> held = layer->fallSpt;
    layer->updateAiderLine();
    ASSERT_FALSE(layer->aiderLineNode->getSegments().empty());
    const double pressed = now();
    layer->btnHatCallBack();
    EXPECT_TRUE(layer->fallSptVector.empty());
    EXPECT_EQ(layer->fallSpt, nullptr);
    EXPECT_TRUE(layer->aiderLineNode->getSegments().empty());
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_FALSE(held->isVisible());
    for (auto& s : waiting) {
        EXPECT_EQ(s->getParent(), nullptr);
        EXPECT_FALSE(s->isVisible());
    }
    advance(1.9);
    EXPECT_TRUE(soundTimes("Game/Sounds/Cloud.mp3").empty());
    advance(0.2);
    const auto cloud = soundTimes("Game/Sounds/Cloud.mp3");
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_NEAR(cloud[0] - pressed, 2.0, 1.0 / 60 + 1e-9);
    advance(2.0);  // the hat is on by now
    for (Orange* o : layer->physicalMap->oranges) EXPECT_EQ(o->orangeState, 2);
    // Placing is over: the guide lines stay away and touches are not claimed.
    EXPECT_FALSE(layer->onTouchBegan(nullptr, nullptr));
}

TEST_F(Hazards, TheHatWithNothingHeldOnlyClearsTheRow) {
    ASSERT_NE(startLevel(13), nullptr);  // one object
    layer->fallSpt->setPosition(600, 500);
    layer->onTouchEnded(nullptr, nullptr);
    ASSERT_EQ(layer->fallSpt, nullptr);
    layer->btnHatCallBack();
    EXPECT_EQ(layer->fallSpt, nullptr);
    advance(2.1);
    EXPECT_FALSE(soundTimes("Game/Sounds/Cloud.mp3").empty());
}

TEST_F(Hazards, TheCloudRainsThreeBulletsEveryQuarterSecondFor19Seconds) {
    ASSERT_NE(startLevel(21), nullptr);  // an empty level: the bullets fall freely
    LoadingPhysicalMap* map = layer->physicalMap;
    const double start = now();
    layer->appearCloud();
    EXPECT_EQ(soundTimes("Game/Sounds/Cloud.mp3").size(), 1u);
    while (now() - start < 0.25 - 1e-9) {
        EXPECT_TRUE(liveBullets(map).empty());
        frame(1.0 / 60);
    }
    // The first three, under the cloud still waiting left of the screen.
    auto bullets = liveBullets(map);
    ASSERT_EQ(bullets.size(), 3u);
    const float xs[] = {-230, -150, -70};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bullets[i]->getPosition(), (Vec2{xs[i], 530}));
        EXPECT_EQ(bullets[i]->getName(), "bullet");
        b2Body* body = bullets[i]->body;
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(getBodyNode(body), bullets[i]);
        EXPECT_FLOAT_EQ(body->GetPosition().x, xs[i] / 64);
        b2Fixture* f = body->GetFixtureList();
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 24 * 0.3f / 64);
        EXPECT_FLOAT_EQ(f->GetDensity(), 0.1f);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.0f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.9f);
        EXPECT_EQ(f->GetFilterData().groupIndex, -1);
    }
    advance(0.25);
    EXPECT_EQ(liveBullets(map).size(), 6u);
    // While it moves (4 to 19 s), the cloud carries the rain across.
    advance(10.0 - (now() - start));
    const Vec2 cloud = layer->cloudSpt->getPosition();
    EXPECT_GT(cloud.x, -150);
    EXPECT_FLOAT_EQ(cloud.y, 610);
    // Each bullet lives 2 s: about 24 are alive at a time.
    EXPECT_NEAR(double(liveBullets(map).size()), 24, 3);
    // At 19 s the rain stops and the cloud rests off the right edge.
    advance(19.1 - (now() - start));
    EXPECT_NEAR(layer->cloudSpt->getPositionX(), -150 + 1.4f * 1136, 1e-2);
    advance(2.5);
    EXPECT_TRUE(liveBullets(map).empty());
    EXPECT_GT(layer->cloudSpt->getNumberOfRunningActions(), 0) << "the cloud still animates";
}

TEST_F(Hazards, VanishedBulletsAreMadeNewAgainAndRainAsNewOnes) {
    // The rain makes its bullets from those that have vanished, each as a new one:
    // at the new place, with a new body, the first picture and a full life.
    ASSERT_NE(startLevel(21), nullptr);  // an empty level: the bullets fall freely
    LoadingPhysicalMap* map = layer->physicalMap;
    for (float x : {300.f, 500.f, 700.f}) map->createBulletRain({x, 530});
    std::vector<BulletRain*> first = liveBullets(map);
    ASSERT_EQ(first.size(), 3u);
    advance(1.0);
    first[0]->setRotation(40);  // what a life leaves behind
    advance(1.5);               // all three have vanished and left the map
    EXPECT_TRUE(liveBullets(map).empty());
    const int bodies = layer->world->GetBodyCount();
    map->createBulletRain({420, 500});
    auto again = liveBullets(map);
    ASSERT_EQ(again.size(), 1u);
    BulletRain* b = again[0];
    EXPECT_NE(std::find(first.begin(), first.end(), b), first.end()) << "a new one was made";
    EXPECT_EQ(b->getParent(), map);
    EXPECT_EQ(b->getName(), "bullet");
    EXPECT_EQ(b->getPosition(), (Vec2{420, 500}));
    EXPECT_EQ(b->getRotation(), 0);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->bulletSpt->getFrameName(), "bullet1.png");
    EXPECT_EQ(b->bulletSpt->getPosition(), b->bulletPosition);
    ASSERT_NE(b->body, nullptr);
    EXPECT_EQ(getBodyNode(b->body), b);
    EXPECT_EQ(layer->world->GetBodyCount(), bodies + 1);
    EXPECT_FLOAT_EQ(b->body->GetPosition().x, 420.f / 64);
    EXPECT_FLOAT_EQ(b->body->GetFixtureList()->GetShape()->m_radius, 24 * 0.3f / 64);
    // A whole life again: deleted after 2 s, then its body and the bullet go.
    const double born = now();
    while (b->isDeleted == 0 && now() - born < 5) frame(1.0 / 60);
    EXPECT_NEAR(now() - born, 2.0, 1e-6);
    while (b->getParent() && now() - born < 5) frame(1.0 / 60);
    EXPECT_LE(now() - born, 2.25);
    EXPECT_EQ(layer->world->GetBodyCount(), bodies);
}

TEST_F(Hazards, BulletsHittingTheGroundPlayTheirSound) {
    ASSERT_NE(startLevel(2), nullptr);
    layer->physicalMap->createBulletRain({800, 100});
    advance(0.5);
    EXPECT_FALSE(soundTimes("Game/Sounds/Bullet.mp3").empty());
}

// A real bullet on a real orange of the level: the contact rules reach the
// orange through the level scene's own reactions.
TEST_F(Hazards, ABulletKillsABareOrangeButOnlySlowsAHattedOne) {
    for (bool hatted : {false, true}) {
        SCOPED_TRACE(hatted ? "hatted" : "bare");
        ASSERT_NE(startLevel(2), nullptr);
        advance(2.0);  // resting, the idle animation over
        Orange* orange = layer->physicalMap->oranges[0];
        if (hatted) layer->physicalMap->runOrangeWearHatAction();
        sounds.clear();
        const Vec2 p = orange->GetPosition();
        layer->physicalMap->createBulletRain({p.x, p.y + Orange::getRadius() + 20});
        // Up to the frame of the hit: the death's own steps start with the next one.
        for (int i = 0; i < 30 && soundTimes("Game/Sounds/Bullet.mp3").empty(); ++i)
            frame(1.0 / 60);
        ASSERT_FALSE(soundTimes("Game/Sounds/Bullet.mp3").empty());
        ASSERT_NE(orange->getOrangeBody(), nullptr);
        EXPECT_FLOAT_EQ(orange->getOrangeBody()->GetAngularDamping(), 2.0f);
        EXPECT_EQ(orange->orangeState, hatted ? 2 : 0);
        EXPECT_EQ(soundTimes("Game/Sounds/OrangeDie.mp3").size(), hatted ? 0u : 1u);
        EXPECT_EQ(layer->orangesAlive, 1) << "a slow death does not clear it";
        layer->removeFromParent();
        layer = nullptr;
    }
}

TEST_F(Hazards, AllOrangesAliveAfterThePassLeadToTheNextLevel) {
    ASSERT_NE(startLevel(2), nullptr);
    auto& passed = watch("SetLevelMessage");
    layer->btnHatCallBack();  // hatted oranges survive the rain
    const double cloud = now() + 2.0;
    while (now() < cloud + 18.9) frame(1.0 / 60);
    EXPECT_TRUE(passed.empty());
    advance(0.3);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_NEAR(passed[0] - cloud, 19.0, 2.0 / 60);
    ASSERT_EQ(soundTimes("Game/Sounds/OrangePass.mp3").size(), 1u);
    EXPECT_EQ(nowPlayLevelNum, 2);
    while (now() < passed[0] + 4.95) frame(1.0 / 60);
    EXPECT_EQ(nowPlayLevelNum, 2);
    advance(0.1);
    EXPECT_EQ(nowPlayLevelNum, 3);
    layer = nullptr;  // the old scene goes with the fade
    advance(0.6);
    EXPECT_EQ(runningLayerType(), "GameScene");
}

TEST_F(Hazards, AfterTheLastLevelComesAnotherScreen) {
    ASSERT_NE(startLevel(24), nullptr);
    layer->checkIsPassLevels();  // its one orange stands: nobody is dead
    advance(5.1);
    EXPECT_EQ(nowPlayLevelNum, 25);
    layer = nullptr;
    advance(0.6);
    EXPECT_EQ(runningLayerType(), "SelectScene");
}

TEST_F(Hazards, ADeadOrangeOrACaughtOneFailsThePassTest) {
    auto& passed = watch("SetLevelMessage");
    ASSERT_NE(startLevel(2), nullptr);
    layer->physicalMap->oranges[0]->orangeState = 0;
    layer->checkIsPassLevels();
    layer->physicalMap->oranges[0]->orangeState = 1;
    layer->orangesAlive = 0;
    layer->checkIsPassLevels();
    advance(5.5);
    EXPECT_TRUE(passed.empty());
    EXPECT_TRUE(soundTimes("Game/Sounds/OrangePass.mp3").empty());
    EXPECT_EQ(nowPlayLevelNum, 2);
    EXPECT_EQ(Director::instance().getRunningScene(), scene);
}

TEST_F(Hazards, ADeadOrangesPlayAgainRestartsTheSameLevel) {
    ASSERT_NE(startLevel(2), nullptr);
    auto& again = watch("PlayAgain");
    Orange* orange = layer->physicalMap->oranges[0];
    orange->runFastDieAction();
    for (int i = 0; i < 60 * 20 && again.empty(); ++i) frame(1.0 / 60);
    ASSERT_EQ(again.size(), 1u) << "the orange's flight ends with PlayAgain";
    layer = nullptr;
    EXPECT_EQ(nowPlayLevelNum, 2);
    advance(0.6);
    EXPECT_EQ(runningLayerType(), "GameScene");
    EXPECT_NE(Director::instance().getRunningScene(), scene);
    EXPECT_EQ(nowPlayLevelNum, 2);
}

TEST_F(Hazards, PlayAgainAtAnyTimeRebuildsTheLevel) {
    ASSERT_NE(startLevel(2), nullptr);
    NotificationCenter::instance().postNotification("PlayAgain");
    layer = nullptr;
    advance(0.6);
    EXPECT_EQ(runningLayerType(), "GameScene");
    EXPECT_NE(Director::instance().getRunningScene(), scene);
}

TEST_F(Hazards, OnLevelFiveWindLiftsTheOrangesItTouchesAndGoes) {
    ASSERT_NE(startLevel(5), nullptr);
    LoadingPhysicalMap* map = layer->physicalMap;
    b2Body* a = map->createOrange(1, {500, 500});
    b2Body* b = map->createOrange(1, {560, 500});
    RefPtr<Sprite> puff = Sprite::create();
    puff->setContentSize({40, 40});
    puff->setPosition(530, 500);  // touches both
    map->addChild(puff.get());
    map->windSprites.push_back(puff.get());
    RefPtr<Sprite> far = Sprite::create();
    far->setContentSize({40, 40});
    far->setPosition(100, 600);
    map->addChild(far.get());
    map->windSprites.push_back(far.get());
    frame(1.0 / 60);  // the force is applied after this frame's step
    EXPECT_EQ(map->windSprites, (std::vector<Sprite*>{far.get()}));
    EXPECT_EQ(puff->getParent(), nullptr);
    const float va = a->GetLinearVelocity().y, vb = b->GetLinearVelocity().y;
    frame(1.0 / 60);
    // 180 N on about 1.1 kg outweighs gravity.
    EXPECT_GT(a->GetLinearVelocity().y, va + 2);
    EXPECT_GT(b->GetLinearVelocity().y, vb + 2);
}

TEST_F(Hazards, ElsewhereWindLeavesOrangesAlone) {
    ASSERT_NE(startLevel(2), nullptr);
    LoadingPhysicalMap* map = layer->physicalMap;
    Orange* orange = map->oranges[0];
    RefPtr<Sprite> puff = Sprite::create();
    puff->setContentSize({40, 40});
    puff->setPosition(orange->getPosition());
    map->addChild(puff.get());
    map->windSprites.push_back(puff.get());
    frame(1.0 / 60);
    EXPECT_EQ(map->windSprites.size(), 1u);
    EXPECT_EQ(puff->getParent(), map);
}

TEST_F(Hazards, AnOrangeThatFallsOffTheScreenDiesAndTheLevelCannotPass) {
    ASSERT_NE(startLevel(2), nullptr);
    Orange* orange = layer->physicalMap->oranges[0];
    b2Body* body = orange->getOrangeBody();
    ASSERT_NE(body, nullptr);
    // Just above the line half a screen below the bottom edge: still alive.
    body->SetTransform(b2Vec2(5, -319.0f / 64), 0);
    body->SetType(b2_kinematicBody);  // hold it there
    frame(1.0 / 60);
    frame(1.0 / 60);
    EXPECT_EQ(orange->orangeState, 1);
    EXPECT_EQ(layer->orangesAlive, 1);
    body->SetTransform(b2Vec2(5, -321.0f / 64), 0);
    frame(1.0 / 60);
    frame(1.0 / 60);
    EXPECT_EQ(orange->orangeState, 0);
    EXPECT_EQ(layer->orangesAlive, 0);
    EXPECT_EQ(soundTimes("Game/Sounds/OrangeFastDie.mp3").size(), 1u);
    frame(1.0 / 60);
    EXPECT_EQ(soundTimes("Game/Sounds/OrangeFastDie.mp3").size(), 1u) << "once per orange";
}

TEST_F(Hazards, ADyingOrangeShowsTheRestartBannerInsteadOfTheStormBar) {
    ASSERT_NE(startLevel(2), nullptr);
    ASSERT_NE(layer->levelBanners, nullptr);
    layer->appearCloud();
    advance(1);
    EXPECT_EQ(layer->levelBanners->shownBanner(), "");
    EXPECT_GT(layer->levelBanners->stormLeft(), 0.9f);
    Orange* orange = layer->physicalMap->oranges[0];
    orange->runFastDieAction();
    frame(1.0 / 60);
    EXPECT_EQ(layer->levelBanners->shownBanner(), "restart");
    Node* banner = layer->levelBanners->getChildren().front()->getChildByName("RestartBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FLOAT_EQ(layer->levelBanners->stormLeft(), -1) << "the storm bar is gone";
    auto& again = watch("PlayAgain");
    while (again.empty() && now() < 30) frame(1.0 / 60);
    ASSERT_FALSE(again.empty()) << "the flight ends in a restart, as the banner says";
    EXPECT_TRUE(banner->isVisible());
}
