// Header used only inside engine/formats/tmx: one <tileset> of a map, embedded or
// in an external .tsx file, with its image checked against the real PNG.
#pragma once

#include "engine/base/Result.h"
#include "engine/formats/tmx/TmxContext.h"
#include "engine/formats/tmx/TmxMap.h"

namespace engine::formats {

/// Reads the map's `<tileset>` element `node` (its firstgid and, if `source` is set, the
/// TSX it names). Ordering against other tilesets is the caller's check.
Result<TmxTileset> readTileset(const TmxContext& map, const pugi::xml_node& node);

}  // namespace engine::formats
