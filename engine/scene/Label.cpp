// A line of text set in a TrueType font. Its size is measured at once (layout
// depends on it); the picture is rendered only when a GPU backend draws it.
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/text/FontCache.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    return createWith(new (std::nothrow) Label(),
                      [&](Label* l) { return l->initWithTTF(text, fontFile, fontSize); });
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    if (!init()) return false;
    text_ = text;
    font_ = fontFile;
    size_ = fontSize;
    relayout();
    return true;
}

namespace {

// Fonts are set in whole pixels; a size past any screen is set at the largest one.
int pixelSize(float size) {
    constexpr float kLargest = 640;
    return int(std::clamp(std::isfinite(size) ? size : 0.0f, 0.0f, kLargest) + 0.5f);
}

}  // namespace

FontCache::Face* Label::face() {
    auto& cache = FontCache::instance();
    if (!face_ || faceGeneration_ != cache.generation()) {
        face_ = cache.face(font_, pixelSize(size_), outline_);
        faceGeneration_ = cache.generation();
    }
    return face_;
}

void Label::relayout() {
    // NOTE: measured once per text by the face: a countdown's tick measures nothing.
    setContentSize(FontCache::instance().measure(face(), text_));
    dirty_ = true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::prepare(const std::string& text, const Renderer& renderer) {
    if (text.empty()) return;
    auto& cache = FontCache::instance();
    cache.measure(face(), text);
    if (renderer.wantsPixels()) cache.render(face(), text, outlineColor_);
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    outline_ = width;
    face_ = nullptr;  // another outline is another face
    relayout();
}

void Label::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    if (text_.empty()) return;
    if (renderer.wantsPixels() && dirty_) {
        texture_ = FontCache::instance().render(face(), text_, outlineColor_);
        dirty_ = false;
    }
    Texture* tex = texture_.get();
    float w = tex ? float(tex->width()) : contentSize_.width;
    float h = tex ? float(tex->height()) : contentSize_.height;
    // Centre the rendered picture in the measured box.
    float x = (contentSize_.width - w) * 0.5f, y = (contentSize_.height - h) * 0.5f;
    Color4B c{color_.r, color_.g, color_.b, uint8_t(opacity * 255.0f + 0.5f)};
    QuadVertex quad[4] = {{world.apply(Vec2{x, y}), c, {0, 1}},
                          {world.apply(Vec2{x + w, y}), c, {1, 1}},
                          {world.apply(Vec2{x, y + h}), c, {0, 0}},
                          {world.apply(Vec2{x + w, y + h}), c, {1, 0}}};
    renderer.drawQuad(tex, quad);
}

}  // namespace engine
