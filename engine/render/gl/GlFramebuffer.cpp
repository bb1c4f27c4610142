// Off-screen colour targets.
#include "engine/render/gl/GlFramebuffer.h"

#include "engine/base/Log.h"
#include "engine/render/gl/Gl.h"

namespace engine::render {

// Owns a texture and the frame buffer object that draws into it, made on demand by ensureSize(),
// which must succeed before bind() directs drawing there. Zero ids mean there is no target, so
// release() can be called repeatedly. Without a current context the destructor makes no GL calls.
GlFramebuffer::~GlFramebuffer() {
    if (hasCurrentGlContext()) release();
}

void GlFramebuffer::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    width_ = height_ = 0;
}

bool GlFramebuffer::ensureSize(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return true;
    // Any change of size rebuilds both objects; an empty size just frees the old ones.
    release();
    if (width <= 0 || height <= 0) return false;
    GLint previous = 0;
    // The caller may be drawing into another target, so its binding is put back below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // ES 2.0 can sample sizes that are not powers of two only with clamped edges and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (!reported_)
            logError("gl", "cannot make a %d x %d off-screen target (status 0x%04X)", width, height,
                     unsigned(status));
        reported_ = true;
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void GlFramebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

}  // namespace engine::render
