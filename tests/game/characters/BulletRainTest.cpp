// The bullet: its picture and radius, the one-shot timer (2.0 s, 1.5 s on level
// 14), the deletion that destroys the body once, shows the vanishing frames and
// takes the bullet out of the scene, and the guard against a second deletion.
#include "Game/GameScene/BulletRain.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "GameGlobals.h"

namespace characters_test {
namespace {

using engine::RefPtr;
using engine::Vec2;

// Counts the fixtures Box2D lets go of: one per destroyed bullet body.
class Goodbyes : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture*) override { ++fixtures; }
    int fixtures = 0;
};

class BulletRainTest : public CharacterWorld {
protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        savedLevel_ = nowPlayLevelNum;
        world.SetDestructionListener(&goodbyes);
    }
    void TearDown() override {
        world.SetDestructionListener(nullptr);
        nowPlayLevelNum = savedLevel_;
        CharacterWorld::TearDown();
    }
    /// A bullet placed the way the map node places one: in the scene, named
    /// "bullet", a dynamic circle of group -1 whose user data is the bullet.
    BulletRain* placeBullet(Vec2 at) {
        BulletRain* bullet = BulletRain::create();
        bullet->setPosition(at);
        scene->addChild(bullet);
        bullet->setName("bullet");
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(at.x / engine::PIXELS_PER_METER, at.y / engine::PIXELS_PER_METER);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = bullet->getRadius() / engine::PIXELS_PER_METER;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 0.1f;
        fd.friction = 0;
        fd.restitution = 0.9f;
        fd.filter.groupIndex = -1;
        body->CreateFixture(&fd);
        bullet->setWorldAndBody(&world, body);
        engine::setBodyNode(body, bullet);
        return bullet;
    }

    Goodbyes goodbyes;

private:
    int savedLevel_ = 1;
};

TEST_F(BulletRainTest, ABulletIsAContainerForItsPicture) {
    BulletRain* b = BulletRain::create();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->isDeleted, 0);
    ASSERT_NE(b->bulletSpt, nullptr);
    EXPECT_EQ(b->bulletSpt->getParent(), b);
    EXPECT_EQ(b->bulletSpt->getName(), "bullet");
    EXPECT_EQ(shown(b->bulletSpt), "bullet1.png");
    EXPECT_EQ(b->bulletSpt->getPosition(), Vec2(0, 0));
    EXPECT_EQ(b->getSpriteFrame(), nullptr);  // no picture of its own
    EXPECT_FLOAT_EQ(b->getRadius(), 0.3f * BULLET_W);
    ASSERT_NE(b->deleteAction, nullptr);
    EXPECT_EQ(b->deleteAction->getTarget(), nullptr);  // prepared, not running
}

struct LifeCase {
    int level;
    double life;
    double dt;
};

TEST_F(BulletRainTest, ABulletVanishesOnceAfterItsLifetime) {
    const LifeCase cases[] = {
        {1, 2.0, 1.0 / 60}, {14, 1.5, 1.0 / 60}, {13, 2.0, 1.0 / 50},
        {15, 2.0, 0.025},   {14, 1.5, 0.025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", dt " << c.dt);
        nowPlayLevelNum = c.level;
        goodbyes.fixtures = 0;
        BulletRain* bullet = placeBullet({300, 400});
        RefPtr<BulletRain> keep(bullet);
        int bodies = world.GetBodyCount();
        double born = now();

        while (bullet->isDeleted == 0 && now() - born < 5) tick(c.dt);
        EXPECT_NEAR(now() - born, c.life, 1e-9);
        EXPECT_EQ(world.GetBodyCount(), bodies);  // the body goes with the next frame
        tick(c.dt);
        EXPECT_EQ(world.GetBodyCount(), bodies - 1);
        EXPECT_EQ(bullet->body, nullptr);
        EXPECT_EQ(goodbyes.fixtures, 1);

        double vanishing = now() - c.dt;  // the timer's frame
        while (bullet->getParent() && now() - born < 5) tick(c.dt);
        EXPECT_NEAR(now() - vanishing, 0.2, 1e-9);
        EXPECT_EQ(shown(bullet->bulletSpt), "bullet5.png");
        run(3, c.dt);
        EXPECT_EQ(goodbyes.fixtures, 1);
        EXPECT_EQ(bullet->isDeleted, 1);
    }
}

TEST_F(BulletRainTest, TheVanishingShowsFourFramesOfAFifthOfASecond) {
    BulletRain* bullet = placeBullet({300, 400});
    RefPtr<BulletRain> keep(bullet);
    run(0.5, 0.025);
    bullet->deleteBulletRain(0);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        tick(i == 0 ? 0.025 : 0.05);
        seen.push_back(shown(bullet->bulletSpt));
        EXPECT_NE(bullet->getParent(), nullptr);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"bullet2.png", "bullet3.png", "bullet4.png",
                                              "bullet5.png"}));
    tick(0.025);
    EXPECT_EQ(bullet->getParent(), nullptr);
}

TEST_F(BulletRainTest, ASecondDeletionDoesNothing) {
    BulletRain* bullet = placeBullet({300, 400});
    RefPtr<BulletRain> keep(bullet);
    int bodies = world.GetBodyCount();
    run(0.5);
    bullet->deleteBulletRain(0);  // a laser hit
    bullet->deleteBulletRain(0);  // and another in the same frame
    EXPECT_EQ(bullet->isDeleted, 1);
    EXPECT_EQ(bullet->bulletSpt->getNumberOfRunningActions(), 1);
    tick();
    EXPECT_EQ(world.GetBodyCount(), bodies - 1);
    bullet->deleteBulletRain(0);
    run(3);  // past the bullet's own timer
    EXPECT_EQ(goodbyes.fixtures, 1);
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_EQ(bullet->bulletSpt->getNumberOfRunningActions(), 0);
    bullet->deleteBulletRain(0);
    EXPECT_EQ(bullet->bulletSpt->getNumberOfRunningActions(), 0);
}

TEST_F(BulletRainTest, TheDeletionSequenceIsReleasedWithTheBullet) {
    BulletRain* bullet = placeBullet({300, 400});
    RefPtr<engine::Action> sequence(bullet->deleteAction);
    run(2.5);  // deleted and gone from the scene
    EXPECT_EQ(sequence->getReferenceCount(), 1);
}

}  // namespace
}  // namespace characters_test
