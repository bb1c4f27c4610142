// Fuzzes the plist sprite-sheet reader: any bytes as a sheet, with the texture it
// names (the fixtures' sheet.png, or whatever a mutation makes of the name).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzAssets.h"
#include "engine/formats/plist/PlistSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& assets = fuzz::FuzzAssets::instance();
    assets.write("plist/fuzz.plist", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::formats::readPlistSheet("plist/fuzz.plist");
    return 0;
}
