// A Tiled map as a node: its tile layers drawn in file order, its object groups
// handed out as lists of value maps (scene coordinates, y up).
#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/formats/tmx/TmxMap.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TMXLayer.h"

namespace engine {

class TMXTiledMap : public Node {
public:
    /// The map of an asset file; a missing or invalid file logs one line and yields null.
    static TMXTiledMap* create(const std::string& file);

    /// The objects of the group named `name` (exact, case-sensitive), or null.
    const ValueVector* getObjectGroup(const std::string& name) const;
    /// The tile layer named `name`, or null.
    TMXLayer* getLayer(const std::string& name) const;
    /// Map size in tiles.
    Size getMapSize() const { return {float(map_.width), float(map_.height)}; }
    /// Cell size in pixels.
    Size getTileSize() const { return {float(map_.tileWidth), float(map_.tileHeight)}; }
    /// What the reader made of the file.
    const formats::TmxMap& getMapInfo() const { return map_; }
    const std::string& getFileName() const { return file_; }

private:
    TMXTiledMap() = default;
    bool initWithFile(const std::string& file);

    formats::TmxMap map_;
    std::string file_;
};

}  // namespace engine
