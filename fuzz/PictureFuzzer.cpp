// Fuzzes reading a picture as a sheet's picture is read for the GPU: the header
// check, then libpng decoding it into the buffer kept, premultiplied on a worker.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzAssets.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::FuzzAssets& assets = fuzz::FuzzAssets::instance();
    assets.write("fuzz.png", std::string_view(reinterpret_cast<const char*>(data), size));
    if (engine::Texture* t = engine::Texture::createFromFile(assets.path("fuzz.png"), true, false))
        t->pixels();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
