// Pictures by file name, loaded once and shared.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();
    /// The texture of an asset file, loaded on first use; null (logged once) when missing.
    /// `premultiplied` says the file's pixels are already multiplied by alpha.
    Texture* addImage(const std::string& file, bool premultiplied = false);
    /// Starts decoding an asset picture that addImage() will soon be asked for (only
    /// when pixels are kept); nothing is added to the cache yet.
    void prefetch(const std::string& file, bool premultiplied = false);
    /// Frees textures nothing else holds.
    void removeUnusedTextures();
    void clear();
    /// Whether new textures keep their pixels for a GPU upload.
    void setKeepPixels(bool keep) { keepPixels_ = keep; }

private:
    std::map<std::string, RefPtr<Texture>> textures_;
    std::map<std::string, bool> failed_;
    bool keepPixels_ = false;
};

}  // namespace engine
