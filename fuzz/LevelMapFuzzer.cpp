// Fuzzes the game's level map loader: any bytes as a level's map, walked into a
// physics world that then steps. Box2D asserts on numbers it cannot hold, so
// this finds what the loader lets through.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzAssets.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "GameGlobals.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& assets = fuzz::FuzzAssets::instance();
    assets.write("Game/GameScene/Level_7.tmx",
                 std::string_view(reinterpret_cast<const char*>(data), size));
    nowPlayLevelNum = 7;
    {
        b2World world(b2Vec2(0, -10));
        engine::RefPtr<engine::Node> layer(engine::Node::create());
        engine::RefPtr<LoadingPhysicalMap> map(LoadingPhysicalMap::create(&world, layer.get()));
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60, 8, 3);
        if (map) map->removeAllChildren();
        layer->removeAllChildren();
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
