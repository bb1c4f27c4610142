// Used only inside engine_gl: uploads textures to GL as soon as their pixels are
// decoded, or else on first use (then frees the pixels of a picture, which can
// be read again from its file), and frees the GL names when the textures die or
// the renderer goes away.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlTextAtlas.h"

namespace engine::render {

class GlTextureStore {
public:
    GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;
    /// Frees every GL name it made; the textures that survive draw nothing afterwards.
    ~GlTextureStore();

    /// The GL texture of `texture`, uploading its pixels the first time; 0 when
    /// it has nothing to show (logged once).
    unsigned nameFor(Texture* texture);
    /// Where `texture` is in a shared page (rendered text), or null when it has its own.
    const GlTextAtlas::Place* placeOf(const Texture* texture) const {
        return texture->canReloadPixels() ? nullptr : atlas_.find(texture);
    }
    /// How many textures are on the GPU now.
    size_t size() const { return uploaded_.size(); }
    /// Uploads the loaded textures whose pixels have been decoded meanwhile.
    void uploadReady();
    /// Forgets every GL name without deleting it (the context was lost): each texture
    /// goes up again when next drawn.
    void abandon();

private:
    static void onTextureDestroyed(Texture* texture);
    static void onTextureLoaded(Texture* texture);
    unsigned upload(Texture* texture);

    std::unordered_set<Texture*> uploaded_;
    GlTextAtlas atlas_;
    std::vector<RefPtr<Texture>> waiting_;  // loaded, still being decoded
    bool reportedMissingPixels_ = false;
};

}  // namespace engine::render
