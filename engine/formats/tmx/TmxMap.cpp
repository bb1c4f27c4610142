// TMX reader: the <map> element, its tilesets, layers, groups and object groups;
// gids are checked against the tilesets once all of them are known.
#include "engine/formats/tmx/TmxMap.h"

#include <cstring>

#include "engine/formats/AssetFile.h"
#include "engine/formats/tmx/TileData.h"
#include "engine/formats/tmx/TmxContext.h"
#include "engine/formats/tmx/TmxObjectReader.h"
#include "engine/formats/tmx/TmxProperties.h"
#include "engine/formats/tmx/TmxTilesetReader.h"

namespace engine::formats {
namespace {

// Levels are a few kilobytes and a few hundred cells; these bound what a broken file costs.
constexpr std::size_t kMaxTmxBytes = 16u << 20;
// Every cell of every layer becomes a sprite: the cap is on all layers' cells together.
constexpr int64_t kMaxCells = 1 << 16;
// Applies together with kMaxCells: 32 layers fit only if each has at most 2048 cells, for example
// 64 by 32.
constexpr std::size_t kMaxLayers = 32;
constexpr int64_t kMaxPixels = 1 << 24;  // per side: keeps every px coordinate exact in float
// Groups are read recursively, so this also bounds the stack.
constexpr int kMaxGroupDepth = 16;

using RM = Result<TmxMap>;

// What a layer inherits from the groups around it. The defaults change nothing, so layers directly
// under the map keep their own values.
struct GroupState {
    Vec2 offset;
    float opacity = 1;
    bool visible = true;
};

// Fills map_ in one walk over the document. readMap checks the dimensions that later steps rely
// on, readLayers collects tilesets, layers and objects in file order, and checkGids runs last.
// Methods return an error message or nullopt. After an error map_ may be half filled and must not
// be used.
class MapReader {
public:
    MapReader(const TmxContext& ctx, TmxMap& map) : ctx_(ctx), map_(map) {}

    std::optional<std::string> readMap(const pugi::xml_node& root) {
        std::string where = ctx_.where(root, {});
        std::string orientation = root.attribute("orientation").value();
        if (orientation != "orthogonal")
            return ctx_.fail(
                where, "orientation=\"" + orientation + "\" is not supported, only orthogonal");
        if (!strcmp(root.attribute("infinite").value(), "1"))
            return ctx_.fail(where, "infinite maps are not supported");
        // Reads and checks the four sizes alike. All must be above zero, since later code divides
        // by the width and multiplies the sizes into limits.
        for (auto [name, out] :
             {std::pair{"width", &map_.width}, std::pair{"height", &map_.height},
              std::pair{"tilewidth", &map_.tileWidth}, std::pair{"tileheight", &map_.tileHeight}}) {
            if (auto p = readInt(root, name, *out, true)) return ctx_.fail(where, *p);
            if (*out <= 0) return ctx_.fail(where, std::string(name) + " is not positive");
        }
        // Widened to 64 bits first, because the product of two int values from the file could
        // overflow before the limit is tested.
        int64_t cells = int64_t(map_.width) * map_.height;
        if (cells > kMaxCells)
            return ctx_.fail(where, std::to_string(cells) + " cells, more than the limit of " +
                                        std::to_string(kMaxCells));
        if (int64_t(map_.width) * map_.tileWidth > kMaxPixels ||
            int64_t(map_.height) * map_.tileHeight > kMaxPixels)
            return ctx_.fail(where, "map is larger than " + std::to_string(kMaxPixels) + " px");
        // Must be set before readLayers, which hands objects_ to readObject. The limit above keeps
        // the height exact as a float.
        objects_.mapHeightPx = float(int64_t(map_.height) * map_.tileHeight);
        // Only the error is used: a malformed property fails the map, but the values are not
        // stored.
        if (auto props = readProperties(ctx_, root, where); !props) return props.error();

        if (auto e = readLayers(root, GroupState{}, 0)) return e;
        map_.skippedObjects = objects_.skipped;
        // Needs the complete tileset list, and a tileset may come after a layer in the file, so
        // gids cannot be checked while the layers are read.
        return checkGids();
    }

private:
    // Visits children in document order and descends into groups on the spot, so nested layers end
    // up in one flat list in file order. Groups leave no trace except the state passed down.
    // Elements with other names are ignored.
    std::optional<std::string> readLayers(const pugi::xml_node& parent, const GroupState& group,
                                          int depth) {
        for (pugi::xml_node c : parent.children()) {
            const char* n = c.name();
            std::optional<std::string> e;
            if (!strcmp(n, "tileset")) {
                if (depth > 0) continue;  // tilesets belong to the map itself
                e = addTileset(c);
            } else if (!strcmp(n, "layer")) {
                e = readTileLayer(c, group);
            } else if (!strcmp(n, "objectgroup")) {
                e = readObjectGroup(c, group);
            } else if (!strcmp(n, "group")) {
                std::string where = ctx_.where(c, {"name"});
                // Groups directly under the map are level 1, so 16 levels are accepted and the
                // seventeenth is refused.
                if (depth + 1 > kMaxGroupDepth)
                    return ctx_.fail(where, "groups nested deeper than " +
                                                std::to_string(kMaxGroupDepth) + " levels");
                auto inner = combine(c, group, where);
                if (!inner) return inner.error();
                if (auto props = readProperties(ctx_, c, where); !props) return props.error();
                e = readLayers(c, inner.value(), depth + 1);
            }
            if (e) return e;
        }
        return std::nullopt;
    }

    // A layer's or group's own offset, opacity and visibility on top of its group's.
    Result<GroupState> combine(const pugi::xml_node& node, const GroupState& group,
                               const std::string& where) {
        // Absent attributes leave these defaults in place, so such a node simply takes over its
        // group's state.
        GroupState s;
        float opacity = 1;
        bool visible = true;
        for (auto [name, out] : {std::pair{"offsetx", &s.offset.x},
                                 std::pair{"offsety", &s.offset.y}, std::pair{"opacity", &opacity}})
            if (auto p = readFloat(node, name, *out))
                return Result<GroupState>::failure(ctx_.fail(where, *p));
        if (auto p = readFlag(node, "visible", visible))
            return Result<GroupState>::failure(ctx_.fail(where, *p));
        // Offsets add up, opacities multiply, and one hidden ancestor hides everything inside:
        // offset 5 in a group at 10 gives 15, and opacity 0.5 inside 0.5 gives 0.25.
        s.offset += group.offset;
        s.opacity = opacity * group.opacity;
        s.visible = visible && group.visible;
        return Result<GroupState>::success(s);
    }

    // Keeps tilesets in ascending firstgid order without overlap, which tilesetForGid depends on.
    // Comparing with the last one is enough, as each was checked against the one before it.
    std::optional<std::string> addTileset(const pugi::xml_node& node) {
        auto ts = readTileset(ctx_, node);
        if (!ts) return ts.error();
        if (!map_.tilesets.empty()) {
            const TmxTileset& prev = map_.tilesets.back();
            std::string where = ctx_.where(node, {"firstgid", "name", "source"});
            if (ts->firstGid <= prev.firstGid)
                return ctx_.fail(where, "firstgid " + std::to_string(ts->firstGid) +
                                            " is not above the previous tileset's " +
                                            std::to_string(prev.firstGid));
            // A previous tileset with firstgid 1 and 12 tiles covers gids 1 to 12, so 13 is the
            // lowest value accepted here. Gaps are allowed. The sum is done in 64 bits so that
            // large values cannot overflow.
            if (int64_t(prev.firstGid) + prev.tileCount > ts->firstGid)
                return ctx_.fail(
                    where, "firstgid " + std::to_string(ts->firstGid) + " overlaps tileset \"" +
                               prev.name + "\" (gids " + std::to_string(prev.firstGid) + " to " +
                               std::to_string(int64_t(prev.firstGid) + prev.tileCount - 1) + ")");
        }
        map_.tilesets.push_back(std::move(ts).value());
        return std::nullopt;
    }

    std::optional<std::string> readTileLayer(const pugi::xml_node& node, const GroupState& group) {
        std::string where = ctx_.where(node, {"name"});
        TmxTileLayer layer;
        layer.name = node.attribute("name").value();
        if (auto p = readInt(node, "width", layer.width, true)) return ctx_.fail(where, *p);
        if (auto p = readInt(node, "height", layer.height, true)) return ctx_.fail(where, *p);
        // Equal sizes let the cell limit below be computed from the map alone and guarantee
        // positive dimensions for the decoder.
        if (layer.width != map_.width || layer.height != map_.height)
            return ctx_.fail(where, "size " + std::to_string(layer.width) + "x" +
                                        std::to_string(layer.height) + " differs from the map's " +
                                        std::to_string(map_.width) + "x" +
                                        std::to_string(map_.height));
        if (map_.layers.size() == kMaxLayers)
            return ctx_.fail(where, "more than " + std::to_string(kMaxLayers) + " tile layers");
        // The layers read so far plus this one, all the size of the map. Tested before decoding,
        // so a layer over the limit costs no memory: a 256 by 256 map reaches it with a single
        // layer.
        const int64_t allCells = int64_t(map_.layers.size() + 1) * map_.width * map_.height;
        if (allCells > kMaxCells)
            return ctx_.fail(where, std::to_string(allCells) +
                                        " cells in the layers so far, more than the limit of " +
                                        std::to_string(kMaxCells));
        auto state = combine(node, group, where);
        if (!state) return state.error();
        layer.offset = state->offset;
        layer.opacity = state->opacity;
        layer.visible = state->visible;
        if (auto props = readProperties(ctx_, node, where); !props) return props.error();

        pugi::xml_node data = node.child("data");
        if (!data) return ctx_.fail(where, "no <data>");
        std::string dw = ctx_.where(data, {}, where);
        if (data.child("chunk"))
            return ctx_.fail(dw, "<chunk> data (infinite maps) is not supported");
        auto gids = decodeTileData(data.attribute("encoding").value(),
                                   data.attribute("compression").value(), data.child_value(),
                                   layer.width, layer.height);
        if (!gids) return ctx_.fail(dw, gids.error());
        layer.gids = std::move(gids).value();
        // Kept in step with map_.layers, one entry per layer at the same index, because checkGids
        // needs the description after the XML walk is over. Both are pushed only once the layer
        // has decoded.
        layerWheres_.push_back(dw);
        map_.layers.push_back(std::move(layer));
        return std::nullopt;
    }

    std::optional<std::string> readObjectGroup(const pugi::xml_node& node,
                                               const GroupState& group) {
        std::string where = ctx_.where(node, {"name"});
        auto state = combine(node, group, where);
        if (!state) return state.error();
        if (auto props = readProperties(ctx_, node, where); !props) return props.error();
        TmxObjectGroup out;
        out.name = node.attribute("name").value();
        // objects_ is shared by all object groups, so the offset has to be replaced before this
        // group's objects are read.
        objects_.layerOffset = state->offset;
        for (pugi::xml_node o : node.children("object")) {
            auto object = readObject(ctx_, o, where, objects_);
            if (!object) return object.error();
            // An empty result adds nothing. The group itself is still stored below, even with no
            // objects, so objectGroup() can find it by name.
            if (object->empty()) continue;
            out.objects.emplace_back(std::move(object).value());
        }
        map_.objectGroups.push_back(std::move(out));
        return std::nullopt;
    }

    // Why `gid` names no tile, or nothing when it is empty or valid.
    std::optional<std::string> gidProblem(uint32_t gid) const {
        uint32_t id = gid & kGidMask;
        if (id == 0) return std::nullopt;
        const TmxTileset* ts = map_.tilesetForGid(id);
        if (!ts) return "gid " + std::to_string(id) + " is in no tileset";
        // tilesetForGid looks only at where a tileset starts, so the end is tested here. With
        // firstgid 1 and 12 tiles, gid 13 is local id 12 and fails. A gid in a gap is reported
        // against the tileset before it.
        if (int64_t(id) - ts->firstGid >= ts->tileCount)
            return "gid " + std::to_string(id) + " is local id " +
                   std::to_string(int64_t(id) - ts->firstGid) + " of tileset \"" + ts->name +
                   "\", which has " + std::to_string(ts->tileCount) + " tiles";
        return std::nullopt;
    }

    // Checks every cell of every layer, then the gids gathered from objects, and stops at the
    // first problem. Column and row in the message count from 0.
    std::optional<std::string> checkGids() const {
        for (std::size_t l = 0; l < map_.layers.size(); ++l) {
            const TmxTileLayer& layer = map_.layers[l];
            for (std::size_t i = 0; i < layer.gids.size(); ++i) {
                if (auto p = gidProblem(layer.gids[i]))
                    return ctx_.fail(layerWheres_[l],
                                     "cell (col " + std::to_string(i % std::size_t(layer.width)) +
                                         ", row " + std::to_string(i / std::size_t(layer.width)) +
                                         "): " + *p);
            }
        }
        for (const auto& [gid, where] : objects_.tileGids)
            if (auto p = gidProblem(gid)) return ctx_.fail(where, *p);
        return std::nullopt;
    }

    const TmxContext& ctx_;
    TmxMap& map_;
    // Lives as long as the reader: it carries input to readObject (map height, layer offset) and
    // collects the skipped count and the tile gids with their descriptions across all groups.
    ObjectReadState objects_;
    std::vector<std::string> layerWheres_;
};

}  // namespace

// Takes a local id, not a gid, and does not check its range. With margin 1, spacing 2, 16 px tiles
// and 4 columns, id 6 is col 2, row 1, so x is 1 + 2 * 18 = 37 and y is 1 + 18 = 19. Zero columns
// would divide by zero, so col and row are then 0.
Rect TmxTileset::tileRect(int id) const {
    int col = columns > 0 ? id % columns : 0, row = columns > 0 ? id / columns : 0;
    return Rect(float(margin + col * (tileWidth + spacing)),
                float(margin + row * (tileHeight + spacing)), float(tileWidth), float(tileHeight));
}

// With duplicate names the first group in file order wins. The pointer refers into objectGroups
// and is invalid once that vector changes.
const TmxObjectGroup* TmxMap::objectGroup(const std::string& name) const {
    for (const auto& g : objectGroups)
        if (g.name == name) return &g;
    return nullptr;
}

const TmxTileset* TmxMap::tilesetForGid(uint32_t gid) const {
    uint32_t id = gid & kGidMask;
    if (id == 0) return nullptr;
    const TmxTileset* found = nullptr;
    // Takes the last tileset starting at or below the id, which is right only in ascending order.
    // With tilesets at 1 and 13, gid 12 finds the first and 13 the second. The tile count is not
    // considered, so an id past the end still returns a tileset.
    for (const auto& ts : tilesets)
        if (uint32_t(ts.firstGid) <= id) found = &ts;
    return found;
}

// Loads, parses and validates a map, returning either a complete one or a message. Nodes and ctx
// refer to xml, which therefore has to stay alive until readMap is done.
Result<TmxMap> readTmxMap(const std::string& tmxPath) {
    auto bytes = readAssetFile(tmxPath, kMaxTmxBytes);
    if (!bytes) return RM::failure(bytes.error());
    XmlSource xml;
    if (auto problem = xml.parse(std::move(bytes).value()))
        return RM::failure(tmxPath + ": " + *problem);
    pugi::xml_node root = xml.document().document_element();
    if (strcmp(root.name(), "map") != 0)
        return RM::failure(tmxPath + ": root element is <" + std::string(root.name()) +
                           ">, expected <map>");
    TmxContext ctx(tmxPath, xml);
    TmxMap map;
    // Messages from readMap already start with the path, since ctx.fail adds it, so it is not
    // prefixed again. On failure the partly filled map is dropped here.
    if (auto e = MapReader(ctx, map).readMap(root)) return RM::failure(*e);
    return RM::success(std::move(map));
}

}  // namespace engine::formats
