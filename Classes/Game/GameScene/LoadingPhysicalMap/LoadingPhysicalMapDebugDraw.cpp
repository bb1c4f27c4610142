// The map node's physics debug drawing: a developer switches it on with
// --debug-draw or F3; the world's shapes and joints are then drawn as outlines
// over the level every frame.
#include "GLES-Render/GLESDebugDraw.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "engine/base/Units.h"

using namespace engine;

namespace {

bool debugDrawOnNewMaps = false;

}  // namespace

void LoadingPhysicalMap::setDebugDrawForNewMaps(bool on) {
    debugDrawOnNewMaps = on;
}

bool LoadingPhysicalMap::debugDrawForNewMaps() {
    return debugDrawOnNewMaps;
}

void LoadingPhysicalMap::boxDebugDraw() {
    auto* draw = new GLESDebugDraw(PIXELS_PER_METER);
    draw->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    world->SetDebugDraw(draw);
    // NOTE: a second call replaces the renderer instead of leaving the first one behind.
    delete debugDraw;
    debugDraw = draw;
}

void LoadingPhysicalMap::removeDebugDraw() {
    if (!debugDraw) return;
    world->SetDebugDraw(nullptr);
    delete debugDraw;
    debugDraw = nullptr;
}

void LoadingPhysicalMap::drawDebugData(Renderer& renderer) {
    if (!debugDraw) return;
    debugDraw->setTarget(&renderer, getNodeToWorldTransform());
    world->DebugDraw();
    debugDraw->setTarget(nullptr, AffineTransform::identity());
}
