// A node showing a picture: a whole file, a named frame of a sheet, or nothing.
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createWith(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return createWith(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    // A missing picture leaves an empty sprite, so the game goes on.
    if (Texture* t = TextureCache::instance().addImage(file))
        setSpriteFrame(SpriteFrame::create(t));
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (!init()) return false;
    setSpriteFrame(name);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    quadFrame_ = nullptr;
    frameName_.clear();
    if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!f) return;
    setSpriteFrame(f);
    frameName_ = name;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame || !frame_) return frame == frame_.get();
    return frame == frame_.get() ||
           (frame->getTexture() == frame_->getTexture() && frame->getRect() == frame_->getRect());
}

void Sprite::buildQuad() {
    Texture* tex = frame_->getTexture();
    const Rect& r = frame_->getRect();
    Size src = frame_->getOriginalSize();
    // The trimmed quad sits inside the untrimmed box, centred at the frame's offset.
    float qx = (src.width - r.size.width) * 0.5f + frame_->getOffset().x;
    float qy = (src.height - r.size.height) * 0.5f + frame_->getOffset().y;
    Vec2* corners = corners_;
    corners[0] = {qx, qy};
    corners[1] = {qx + r.size.width, qy};
    corners[2] = {qx, qy + r.size.height};
    corners[3] = {qx + r.size.width, qy + r.size.height};
    float tw = float(tex->width()), th = float(tex->height());
    const float in = frame_->getTexelInset();
    Vec2* uv = uv_;
    if (!frame_->isRotated()) {
        float u0 = (r.origin.x + in) / tw, u1 = (r.origin.x + r.size.width - in) / tw;
        float v0 = (r.origin.y + r.size.height - in) / th;  // v grows downwards
        float v1 = (r.origin.y + in) / th;
        uv[0] = {u0, v0}, uv[1] = {u1, v0}, uv[2] = {u0, v1}, uv[3] = {u1, v1};
    } else {
        // Stored turned 90 degrees clockwise: the region is h wide and w tall.
        float x = r.origin.x + in, y = r.origin.y + in;
        float w = r.size.width - 2 * in, h = r.size.height - 2 * in;
        uv[0] = {x / tw, y / th};              // bottom-left
        uv[1] = {x / tw, (y + w) / th};        // bottom-right
        uv[2] = {(x + h) / tw, y / th};        // top-left
        uv[3] = {(x + h) / tw, (y + w) / th};  // top-right
    }
    quadFrame_ = frame_.get();
    quadInset_ = in;
    quadValid_ = false;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    if (!frame_ || !frame_->getTexture()) return;
    // The picture's corners and texture coordinates depend on the frame alone.
    if (quadFrame_ != frame_.get() || quadInset_ != frame_->getTexelInset()) buildQuad();
    const Color4B c{color_.r, color_.g, color_.b, uint8_t(opacity * 255.0f + 0.5f)};
    // NOTE: most sprites stand still: the quad is made again only when its place or
    // colour changed (bit for bit, so that it is what making it anew would give).
    if (!quadValid_ || std::memcmp(&world, &quadWorld_, sizeof world) != 0 ||
        std::memcmp(&c, &quadColor_, sizeof c) != 0) {
        for (int i = 0; i < 4; ++i) quad_[i] = {world.apply(corners_[i]), c, uv_[i]};
        quadWorld_ = world;
        quadColor_ = c;
        quadValid_ = true;
    }
    renderer.drawQuad(frame_->getTexture(), quad_);
}

}  // namespace engine
