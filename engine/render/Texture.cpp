// A picture loaded from a PNG. Its size is always known; its pixels are kept
// only until a GPU backend uploads them (headless runs never decode them).
#include "engine/render/Texture.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/formats/PngHeader.h"

namespace engine {
namespace {

// The size of the PNG at `path` from its header alone; false when it is not a
// readable PNG (the full decoder then says why).
bool readPngSize(const std::string& path, int& width, int& height) {
    char head[33];  // signature and IHDR chunk
    std::ifstream in(path, std::ios::binary);
    if (!in.read(head, sizeof head)) return false;
    auto header = formats::parsePngHeader(std::string_view(head, sizeof head));
    if (!header || header->width > 65536 || header->height > 65536) return false;
    width = int(header->width);
    height = int(header->height);
    return true;
}

}  // namespace

void (*Texture::onDestroy)(Texture*) = nullptr;

Texture::~Texture() {
    if (handle && onDestroy) onDestroy(this);
}

Texture* Texture::createFromFile(const std::string& path, bool keepPixels) {
    // NOTE: without a GPU to upload to, only the size matters (layout, frames,
    // hit boxes): headless runs read the header and decode nothing.
    if (!keepPixels) {
        int w = 0, h = 0;
        if (readPngSize(path, w, h)) {
            auto* t = new Texture();
            t->width_ = w;
            t->height_ = h;
            t->autorelease();
            return t;
        }
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        logError("texture", "cannot read picture %s: %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logError("texture", "cannot convert picture %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    auto* t = new Texture();
    t->width_ = rgba->w;
    t->height_ = rgba->h;
    if (keepPixels) {
        t->pixels_.resize(size_t(rgba->w) * rgba->h * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(&t->pixels_[size_t(y) * rgba->w * 4],
                        static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                        size_t(rgba->w) * 4);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    t->autorelease();
    return t;
}

Texture* Texture::createFromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto* t = new Texture();
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    t->autorelease();
    return t;
}

}  // namespace engine
