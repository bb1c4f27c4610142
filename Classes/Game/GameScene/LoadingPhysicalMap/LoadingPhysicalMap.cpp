// The level's map node: loads the level's tile map, turns its object group into
// bodies and sprites, and is the one factory for bodies with display nodes. It
// keeps the typed lists of bodies the hazard and outcome code walks.
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GLES-Render/GLESDebugDraw.h"
#include "Game/GameScene/BulletRain.h"
#include "Game/GameScene/Orange.h"
#include "GameGlobals.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/LegacyRandom.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Units.h"
#include "engine/physics/BodyNode.h"

using namespace engine;

namespace {

b2Vec2 meters(Vec2 p) {
    return {toMeters(p.x), toMeters(p.y)};
}

// Every body of the factory has its fixtures made this way; the rest stays at Box2D's defaults.
void addFixture(b2Body* body, const b2Shape& shape, float density, float friction) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = density;
    fd.friction = friction;
    body->CreateFixture(&fd);
}

}  // namespace

LoadingPhysicalMap* LoadingPhysicalMap::create(b2World* world, Node* layer) {
    auto* map = new (std::nothrow) LoadingPhysicalMap();
    if (map) {
        map->world = world;
        map->layer = layer;
    }
    return createWith(map, [](LoadingPhysicalMap* m) { return m->init(); });
}

bool LoadingPhysicalMap::init() {
    if (!Node::init()) return false;
    seedRandom();
    char file[64];
    snprintf(file, sizeof file, "Game/GameScene/Level_%d.tmx", nowPlayLevelNum);
    // A missing or broken map has been logged by the tile map; the level then
    // shows without scenery and bodies rather than not at all.
    mapFile = file;
    tiledMap = TMXTiledMap::create(file);
    if (tiledMap) {
        addChild(tiledMap, 0);
        objectGroup = tiledMap->getObjectGroup("Object");
        reportOtherGroups();
    }
    addPhysicalComponent();
    if (debugDrawForNewMaps()) boxDebugDraw();
    return true;
}

LoadingPhysicalMap::~LoadingPhysicalMap() {
    if (bouncingBedAction) bouncingBedAction->release();
    // NOTE: the level scene may have deleted the world already (it goes before its
    // children), so the renderer is freed without asking the world to let it go.
    delete debugDraw;
}

void LoadingPhysicalMap::reportBadObject(const std::string& object,
                                         const std::string& problem) const {
    logError("map", "%s: %s %s", mapFile.c_str(), object.c_str(), problem.c_str());
}

void LoadingPhysicalMap::reportOtherGroups() const {
    // Only "Object" is walked: a renamed group would otherwise leave the level empty
    // without a word.
    std::string others;
    for (const auto& group : tiledMap->getMapInfo().objectGroups)
        if (group.name != "Object") others += (others.empty() ? "\"" : ", \"") + group.name + "\"";
    if (!others.empty())
        logWarning("map", "%s: object group(s) %s left out: only \"Object\" is read%s",
                   mapFile.c_str(), others.c_str(), objectGroup ? "" : ", and there is none");
    else if (!objectGroup)
        logWarning("map", "%s: no object group \"Object\"", mapFile.c_str());
}

void LoadingPhysicalMap::seedRandom() {
    // A --seed run replays alike; otherwise every level draws anew.
    if (auto seed = engine::fixedSeed()) {
        engine::LegacyRandom::shared().seed(*seed);
        return;
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    engine::LegacyRandom::shared().seed(
        unsigned(int32_t(int64_t(now.tv_sec) * 1000 + now.tv_usec / 1000)));
}

float LoadingPhysicalMap::nextRandom() {
    return unitFromRandom(engine::LegacyRandom::shared().next());
}

float LoadingPhysicalMap::unitFromRandom(int drawn) {
    // The top 64 values round to 2^31 as floats; they must stay below 1 all the same.
    return std::min(float(double(drawn) / 2147483648.0), std::nextafter(1.0f, 0.0f));
}

b2PolygonShape LoadingPhysicalMap::boxShape(float halfWidth, float halfHeight) {
    // Box2D divides by a box's area; a map rectangle without size or a sprite
    // without picture must still give a usable body.
    const float minHalf = b2_linearSlop;
    b2PolygonShape box;
    box.SetAsBox(std::max(toMeters(halfWidth), minHalf), std::max(toMeters(halfHeight), minHalf));
    return box;
}

b2Body* LoadingPhysicalMap::createBody(b2BodyType type, Vec2 position) {
    b2BodyDef def;
    def.type = type;
    def.position = meters(position);
    return world->CreateBody(&def);
}

b2Body* LoadingPhysicalMap::createB2BodyWithSprite(Vec2 position, Size size,
                                                   const std::string& frameName, bool isStatic,
                                                   const b2Shape& shape, float density,
                                                   float friction) {
    b2Body* body = createBody(isStatic ? b2_staticBody : b2_dynamicBody, position);
    addFixture(body, shape, density, friction);
    Sprite* sprite = Sprite::createWithSpriteFrameName(frameName);
    const Size& picture = sprite->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        sprite->setScale(size.width / picture.width, size.height / picture.height);
    sprite->setPosition(position);
    addChild(sprite);
    setBodyNode(body, sprite);
    return body;
}

b2Body* LoadingPhysicalMap::createB2BodyNoSprite(Vec2 position, const b2Shape& shape) {
    b2Body* body = createBody(b2_staticBody, position);
    addFixture(body, shape, 0.0f, 0.5f);
    return body;
}

b2Body* LoadingPhysicalMap::createB2BodyNoSprite(Vec2 position,
                                                 const std::vector<b2Vec2>& polyline) {
    b2Body* body = createBody(b2_staticBody, position);
    // Box2D 2.4's chains collide on one side only; separate two-sided edges keep
    // a polyline solid from above and below, whichever way it was drawn.
    for (size_t i = 1; i < polyline.size(); ++i) {
        const b2Vec2& a = polyline[i - 1];
        const b2Vec2& b = polyline[i];
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        addFixture(body, edge, 0.0f, 0.5f);
    }
    return body;
}

b2Body* LoadingPhysicalMap::createCubeB2BodyBySprite(Sprite* sprite, float density,
                                                     float friction) {
    // The picture's own size: the sprite's scale is not applied.
    const Size& picture = sprite->getContentSize();
    b2PolygonShape box = boxShape(picture.width * 0.5f, picture.height * 0.5f);
    return createB2BodyWithExternalSprite(sprite, sprite->getPosition(), box, density, friction);
}

b2Body* LoadingPhysicalMap::createB2BodyWithExternalSprite(Node* sprite, Vec2 position,
                                                           const b2Shape& shape, float density,
                                                           float friction) {
    b2Body* body = createBody(b2_dynamicBody, position);
    addFixture(body, shape, density, friction);
    setBodyNode(body, sprite);
    return body;
}

b2PolygonShape LoadingPhysicalMap::returnB2ShapeByValue(const Value& points) {
    b2Vec2 vertices[b2_maxPolygonVertices];
    int count = 0;
    for (const Value& p : points.asValueVector()) {
        if (count == b2_maxPolygonVertices) break;
        const ValueMap& m = p.asValueMap();
        vertices[count++] = {toMeters(valueAt(m, "x").asFloat()),
                             -toMeters(valueAt(m, "y").asFloat())};
    }
    b2PolygonShape shape;
    if (count >= 3) shape.Set(vertices, count);
    return shape;
}

b2Body* LoadingPhysicalMap::createOrange(int kind, Vec2 position) {
    Orange* orange = Orange::create(kind);
    if (!orange) return nullptr;
    orange->setPosition(position);
    orange->setTag(kind);
    layer->addChild(orange, 3, "orange");
    oranges.push_back(orange);
    b2CircleShape circle;
    circle.m_radius = toMeters(Orange::getRadius());
    b2Body* body =
        createB2BodyWithExternalSprite(orange, orange->getPosition(), circle, 1.0f, 0.5f);
    b2Filter filter = body->GetFixtureList()->GetFilterData();
    filter.groupIndex = -2;
    body->GetFixtureList()->SetFilterData(filter);
    orange->setWorldAndBody(world, body);
    return body;
}

void LoadingPhysicalMap::createBulletRain(Vec2 position) {
    BulletRain* bullet = nullptr;
    for (auto& b : bullets) {
        if (!b->getParent()) {
            bullet = b.get();
            bullet->renew();
            break;
        }
    }
    if (!bullet) {
        bullet = BulletRain::create();
        if (!bullet) return;
        bullets.emplace_back(bullet);
    }
    bullet->setPosition(position);
    addChild(bullet);
    bullet->setName("bullet");
    b2CircleShape circle;
    circle.m_radius = toMeters(bullet->getRadius());
    b2Body* body = createB2BodyWithExternalSprite(bullet, position, circle, 0.1f, 0.0f);
    b2Fixture* fixture = body->GetFixtureList();
    fixture->SetRestitution(0.9f);
    b2Filter filter = fixture->GetFilterData();
    filter.groupIndex = -1;
    fixture->SetFilterData(filter);
    bullet->setWorldAndBody(world, body);
    setBodyNode(body, bullet);
}

void LoadingPhysicalMap::prepareBullets(size_t count) {
    while (bullets.size() < count) {
        BulletRain* bullet = BulletRain::create();
        if (!bullet) break;
        // Its life starts when it falls (renew() starts it, as for any vanished bullet).
        bullet->unschedule(BulletRain::LIFE_KEY);
        bullet->bulletSpt->reserveActions(1);  // its vanishing
        bullets.emplace_back(bullet);
    }
    reserveChildren(count);
}

void LoadingPhysicalMap::runOrangeWearHatAction() {
    for (Orange* o : oranges) o->runWearHatAction();
}

void LoadingPhysicalMap::runOrangeFearAction() {
    for (Orange* o : oranges) o->runFearAction();
}
