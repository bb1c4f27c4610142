// Texture upload: straight RGBA pixels become premultiplied GL textures, the
// form the renderer blends in (linear filtering then shows no dark fringes);
// pixels a sheet marks as premultiplied already go up untouched.
#include "engine/render/gl/GlTextureStore.h"

#include <cstddef>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Gl.h"

namespace engine::render {
namespace {
GlTextureStore* active = nullptr;
}

GlTextureStore::GlTextureStore() {
    active = this;
    Texture::onDestroy = &GlTextureStore::onTextureDestroyed;
    Texture::onLoaded = &GlTextureStore::onTextureLoaded;
}

GlTextureStore::~GlTextureStore() {
    bool gl = hasCurrentGlContext();
    for (Texture* t : uploaded_) {
        if (gl && !atlas_.find(t)) glDeleteTextures(1, &t->handle);
        t->handle = 0;
    }
    uploaded_.clear();
    waiting_.clear();
    if (active == this) {
        active = nullptr;
        Texture::onDestroy = nullptr;
        Texture::onLoaded = nullptr;
    }
}

void GlTextureStore::onTextureLoaded(Texture* texture) {
    // NOTE: uploaded as soon as its pixels are decoded (seen at the next load or frame),
    // so that they are freed early: a level's pictures do not wait side by side for
    // the first frame, which waits only for those still being decoded.
    if (!active || !hasCurrentGlContext()) return;
    active->waiting_.emplace_back(texture);
    active->uploadReady();
}

void GlTextureStore::uploadReady() {
    std::erase_if(waiting_, [this](const RefPtr<Texture>& t) {
        if (t->handle) return true;  // drawn meanwhile, and uploaded then
        if (!t->pixelsReady()) return false;
        nameFor(t.get());
        return true;
    });
}

void GlTextureStore::onTextureDestroyed(Texture* texture) {
    if (!active || !active->uploaded_.erase(texture)) return;
    if (active->atlas_.find(texture))
        active->atlas_.remove(texture);
    else if (hasCurrentGlContext())
        glDeleteTextures(1, &texture->handle);
    texture->handle = 0;
}

void GlTextureStore::abandon() {
    for (Texture* t : uploaded_) t->handle = 0;
    uploaded_.clear();
    waiting_.clear();
    atlas_.abandon();
}

unsigned GlTextureStore::nameFor(Texture* texture) {
    if (!texture) return 0;
    if (texture->handle) return texture->handle;
    return upload(texture);
}

unsigned GlTextureStore::upload(Texture* texture) {
    int w = texture->width(), h = texture->height();
    const std::vector<uint8_t>& px = texture->pixels();
    if (texture->failed()) return 0;  // said when it failed; a placeholder stands in
    // A picture sent to a context that was lost since is read from its file again.
    if (px.size() < size_t(w) * h * 4 && texture->canReloadPixels()) texture->reloadPixels();
    if (w <= 0 || h <= 0 || px.size() < size_t(w) * h * 4) {
        // Loaded before the renderer asked for pixels, or already uploaded to a
        // renderer that is gone: nothing left to send.
        if (!reportedMissingPixels_)
            logError("gl", "a %d x %d texture has no pixels to upload; it is not drawn", w, h);
        reportedMissingPixels_ = true;
        return 0;
    }
    // In place: a picture's pixels are freed once sent, text's are kept premultiplied.
    texture->premultiplyPixels();
    if (GlTextAtlas::takes(*texture)) {
        if (const GlTextAtlas::Place* place = atlas_.add(texture)) {
            texture->handle = place->page;
            uploaded_.insert(texture);
            return place->page;
        }
    }
    const uint8_t* data = px.data();
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    // Sprites are moved, scaled and turned: linear filtering keeps them smooth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    if (!checkGlError("texture upload")) {
        glDeleteTextures(1, &name);
        return 0;
    }
    texture->handle = name;
    // NOTE: pixels made in memory (text) are kept: they cannot be made again if the
    // context is lost (a phone's, in the background), and they are small.
    if (texture->canReloadPixels()) texture->dropPixels();
    uploaded_.insert(texture);
    return name;
}

}  // namespace engine::render
