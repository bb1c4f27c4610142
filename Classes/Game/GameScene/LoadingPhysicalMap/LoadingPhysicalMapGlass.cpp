// The map node's glass: tilted static panes that block objects and reflect the
// second laser machine's beam, and the shards a broken pane turns into. The shard
// polygons lie untouched in the map until their pane breaks.
#include <algorithm>
#include <cstdio>

#include "Game/GameScene/LoadingPhysicalMap/GlassTatter.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "Game/GameScene/LoadingPhysicalMap/ShardPolygon.h"
#include "engine/base/Units.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/physics/BodyNode.h"
#include "engine/physics/UnitMass.h"

using namespace engine;

namespace {

/// The tilt of each pane index, degrees counter-clockwise.
constexpr float PANE_TILT[13] = {0, 108, 45, 45, 0, -45, -45, -45, 0, 90, 100, -100, 100};

}  // namespace

void LoadingPhysicalMap::addGlassPane(int pane, Vec2 centre, Size size) {
    b2Body* body = createB2BodyWithSprite(centre, size, "glass.png", true,
                                          boxShape(size.width / 2, size.height / 2), 0.0f, 1.0f);
    Node* sprite = getBodyNode(body);
    sprite->setTag(pane);
    sprite->setName("glass");
    const float tilt = PANE_TILT[pane];
    // The frame loop never moves a static body's node: picture and body are turned
    // together here, about the pane's centre.
    sprite->setRotation(-tilt);
    body->SetTransform(body->GetPosition(), tilt * RADIANS_PER_DEGREE);
    glassBodies.push_back(body);
}

void LoadingPhysicalMap::deleteGlassFormVector(b2Body* body) {
    auto it = std::find(glassBodies.begin(), glassBodies.end(), body);
    if (it != glassBodies.end()) glassBodies.erase(it);
}

void LoadingPhysicalMap::addGlassShard(size_t index, int pane, int number, const ValueMap& object) {
    std::vector<b2Vec2> points;
    for (const Value& p : valueAt(object, "points").asValueVector()) {
        const ValueMap& m = p.asValueMap();
        points.push_back(
            {toMeters(valueAt(m, "x").asFloat()), -toMeters(valueAt(m, "y").asFloat())});
    }
    // NOTE: checked here, when the map is read, not when the pane breaks: Box2D aborts
    // the game on a polygon it cannot build, and the break may come from a blast.
    if (std::string why = whyShardPolygonFails(points); !why.empty()) {
        reportBadObject(
            "object " + std::to_string(index) + " \"" + valueAt(object, "name").asString() + "\":",
            why + "; this shard is left out");
        return;
    }
    // Shards pass through each other: they count as moving bodies, not as a pile.
    if (!budget.admit(index, true, false, {}, false)) return;
    shardObjects.push_back({index, pane, number});
}

std::vector<LoadingPhysicalMap::ShardSource> LoadingPhysicalMap::shardSources(int pane) const {
    std::vector<ShardSource> shards;
    for (const ShardObject& s : shardObjects)
        if (s.pane == pane) shards.push_back({s.object, s.number, nullptr});
    return shards;
}

size_t LoadingPhysicalMap::prepareGlassTatters() {
    preparedShards.clear();
    size_t count = 0;
    for (b2Body* body : glassBodies) {
        const Node* pane = getBodyNode(body);
        if (!pane) continue;
        std::vector<ShardSource> shards = shardSources(pane->getTag());
        for (ShardSource& shard : shards)
            shard.node = GlassTatter::createUnstarted(world, shard.number);
        count += shards.size();
        preparedShards.emplace_back(pane->getTag(), std::move(shards));
    }
    if (layer) layer->reserveChildren(count);  // where the shards go
    Director::instance().getScheduler().prepareKey(GlassTatter::REMOVAL_KEY);
    return count;
}

void LoadingPhysicalMap::createGlassTatter(int pane, float rotation) {
    std::vector<ShardSource> shards;
    for (auto& [number, prepared] : preparedShards) {
        // Taken, not copied: a pane breaks once.
        if (number == pane && !prepared.empty()) {
            shards.swap(prepared);
            break;
        }
    }
    if (shards.empty()) shards = shardSources(pane);
    for (ShardSource& source : shards) {
        if (!objectGroup || source.object >= objectGroup->size()) continue;
        const ValueMap& object = (*objectGroup)[source.object].asValueMap();
        const Value& points = valueAt(object, "points");
        const Vec2 origin{valueAt(object, "x").asFloat(), valueAt(object, "y").asFloat()};
        b2Body* body = createB2BodyNoSprite(origin, returnB2ShapeByValue(points));
        // Each shard turns about its own origin point, by the pane's tilt.
        body->SetTransform(body->GetPosition(), -rotation * RADIANS_PER_DEGREE);
        body->SetType(b2_dynamicBody);
        // NOTE: a shard has no density; it falls with 1 kg and never spins.
        setUnitMassAtOrigin(body);
        b2Fixture* fixture = body->GetFixtureList();
        b2Filter filter = fixture->GetFilterData();
        filter.groupIndex = -2;  // through the other shards and the oranges
        fixture->SetFilterData(filter);
        GlassTatter* shard = source.node.get();
        if (shard)
            shard->start(body);
        else
            shard = GlassTatter::create(world, body, source.number);
        if (!shard) {
            world->DestroyBody(body);
            continue;
        }
        shard->setPosition(origin);
        shard->setRotation(rotation);
        layer->addChild(shard, 3);
        setBodyNode(body, shard);
        // Up and to the right, or down and to the left: both parts share one sign.
        const float u1 = nextRandom(), u2 = nextRandom(), u3 = nextRandom();
        const float sign = int(2 * u1) == 0 ? 1.0f : -1.0f;
        body->ApplyForce(b2Vec2(u2 * 100 * sign, u3 * 100 * sign), body->GetWorldCenter(), true);
    }
}
