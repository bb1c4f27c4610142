// Fuzzes the PNG header check, in memory and through the asset file reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzAssets.h"
#include "engine/formats/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::formats::parsePngHeader(bytes);
    fuzz::FuzzAssets::instance().write("fuzz.png", bytes);
    engine::formats::readPngHeader("fuzz.png");
    return 0;
}
