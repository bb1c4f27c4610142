// The map node's mechanisms: laser machines facing their level's way, the hair
// dryer and its wind puffs, the bouncing bed, the board on its nail and the car
// on sprung wheels. Joints are made by an instant action on the first frame, once
// the whole walk has made the bodies they join.
#include <algorithm>
#include <climits>

#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "GameGlobals.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Units.h"
#include "engine/physics/BodyNode.h"

using namespace engine;

namespace {

constexpr const char* HAIR_DRYER_SCHEDULE = "turnOnHairDryer";
// A puff every 0.1 s rises for 1 s: at most 11 at once, and some to spare, so that a
// puff that has just left is not back at once.
constexpr size_t WIND_PUFFS = 16;

bool facesRight(int level) {
    switch (level) {
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 17:
        case 18:
            return true;
        default:
            return false;
    }
}

}  // namespace

void LoadingPhysicalMap::addLaserMachine(const std::string& name, Vec2 origin,
                                         const std::vector<b2Vec2>& polyline) {
    b2Body* body = createB2BodyNoSprite(origin, polyline);
    Sprite* sprite = Sprite::createWithSpriteFrameName("laserMachine1.png");
    // The beam leaves from the nozzle: the machine's map point.
    sprite->setAnchorPoint({0.05f, 0.65f});
    sprite->setPosition(origin);
    addChild(sprite);
    // The picture faces left; the kind name is the way the beam goes.
    std::string direction = "left";
    if (facesRight(nowPlayLevelNum)) {
        sprite->setScaleX(-1);
        direction = "right";
    } else if (nowPlayLevelNum == 21) {
        sprite->setRotation(-90);
        direction = "down";
    }
    if (name == "laserMachine_1") {
        sprite->setTag(1);
        laserMachine1 = sprite;
    } else {
        // The second machine of these levels faces the other way.
        if (nowPlayLevelNum == 11) {
            sprite->setScaleX(1);
            direction = "left";
        } else if (nowPlayLevelNum >= 13 && nowPlayLevelNum <= 16) {
            sprite->setScaleX(-1);
            direction = "right";
        }
        sprite->setTag(2);
        laserMachine2 = sprite;
    }
    sprite->setName(direction);
    setBodyNode(body, sprite);
    Animation* hum = Animation::createWithFrameNames(
        "laserMachine%d.png", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.1f, UINT_MAX);
    sprite->runAction(Animate::create(hum));
}

void LoadingPhysicalMap::addHairDryer(Vec2 centre, Size size) {
    b2Body* body = createB2BodyWithSprite(centre, size, "hairDryer1.png", true,
                                          boxShape(size.width / 2, size.height / 2), 0.0f, 1.0f);
    hairDryerSprite = static_cast<Sprite*>(getBodyNode(body));
    hairDryerSprite->setName("hairDryer");
    Animation* blow =
        Animation::createWithFrameNames("hairDryer%d.png", {1, 2, 3, 4}, 0.05f, UINT_MAX);
    hairDryerSprite->runAction(Animate::create(blow));
    // NOTE: the puffs are made now, so that a dryer blowing through the rain (a game
    // with the hat) allocates nothing.
    windSprites.reserve(2 * WIND_PUFFS);
    windPuffs.reserve(2 * WIND_PUFFS);
    while (windPuffs.size() < WIND_PUFFS) makeWindPuff();
    schedule([this](float dt) { turnOnHairDryer(dt); }, 0.1f, HAIR_DRYER_SCHEDULE);
}

LoadingPhysicalMap::WindPuff& LoadingPhysicalMap::freeWindPuff() {
    // In turn: the puff taken is the one free the longest.
    for (size_t i = 0; i < windPuffs.size(); ++i) {
        WindPuff& puff = windPuffs[(nextWindPuff + i) % windPuffs.size()];
        if (puff.sprite->getParent()) continue;
        nextWindPuff = (nextWindPuff + i + 1) % windPuffs.size();
        return puff;
    }
    return makeWindPuff();
}

LoadingPhysicalMap::WindPuff& LoadingPhysicalMap::makeWindPuff() {
    Sprite* wind = Sprite::createWithSpriteFrameName("wind.png");
    Action* rise =
        Sequence::create({MoveBy::create(1.0f, {0, 400}), CallFunc::create([this, wind] {
                              auto it = std::find(windSprites.begin(), windSprites.end(), wind);
                              if (it != windSprites.end()) windSprites.erase(it);
                              wind->removeFromParentAndCleanup(true);
                          })});
    windPuffs.push_back({wind, rise});
    return windPuffs.back();
}

void LoadingPhysicalMap::turnOnHairDryer(float) {
    if (!hairDryerSprite) return;
    WindPuff& puff = freeWindPuff();
    Sprite* wind = puff.sprite.get();
    const Vec2 p = hairDryerSprite->getPosition();
    // The dryer's picture size, whatever the map rectangle scaled it to.
    const Size& picture = hairDryerSprite->getContentSize();
    const float u = nextRandom();
    wind->setPosition(p.x + picture.width * (u - 0.5f), p.y + picture.height * 0.52f);
    addChild(wind);
    windSprites.push_back(wind);
    wind->runAction(puff.rise.get());
}

void LoadingPhysicalMap::turnOffHairDryer() {
    unschedule(HAIR_DRYER_SCHEDULE);
    if (hairDryerSprite) hairDryerSprite->stopAllActions();
}

void LoadingPhysicalMap::addBouncingBed(Vec2 centre, Size size) {
    b2Body* body = createB2BodyWithSprite(centre, size, "bouncingBed1.png", true,
                                          boxShape(size.width / 2, size.height / 2), 1.0f, 1.0f);
    // Everything bounces off it without losing speed.
    body->GetFixtureList()->SetRestitution(1.0f);
    bouncingBedSprite = static_cast<Sprite*>(getBodyNode(body));
    bouncingBedSprite->setName("bouncingBed");
    // The picture stands 15 % of its height above the body.
    bouncingBedSprite->setAnchorPoint({0.5f, 0.35f});
    Animation* bounce = Animation::createWithFrameNames("bouncingBed%d.png", {2, 3, 4, 5}, 0.1f);
    // A second bed in a map takes the field over; the first bounce is let go.
    if (bouncingBedAction) bouncingBedAction->release();
    bouncingBedAction = Animate::create(bounce);
    bouncingBedAction->retain();
    bouncingBedSprite->reserveActions(1);  // a bounce in the rain allocates nothing
}

void LoadingPhysicalMap::runBouncingBedAction() {
    if (!bouncingBedSprite || !bouncingBedAction) return;
    if (bouncingBedSprite->getNumberOfRunningActions() > 0) return;
    AudioEngine::instance().playEffect("Game/Sounds/Qiuqian.mp3");
    bouncingBedSprite->runAction(bouncingBedAction);
}

void LoadingPhysicalMap::addNail(Vec2 centre) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("nail.png");
    sprite->setPosition(centre);
    addChild(sprite);
    b2Body* nail = createCubeB2BodyBySprite(sprite, 0.0f, 0.0f);
    nail->SetType(b2_staticBody);
    // The board may come later in the file: join them once the walk is over.
    runAction(CallFunc::create([this, nail] {
        if (!pivotBoardBody) {
            reportBadObject("nail", "has no board (object_9_1) to pin; no joint");
            return;
        }
        b2RevoluteJointDef joint;
        joint.Initialize(pivotBoardBody, nail, nail->GetWorldCenter());
        world->CreateJoint(&joint);
    }));
}

void LoadingPhysicalMap::addCarBody(Vec2 centre, Size size) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("carBody.png");
    sprite->setPosition(centre);
    addChild(sprite);
    // The picture hangs 20 % of its height below the body.
    sprite->setAnchorPoint({0.5f, 0.7f});
    carBody = createB2BodyWithExternalSprite(sprite, centre,
                                             boxShape(size.width / 2, size.height / 2), 1.0f, 1.0f);
}

void LoadingPhysicalMap::addWheel(Vec2 centre, float radius) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("wheel.png");
    addChild(sprite);
    b2CircleShape circle;
    circle.m_radius = toMeters(radius);
    b2Body* wheel = createB2BodyWithExternalSprite(sprite, centre, circle, 1.0f, 0.1f);
    runAction(CallFunc::create([this, wheel] {
        if (!carBody) {
            reportBadObject("wheel", "has no car (car_body) to carry; no joint");
            return;
        }
        b2WheelJointDef joint;
        joint.Initialize(carBody, wheel, wheel->GetPosition(), b2Vec2(0, 1));
        // A motor of no torque: the wheels turn freely, the car never drives itself.
        joint.enableMotor = true;
        joint.maxMotorTorque = 0;
        joint.motorSpeed = 0;
        // NOTE: Box2D 2.4 takes the spring as stiffness and damping; these are what
        // a 10 Hz spring with a damping ratio of 0.1 gives on these two bodies.
        b2LinearStiffness(joint.stiffness, joint.damping, 10.0f, 0.1f, carBody, wheel);
        world->CreateJoint(&joint);
    }));
}
