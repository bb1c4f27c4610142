// A node showing a picture: a whole file, a named frame of a sheet, or nothing.
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    /// An empty sprite: no picture until a frame is set.
    static Sprite* create();
    /// A sprite showing a picture file; an unreadable file gives an empty sprite.
    static Sprite* create(const std::string& file);
    /// A sprite showing a named frame; an unknown name gives an empty sprite.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);

    /// Shows `frame`; the content size becomes the frame's untrimmed size.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    /// True when the sprite shows `frame` (or a frame of the same picture area).
    bool isFrameDisplayed(SpriteFrame* frame) const;
    /// The name this sprite's frame was looked up by ("" for files and empty sprites).
    const std::string& getFrameName() const { return frameName_; }

    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;

protected:
    Sprite() { anchor_ = {0.5f, 0.5f}; }

private:
    /// Works out corners_ and uv_ for the frame shown.
    void buildQuad();

    RefPtr<SpriteFrame> frame_;
    std::string frameName_;
    Vec2 corners_[4], uv_[4];
    const SpriteFrame* quadFrame_ = nullptr;  // the frame corners_ and uv_ were made for
    float quadInset_ = 0;
    // The quad as last drawn, with the world transform and colour it was made for.
    QuadVertex quad_[4];
    AffineTransform quadWorld_;
    Color4B quadColor_;
    bool quadValid_ = false;
};

}  // namespace engine
