// Reading a level map for the tools; see LevelMap.h.
#include "LevelMap.h"

#include <filesystem>
#include <pugixml.hpp>

#include "engine/files/FileUtils.h"

namespace levels {

using engine::Rect;
using engine::Value;
using engine::valueAt;
using engine::ValueMap;
using engine::Vec2;

const engine::formats::TmxTileLayer* LevelMap::layer(const std::string& name) const {
    // The first match wins. The pointer leads into this map's own layer list, so it is good only
    // while the map lives and the list is unchanged.
    for (const auto& l : tmx.layers)
        if (l.name == name) return &l;
    return nullptr;
}

engine::Result<LevelMap> readLevelMap(const std::string& path) {
    namespace fs = std::filesystem;
    using R = engine::Result<LevelMap>;
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec || !fs::is_regular_file(full, ec)) return R::failure(path + ": no such map");
    auto& files = engine::FileUtils::instance();
    // The asset root is shared by the whole process. It is put back straight after the read and
    // before the result is checked, so a failed read leaves it as it was too.
    const std::string savedRoot = files.getAssetRoot();
    files.setAssetRoot(full.parent_path().string());
    auto read = engine::formats::readTmxMap(full.filename().string());
    files.setAssetRoot(savedRoot);
    if (!read) return R::failure(path + ": " + read.error());

    LevelMap map;
    map.path = path;
    map.tmx = std::move(read).value();
    const auto* group = map.tmx.objectGroup("Object");
    if (!group) return R::failure(path + ": no object layer \"Object\"");
    for (const Value& v : group->objects) {
        const ValueMap& o = v.asValueMap();
        const std::string name = valueAt(o, "name").asString();
        const int id = valueAt(o, "id").asInt();
        const Rect rect(valueAt(o, "x").asFloat(), valueAt(o, "y").asFloat(),
                        valueAt(o, "width").asFloat(), valueAt(o, "height").asFloat());
        const auto& polyline = valueAt(o, "polylinePoints").asValueVector();
        const auto& polygon = valueAt(o, "points").asValueVector();
        const float rotation = valueAt(o, "rotation").asFloat();
        // Only the exact names "board" and "static_object" make scenery bodies. Everything else,
        // nameless objects included, is kept as a thing for the later checks.
        if (name == "board") {
            map.boards.push_back({id, rect, rotation});
        } else if (name == "static_object") {
            Chain chain{id, {}, rotation};
            for (const Value& p : polyline) {
                const ValueMap& m = p.asValueMap();
                // Polyline offsets count y downwards while the scene counts it upwards, hence the
                // minus: with the origin at y 300, a vertex with offset 32 lands at y 268.
                chain.points.push_back(Vec2(rect.origin.x + valueAt(m, "x").asFloat(),
                                            rect.origin.y - valueAt(m, "y").asFloat()));
            }
            map.chains.push_back(std::move(chain));
        } else {
            // An object has a polyline, a polygon or neither, so the sum is the vertex count of
            // whichever is there, and 0 for a box.
            map.things.push_back({id, name, rect, rotation, int(polyline.size() + polygon.size())});
        }
    }
    return R::success(std::move(map));
}

std::vector<std::string> readObjectTypeNames(const std::string& path) {
    pugi::xml_document doc;
    std::vector<std::string> names;
    if (!doc.load_file(path.c_str())) return names;
    // A document without the expected root gives an empty list as well, because pugixml lets a
    // missing node be walked as one without children.
    for (pugi::xml_node t : doc.child("objecttypes").children("objecttype"))
        names.push_back(t.attribute("name").value());
    return names;
}

}  // namespace levels
