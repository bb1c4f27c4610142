// A named picture inside a texture: its atlas rectangle, rotation and trim.
#include "engine/scene/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize.width > 0 ? originalSize : rect.size;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
    Size s = texture ? texture->getContentSize() : Size{};
    return create(texture, Rect{0, 0, s.width, s.height});
}

}  // namespace engine
