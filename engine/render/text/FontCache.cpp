// TrueType fonts by file and size, and text rasterised into textures.
#include "engine/render/text/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Bounds on what a face keeps (the oldest go all at once): a label of changing text
// (a timer) must not make the cache grow for ever.
constexpr size_t kMeasuredTexts = 512, kRenderedTexts = 128;

}  // namespace

// One font file at one size and outline, with the sizes and pictures already worked out for it.
// The Face overloads of measure() and render() look here first and go to the TTF fonts only for a
// text not seen yet. The std::less<> maps let them search by string_view without building a
// string.
struct FontCache::Face {
    std::string file;
    int size, outline;
    std::map<std::string, Size, std::less<>> sizes;
    // By outline colour (as one number), then by text.
    std::map<uint32_t, std::map<std::string, RefPtr<Texture>, std::less<>>> pictures;
    // Total over all outline colours, as the nested maps have no single size to compare with the
    // limit.
    size_t pictureCount = 0;
};

// Each Face sits behind a unique_ptr, so its address holds while other faces are added. Callers
// may keep the pointer as long as generation() stays the same.
FontCache::Face* FontCache::face(const std::string& file, int size, int outline) {
    auto key = std::make_tuple(file, size, outline);
    auto it = faces_.find(key);
    if (it == faces_.end())
        it =
            faces_.emplace(key, std::make_unique<Face>(Face{file, size, outline, {}, {}, 0})).first;
    return it->second.get();
}

Size FontCache::measure(Face* face, std::string_view text) {
    auto it = face->sizes.find(text);
    if (it != face->sizes.end()) return it->second;
    const Size s = measure(std::string(text), face->file, face->size, face->outline);
    // Checked before the insert, so a face never holds more than 512 sizes; the 513th new text
    // empties the map and starts it again.
    if (face->sizes.size() >= kMeasuredTexts) face->sizes.clear();
    face->sizes.emplace(std::string(text), s);
    return s;
}

Texture* FontCache::render(Face* face, std::string_view text, Color4B outlineColor) {
    // Packs the colour into one key, a byte per channel: r 255, g 128, b 0, a 255 gives
    // 0xFF8000FF.
    const uint32_t colour = uint32_t(outlineColor.r) << 24 | uint32_t(outlineColor.g) << 16 |
                            uint32_t(outlineColor.b) << 8 | outlineColor.a;
    auto& byText = face->pictures[colour];
    auto it = byText.find(text);
    // A null picture is stored like any other, so a text that could not be rendered is not tried
    // again while its entry lasts.
    if (it != byText.end()) return it->second.get();
    Texture* t = renderNew(std::string(text), face->file, face->size, face->outline, outlineColor);
    if (face->pictureCount >= kRenderedTexts) {
        face->pictures.clear();
        face->pictureCount = 0;
    }
    // Looked up afresh: the clear() above may have destroyed the map `byText` refers to.
    face->pictures[colour].emplace(std::string(text), t);
    ++face->pictureCount;
    return t;
}

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    clear();
}

// Opened fonts are looked up before failures. Failures are kept by file alone, so one failed
// opening also stops attempts at other sizes and outlines until clear().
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
    // The outline is a setting of the TTF_Font itself, which is why each width has its own opened
    // font and is part of the key.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

Size FontCache::measure(const std::string& text, const std::string& file, int size, int outline) {
    TTF_Font* f = font(file, size, outline);
    if (!f) return {};
    int w = 0, h = 0;
    // Empty text has no width but keeps the line height, so a box laid out around it does not
    // collapse.
    if (text.empty()) return {0, float(TTF_FontHeight(f))};
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return {float(w), float(h)};
}

// Copies a surface into tightly packed RGBA bytes, or returns an empty vector when the conversion
// fails.
static std::vector<uint8_t> surfacePixels(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<uint8_t> px;
    if (!rgba) return px;
    px.resize(size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch may be larger than its width times 4 and that padding
    // must not reach the texture.
    for (int y = 0; y < rgba->h; ++y)
        memcpy(&px[size_t(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
               size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return px;
}

Texture* FontCache::render(const std::string& text, const std::string& file, int size, int outline,
                           Color4B outlineColor) {
    return render(face(file, size, outline), text, outlineColor);
}

// Draws white glyphs with the plain font and, for an outline, lays them over the same text drawn
// in the outlined font. Null when the font is missing, the text is empty or the glyphs cannot be
// rendered.
Texture* FontCache::renderNew(const std::string& text, const std::string& file, int size,
                              int outline, Color4B outlineColor) {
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
    // Without the outlined picture the plain glyphs are used alone.
    if (!back) {
        Texture* t = Texture::createFromPixels(glyphs->w, glyphs->h, surfacePixels(glyphs));
        SDL_FreeSurface(glyphs);
        return t;
    }
    // The outlined text reaches `outline` pixels further on every side, so the glyphs start that
    // far in: at (2, 2) for a width of 2.
    SDL_Rect at{outline, outline, glyphs->w, glyphs->h};
    // Blending lets the outline show through the transparent parts of the glyph picture, which a
    // plain copy would overwrite.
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
    faces_.clear();
    // Labels compare this number before using a face they kept, and look it up again when it has
    // moved on.
    ++generation_;
}

}  // namespace engine
