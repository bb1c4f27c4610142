// A named picture inside a texture: its atlas rectangle, rotation and trim.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    /// A frame covering `rect` (atlas pixels, y down, upright size) of `texture`.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false,
                               Vec2 offset = {}, Size originalSize = {});
    /// A frame covering the whole texture.
    static SpriteFrame* create(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    /// Offset of the trimmed picture's centre from the untrimmed box's centre (y up).
    Vec2 getOffset() const { return offset_; }
    /// The untrimmed size: the sprite's content size.
    Size getOriginalSize() const { return originalSize_; }
    /// Texture coordinates are pulled this many texels inside the rectangle on every
    /// side, so that filtering a scaled picture never reads the atlas neighbours.
    void setTexelInset(float texels) { texelInset_ = texels; }
    float getTexelInset() const { return texelInset_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    float texelInset_ = 0;
};

}  // namespace engine
