// TrueType fonts by file and size, and text rasterised into textures.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/base/Types.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

class FontCache {
public:
    static FontCache& instance();
    /// The font of an asset file at a point size; null (logged once) when it cannot be opened.
    TTF_Font* font(const std::string& file, int size, int outline = 0);
    /// Size in pixels of `text` set in that font; zero when the font is missing.
    Size measure(const std::string& text, const std::string& file, int size, int outline = 0);
    /// White text (tinted when drawn), with an optional coloured outline behind it.
    Texture* render(const std::string& text, const std::string& file, int size, int outline,
                    Color4B outlineColor);
    void clear();

private:
    FontCache() = default;
    ~FontCache();
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> failed_;
};

}  // namespace engine
