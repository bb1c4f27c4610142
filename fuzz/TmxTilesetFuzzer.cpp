// Fuzzes the external tileset reader: any bytes as the .tsx file a fixed map uses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzAssets.h"
#include "engine/formats/tmx/TmxMap.h"

namespace {

// Reads one fixed map whose tileset is the input, then asks each tileset for tile rectangles. The
// map's source path is relative to its own folder, so it must agree with the two file names
// written below.
constexpr const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="2" height="2" tilewidth="32" tileheight="32" infinite="0">
 <tileset firstgid="1" source="../tilesets/fuzz.tsx"/>
 <layer id="1" name="ground" width="2" height="2">
  <data encoding="csv">1,2,3,4</data>
 </layer>
</map>
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& assets = fuzz::FuzzAssets::instance();
    // A static initialiser runs once, so the unchanging map is written only on the first input.
    static const bool once = (assets.write("tmx/uses-fuzz.tmx", kMap), true);
    (void)once;
    assets.write("tilesets/fuzz.tsx", std::string_view(reinterpret_cast<const char*>(data), size));
    auto map = engine::formats::readTmxMap("tmx/uses-fuzz.tmx");
    // The count can come from the input, so 64 bounds the work.
    if (map)
        for (const auto& ts : map.value().tilesets)
            for (int id = 0; id < ts.tileCount && id < 64; ++id) ts.tileRect(id);
    return 0;
}
