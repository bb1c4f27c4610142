// TrueType fonts by file and size, and text rasterised into textures.
#include "engine/render/text/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    clear();
}

TTF_Font* FontCache::font(const std::string& file, int size, int outline) {
    auto key = std::make_tuple(file, size, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (failed_.count(file)) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logError("font", "cannot start the font renderer: %s", TTF_GetError());
        failed_[file] = true;
        return nullptr;
    }
    std::string path = FileUtils::instance().fullPathForFilename(file);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!f) {
        logError("font", "cannot open font %s", file.c_str());
        failed_[file] = true;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

Size FontCache::measure(const std::string& text, const std::string& file, int size, int outline) {
    TTF_Font* f = font(file, size, outline);
    if (!f) return {};
    int w = 0, h = 0;
    if (text.empty()) return {0, float(TTF_FontHeight(f))};
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return {float(w), float(h)};
}

static std::vector<uint8_t> surfacePixels(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<uint8_t> px;
    if (!rgba) return px;
    px.resize(size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        memcpy(&px[size_t(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
               size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return px;
}

Texture* FontCache::render(const std::string& text, const std::string& file, int size, int outline,
                           Color4B outlineColor) {
    TTF_Font* inner = font(file, size, 0);
    if (!inner || text.empty()) return nullptr;
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(inner, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return nullptr;
    if (outline <= 0) {
        Texture* t = Texture::createFromPixels(glyphs->w, glyphs->h, surfacePixels(glyphs));
        SDL_FreeSurface(glyphs);
        return t;
    }
    TTF_Font* outer = font(file, size, outline);
    SDL_Surface* back = outer ? TTF_RenderUTF8_Blended(outer, text.c_str(),
                                                       SDL_Color{outlineColor.r, outlineColor.g,
                                                                 outlineColor.b, outlineColor.a})
                              : nullptr;
    if (!back) {
        Texture* t = Texture::createFromPixels(glyphs->w, glyphs->h, surfacePixels(glyphs));
        SDL_FreeSurface(glyphs);
        return t;
    }
    SDL_Rect at{outline, outline, glyphs->w, glyphs->h};
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(glyphs, nullptr, back, &at);
    Texture* t = Texture::createFromPixels(back->w, back->h, surfacePixels(back));
    SDL_FreeSurface(glyphs);
    SDL_FreeSurface(back);
    return t;
}

void FontCache::clear() {
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    failed_.clear();
}

}  // namespace engine
