// A glass shard's life: its picture as a child, then after 1.8 s its body is
// destroyed and the node removed, from the scheduler, never inside a world step.
#include "Game/GameScene/LoadingPhysicalMap/GlassTatter.h"

#include <cstdio>

#include "engine/physics/BodyNode.h"

using namespace engine;

GlassTatter* GlassTatter::create(b2World* world, b2Body* body, int number) {
    GlassTatter* shard = createUnstarted(world, number);
    if (shard) shard->start(body);
    return shard;
}

GlassTatter* GlassTatter::createUnstarted(b2World* world, int number) {
    auto* shard = new (std::nothrow) GlassTatter();
    if (shard) shard->world = world;
    return createWith(shard, [number](GlassTatter* s) { return s->initWithNumber(number); });
}

void GlassTatter::start(b2Body* shardBody) {
    body = shardBody;
    scheduleOnce([this](float dt) { deleteGlassTatter(dt); }, LIFE, REMOVAL_KEY);
}

bool GlassTatter::initWithNumber(int number) {
    if (!Sprite::init()) return false;
    char frame[32];
    snprintf(frame, sizeof frame, "glassTatter_%d.png", number);
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    if (!picture) return false;
    picture->setPosition(0, 0);
    addChild(picture);
    return true;
}

void GlassTatter::deleteGlassTatter(float) {
    if (body) {
        setBodyNode(body, nullptr);
        if (world) world->DestroyBody(body);
        body = nullptr;
    }
    removeFromParentAndCleanup(true);
}
