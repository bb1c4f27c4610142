// Pictures by file name, loaded once and shared.
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

// Entries are keyed by the name as passed, not by the resolved path. `premultiplied` matters only
// on the call that loads the picture; later calls get the cached texture whatever they pass. The
// cache keeps its own reference to what it returns.
Texture* TextureCache::addImage(const std::string& file, bool premultiplied) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second.get();
    if (failed_.count(file)) return nullptr;
    std::string path = FileUtils::instance().fullPathForFilename(file);
    Texture* t = path.empty() ? nullptr : Texture::createFromFile(path, keepPixels_, premultiplied);
    if (!t) {
        if (path.empty()) logError("texture", "picture not found: %s", file.c_str());
        // Remembering the failure makes later requests return null without another search or log
        // line, until clear() forgets it.
        failed_[file] = true;
        return nullptr;
    }
    textures_[file] = t;
    if (keepPixels_ && Texture::onLoaded) Texture::onLoaded(t);
    return t;
}

void TextureCache::prefetch(const std::string& file, bool premultiplied) {
    if (!keepPixels_ || textures_.count(file)) return;
    std::string path = FileUtils::instance().fullPathForFilename(file);
    // A missing file is named when addImage() is asked for it.
    if (!path.empty()) Texture::prefetchFile(path, premultiplied);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means the map holds the only reference, so erasing the entry releases the
        // last one.
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

}  // namespace engine
