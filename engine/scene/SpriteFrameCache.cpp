// Sprite frames by name, filled from ".plist" sheets. Parsed sheets are kept,
// so adding a sheet again (every level scene does) costs almost nothing.
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/formats/plist/PlistSheet.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SpriteFrameCache::SpriteFrameCache() = default;
SpriteFrameCache::~SpriteFrameCache() = default;

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    std::string key = plist + "|" + textureFile;
    auto it = sheets_.find(key);
    if (it == sheets_.end()) {
        auto sheet = formats::readPlistSheet(plist, textureFile);
        if (!sheet) {
            logError("frames", "%s", sheet.error().c_str());
            return false;
        }
        it = sheets_.emplace(key, std::make_shared<formats::Sheet>(std::move(sheet).value())).first;
    }
    const formats::Sheet& sheet = *it->second;
    Texture* texture =
        TextureCache::instance().addImage(sheet.texturePath, sheet.premultipliedAlpha);
    if (!texture) return false;
    // NOTE: the flag belongs to the picture, read when it is first loaded; sheets sharing
    // one atlas are expected to agree.
    for (const auto& f : sheet.frames) {
        if (frames_.count(f.name)) continue;
        SpriteFrame* frame =
            SpriteFrame::create(texture, f.atlasRect, f.rotated, f.offset, f.sourceSize);
        frames_[f.name] = frame;
        for (const auto& alias : f.aliases) frames_[alias] = frame;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    if (reportedMissing_.insert(name).second)
        logError("frames", "sprite frame not found: %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // Aliases share a frame: one reference per name in the cache.
        int cacheRefs = 0;
        for (auto& [n, f] : frames_)
            if (f.get() == it->second.get()) ++cacheRefs;
        if (it->second->getReferenceCount() <= cacheRefs)
            it = frames_.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::clear() {
    frames_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
