// Fuzzes a level as the game plays it. The first byte picks the level (1 to 24), the
// rest is its map, read beside the game's own assets (the tileset, the sheets, the
// table, the interface files), so a shipped map seeds a playable level. The level
// scene is built with its joints and per-level rules; every object of the row is
// dropped, every pane broken, every explosive set off and the hat worn, so that the
// cloud comes; then a few seconds of frames run with the rain, the lasers and the
// contacts. Box2D asserts on what it cannot hold: this finds what the walk lets through.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "FuzzAssets.h"
#include "Game/GameScene/GameScene.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "GameGlobals.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/physics/BodyNode.h"
#include "engine/scene/Scene.h"

namespace {

/// A frame of four physics steps: three seconds are 45 frames.
constexpr double DT = 1.0 / 15;
/// The hat brings the cloud 2 s later; a second of its rain follows.
constexpr int FRAMES = 45;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto& assets = fuzz::FuzzAssets::instance();
    std::error_code ec;
    std::filesystem::copy(FUZZ_GAME_ASSETS_DIR, assets.path(""),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          ec);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto& assets = fuzz::FuzzAssets::instance();
    const int level = data[0] % 24 + 1;
    char file[48];
    snprintf(file, sizeof file, "Game/GameScene/Level_%d.tmx", level);
    assets.write(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    nowPlayLevelNum = level;
    hatNum = 3;

    auto& director = engine::Director::instance();
    director.reset();
    engine::NotificationCenter::instance().clear();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);
    if (GameScene* layer = GameScene::create()) {
        scene->addChild(layer);
        if (level == 1) engine::NotificationCenter::instance().postNotification("BeginGame");
        director.mainLoop(DT);
        // Each object of the row dropped where it is held.
        for (int i = 0; i < 8 && layer->fallSpt; ++i) {
            layer->onTouchEnded(nullptr, nullptr);
            director.mainLoop(DT);
        }
        if (LoadingPhysicalMap* map = layer->physicalMap) {
            const std::vector<b2Body*> panes = map->glassBodies;
            for (b2Body* pane : panes) layer->runGlassBreak(pane, "fast");
            const std::vector<b2Body*> bombs = map->bombBodies;
            for (b2Body* bomb : bombs) {
                const engine::Node* node = engine::getBodyNode(bomb);
                if (node && node->getName() == "bomb") layer->runBombExplosion(bomb, "fast");
            }
            const std::vector<b2Body*> crackers = map->fireCrackerBodies;
            for (b2Body* cracker : crackers) layer->runFireCracker(cracker, "fast");
        }
        layer->btnHatCallBack();
        for (int i = 0; i < FRAMES; ++i) director.mainLoop(DT);
    }
    director.reset();
    engine::NotificationCenter::instance().clear();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
