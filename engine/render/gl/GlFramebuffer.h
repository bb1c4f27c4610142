// Used only inside engine_gl: an off-screen RGBA colour target (a texture
// attached to a frame buffer object), for cross-fade groups and screenshots.
#pragma once

namespace engine::render {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    ~GlFramebuffer();

    /// Makes the target `width` x `height` pixels (kept when already so); false
    /// (logged once) when GL cannot make it complete.
    bool ensureSize(int width, int height);
    /// Directs drawing into this target.
    void bind() const;
    unsigned texture() const { return texture_; }
    unsigned framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Frees the GL objects (the context must be current).
    void release();
    /// Forgets the GL objects without deleting them: their context was lost.
    void abandon() {
        fbo_ = texture_ = 0;
        width_ = height_ = 0;
    }

private:
    unsigned fbo_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0;
    bool reported_ = false;
};

}  // namespace engine::render
