// Fuzzes the TMX map reader: any bytes as a map beside the fixtures' tilesets and
// pictures, which a mutated map may refer to.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzAssets.h"
#include "engine/formats/tmx/TmxMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& assets = fuzz::FuzzAssets::instance();
    assets.write("tmx/fuzz.tmx", std::string_view(reinterpret_cast<const char*>(data), size));
    auto map = engine::formats::readTmxMap("tmx/fuzz.tmx");
    if (map) {
        for (const auto& layer : map.value().layers)
            for (uint32_t gid : layer.gids) map.value().tilesetForGid(gid);
        map.value().objectGroup("Object");
    }
    return 0;
}
