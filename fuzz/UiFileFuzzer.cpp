// Fuzzes the interface-file reader: any bytes as a .csb file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzAssets.h"
#include "engine/formats/csb/UiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& assets = fuzz::FuzzAssets::instance();
    assets.write("csb/fuzz.csb", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::formats::readUiFile("csb/fuzz.csb");
    return 0;
}
