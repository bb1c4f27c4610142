// TrueType fonts by file and size, and text rasterised into textures. Each font
// at a size (a face) keeps what it has measured and rendered: a label showing a
// number it showed before (the countdown, the next level) costs nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

class FontCache {
public:
    /// A font at one size and outline width, with its measured and rendered texts.
    struct Face;

    static FontCache& instance();
    /// The face of an asset file at a size and outline; the same object until clear().
    Face* face(const std::string& file, int size, int outline);
    /// Changes with every clear(): a face handed out before is gone then.
    unsigned generation() const { return generation_; }
    /// Size in pixels of `text` in `face`, measured once per text.
    Size measure(Face* face, std::string_view text);
    /// The picture of `text` in `face` (its outline in `outlineColor`), made once per text.
    Texture* render(Face* face, std::string_view text, Color4B outlineColor);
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
    Texture* renderNew(const std::string& text, const std::string& file, int size, int outline,
                       Color4B outlineColor);

    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> failed_;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<Face>> faces_;
    unsigned generation_ = 0;
};

}  // namespace engine
