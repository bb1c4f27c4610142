// Sprite frames by name, filled from ".plist" sheets. Parsed sheets are kept,
// so adding a sheet again (every level scene does) costs almost nothing.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace formats {
struct Sheet;
}

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    /// Adds every frame of a sheet; `textureFile` overrides the sheet's own texture name.
    /// A sheet that cannot be read logs one line and adds nothing.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile = "");
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Null when absent; a missing name is logged once.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
    /// Drops the frames no sprite or action uses.
    void removeUnusedSpriteFrames();
    void clear();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache();
    ~SpriteFrameCache();
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::shared_ptr<formats::Sheet>> sheets_;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine
