// Tiled TMX maps (orthogonal, finite): tilesets (embedded or external .tsx),
// tile layers with their raw gids, and object groups handed out as value maps in
// scene coordinates (y up, origin bottom-left). Everything is checked up front.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"

namespace engine::formats {

/// Flag bits of a gid; `gid & kGidMask` is the tile id. Bit 28 (hexagonal 120°) is always
/// cleared, even on orthogonal maps, because Tiled may leave it set.
constexpr uint32_t kGidFlipHorizontal = 0x80000000u;
constexpr uint32_t kGidFlipVertical = 0x40000000u;
constexpr uint32_t kGidFlipDiagonal = 0x20000000u;
constexpr uint32_t kGidRotateHex120 = 0x10000000u;
constexpr uint32_t kGidMask = 0x0FFFFFFFu;

struct TmxTileset {
    int firstGid = 1;
    std::string name;
    int tileWidth = 0, tileHeight = 0, spacing = 0, margin = 0, tileCount = 0, columns = 0;
    Vec2 tileOffset;        // drawing offset in px, y down as in the file
    std::string imagePath;  // asset-relative
    Size imageSize;         // the PNG's size

    /// Source rectangle of local tile `id` in the image (px, y down).
    Rect tileRect(int id) const;
};

struct TmxTileLayer {
    std::string name;
    int width = 0, height = 0;
    float opacity = 1;           // times the opacities of enclosing groups
    bool visible = true;         // false when the layer or an enclosing group is hidden
    Vec2 offset;                 // px, y down, enclosing groups' offsets included
    std::vector<uint32_t> gids;  // raw, with flag bits, row-major, top row first
};

/// Objects are ValueMaps with "name", "type", "id", "x", "y" (scene: rectangles and
/// ellipses give their lower-left corner (x, H - y - height); polylines, polygons, points
/// and tile objects give (x, H - y)), "width", "height", "rotation" (degrees clockwise, as
/// in the file), "polylinePoints" / "points" (ValueVector of {"x","y"} offsets, unchanged:
/// y down), "gid" for tile objects, and each custom property under its own name.
/// "name" is the object's class ("type") when its name is empty. Layer offsets are
/// already added. Templates, <text> notes and capsules are left out (see skippedObjects).
struct TmxObjectGroup {
    std::string name;
    ValueVector objects;  // file order
};

struct TmxMap {
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    std::vector<TmxTileset> tilesets;  // ascending firstGid
    std::vector<TmxTileLayer> layers;  // file order (bottom first), groups flattened
    std::vector<TmxObjectGroup> objectGroups;
    /// The objects left out because the game cannot use them, each described with its place.
    std::vector<std::string> skippedObjects;

    /// The first object group called exactly `name`, or null.
    const TmxObjectGroup* objectGroup(const std::string& name) const;
    /// The tileset that holds `gid` (flags ignored), or null for 0 or an unknown gid.
    const TmxTileset* tilesetForGid(uint32_t gid) const;
};

/// Reads and checks the map at asset-relative `tmxPath`. Failures are returned, not
/// logged: "levels/l1.tmx: <layer name="ground"> <data> (line 7): 11 tile ids, expected 12
/// (4x3)". A level's required groups (e.g. "Object") are the caller's check.
Result<TmxMap> readTmxMap(const std::string& tmxPath);

}  // namespace engine::formats
