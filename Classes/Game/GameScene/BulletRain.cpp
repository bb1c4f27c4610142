// The bullet's life: a one-shot timer, then body removal, the vanishing frames
// and removal of the container. The body goes from a timed action, never from
// inside the world step.
#include "Game/GameScene/BulletRain.h"

#include "GameGlobals.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/physics/BodyNode.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

BulletRain* BulletRain::create() {
    return createWith(new (std::nothrow) BulletRain(), [](BulletRain* b) { return b->init(); });
}

bool BulletRain::init() {
    if (!Sprite::init()) return false;
    isDeleted = 0;

    bulletSpt = Sprite::createWithSpriteFrameName("bullet1.png");
    if (!bulletSpt) return false;
    bulletSpt->setPosition(bulletPosition);
    bulletSpt->setName("bullet");
    addChild(bulletSpt);

    Animation* vanish = Animation::createWithFrameNames("bullet%d.png", {2, 3, 4, 5}, VANISH / 4);
    deleteAction = Sequence::create(
        {CallFunc::create([this] {
             isDeleted = 1;
             if (body) {
                 setBodyNode(body, nullptr);
                 if (world) world->DestroyBody(body);
                 body = nullptr;
             }
         }),
         Animate::create(vanish), CallFunc::create([this] { removeFromParentAndCleanup(true); })});
    deleteAction->retain();

    startLife();
    return true;
}

void BulletRain::startLife() {
    scheduleOnce([this](float dt) { deleteBulletRain(dt); }, lifeOnLevel(nowPlayLevelNum),
                 LIFE_KEY);
}

void BulletRain::renew() {
    // What a new container and picture would be; the deletion sequence is kept.
    setPosition(0, 0);
    setRotation(0);
    setScale(1);
    setVisible(true);
    setOpacity(255);
    setColor(Color3B::white());
    setTag(0);
    if (SpriteFrameCache::instance().hasSpriteFrame("bullet1.png")) {
        bulletSpt->setSpriteFrame("bullet1.png");
    } else {
        bulletSpt->setSpriteFrame(nullptr);  // as a new one without the picture: empty
        bulletSpt->setContentSize({0, 0});
    }
    bulletSpt->setPosition(bulletPosition);
    bulletSpt->setRotation(0);
    bulletSpt->setScale(1);
    bulletSpt->setVisible(true);
    bulletSpt->setOpacity(255);
    bulletSpt->setColor(Color3B::white());
    isDeleted = 0;
    world = nullptr;
    body = nullptr;
    startLife();
}

BulletRain::~BulletRain() {
    if (deleteAction) deleteAction->release();
}

void BulletRain::setWorldAndBody(b2World* w, b2Body* b) {
    world = w;
    body = b;
}

float BulletRain::getRadius() {
    return bulletSpt->getContentSize().width * 0.3f;
}

void BulletRain::deleteBulletRain(float) {
    if (isDeleted != 0) return;
    isDeleted = 1;
    bulletSpt->runAction(deleteAction);
}
