// A Tiled map as a node: its tile layers drawn in file order, its object groups
// handed out as lists of value maps (scene coordinates, y up).
#include "engine/tilemap/TMXTiledMap.h"

#include "engine/base/Log.h"

namespace engine {

// Reads a map file into map_ and builds a child node per tile layer from it. A failed read ends
// initWithFile before any layer exists. Both lookups scan linearly, so of two entries with the
// same name the first found is returned.
TMXTiledMap* TMXTiledMap::create(const std::string& file) {
    return createWith(new (std::nothrow) TMXTiledMap(),
                      [&](TMXTiledMap* m) { return m->initWithFile(file); });
}

bool TMXTiledMap::initWithFile(const std::string& file) {
    if (!Node::init()) return false;
    file_ = file;
    auto read = formats::readTmxMap(file);
    if (!read) {
        logError("tilemap", "cannot load the map %s: %s", file.c_str(), read.error().c_str());
        return false;
    }
    // Stored before the layer loop, because each TMXLayer looks up its gids in the tilesets of
    // map_.
    map_ = std::move(read).value();
    if (!map_.skippedObjects.empty()) {
        std::string list;
        for (const auto& s : map_.skippedObjects) list += (list.empty() ? "" : ", ") + s;
        log("tilemap", "%s: skipped %zu object(s) the game does not use: %s", file.c_str(),
            map_.skippedObjects.size(), list.c_str());
    }
    setContentSize({float(map_.width * map_.tileWidth), float(map_.height * map_.tileHeight)});
    int z = 0;
    for (const auto& layer : map_.layers) {
        if (TMXLayer* l = TMXLayer::create(map_, layer, file)) addChild(l, z);
        // Advances even when a layer could not be created, so z stays the place in the file: if
        // the second of three fails, the others keep 0 and 2.
        ++z;
    }
    return true;
}

const ValueVector* TMXTiledMap::getObjectGroup(const std::string& name) const {
    for (const auto& g : map_.objectGroups)
        if (g.name == name) return &g.objects;
    return nullptr;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (Node* c : getChildren())
        if (auto* l = dynamic_cast<TMXLayer*>(c); l && l->getLayerName() == name) return l;
    return nullptr;
}

}  // namespace engine
