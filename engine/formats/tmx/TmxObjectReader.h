// Header used only inside engine/formats/tmx: one <object>, checked and turned
// into the ValueMap the game reads (scene coordinates, y up; see TmxMap.h).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/formats/tmx/TmxContext.h"

namespace engine::formats {

struct ObjectReadState {
    float mapHeightPx = 0;  // H: map height in px
    Vec2 layerOffset;       // summed offsets of the object group and its enclosing groups
    std::set<int> ids;      // ids seen so far in the map
    /// Tile objects' gids with their descriptions, checked once all tilesets are known.
    std::vector<std::pair<uint32_t, std::string>> tileGids;
    /// Objects the game cannot use (templates, <text> notes, capsules), each described.
    std::vector<std::string> skipped;
};

/// Reads `node`, an <object> of a group described by `groupWhere`. An object the game
/// cannot use gives an empty map and a line in `state.skipped`, not a failure.
Result<ValueMap> readObject(const TmxContext& ctx, const pugi::xml_node& node,
                            const std::string& groupWhere, ObjectReadState& state);

}  // namespace engine::formats
