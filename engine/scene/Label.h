// A line of text set in a TrueType font. Its size is measured at once (layout
// depends on it); the picture is rendered only when a GPU backend draws it.
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/render/text/FontCache.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontFile() const { return font_; }
    float getFontSize() const { return size_; }
    /// A coloured outline `width` pixels wide around the glyphs.
    void enableOutline(const Color4B& color, int width);
    /// The text colour (the node's tint).
    void setTextColor(const Color3B& c) { setColor(c); }
    /// Measures `text` in this label's font now, and renders it where `renderer` draws
    /// pixels, so that showing it later (a countdown's next number) costs nothing.
    void prepare(const std::string& text, const Renderer& renderer);

    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;

protected:
    Label() { anchor_ = {0.5f, 0.5f}; }
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    void relayout();
    /// The font face of this label's file, size and outline (looked up once).
    FontCache::Face* face();

private:
    std::string text_, font_;
    float size_ = 20;
    int outline_ = 0;
    Color4B outlineColor_{0, 0, 0, 255};
    RefPtr<Texture> texture_;
    bool dirty_ = true;
    FontCache::Face* face_ = nullptr;
    unsigned faceGeneration_ = 0;
};

}  // namespace engine
