// A level map as the level tools see it: the TMX read by the engine's own reader (so
// the tools place every body exactly where the game does), its scenery bodies, and
// the screen it is shown on.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/formats/tmx/TmxMap.h"

namespace levels {

/// The design screen every level is shown on: the map's left 1136 x 640 px.
constexpr float kScreenWidth = 1136, kScreenHeight = 640;
/// The scenery grid: boards and polyline vertices lie on it, tiles fill its cells.
constexpr int kTile = 32;

/// A "board": a static box, in scene px (y up).
struct Board {
    int id = 0;
    engine::Rect rect;
    float rotation = 0;  // degrees in Tiled; the game ignores it
};

/// A "static_object" polyline: its scene vertices (origin + (px, -py)).
struct Chain {
    int id = 0;
    std::vector<engine::Vec2> points;
    float rotation = 0;
};

/// Any other object, by its name and its place.
struct Thing {
    int id = 0;
    std::string name;
    engine::Rect rect;  // x, y: lower-left corner, or the origin of a polyline / polygon
    float rotation = 0;
    int points = 0;  // polyline or polygon vertices, 0 for a box
};

struct LevelMap {
    std::string path;  // as given
    engine::formats::TmxMap tmx;
    std::vector<Board> boards;
    std::vector<Chain> chains;
    std::vector<Thing> things;  // everything but boards and static_object, in file order

    float widthPx() const { return float(tmx.width * tmx.tileWidth); }
    float heightPx() const { return float(tmx.height * tmx.tileHeight); }
    /// The first tile layer called `name`, or null.
    const engine::formats::TmxTileLayer* layer(const std::string& name) const;
};

/// Reads the map at `path` (a file path, not an asset name). The engine's asset root is
/// set to the map's folder for the read, as its tileset lies beside it.
engine::Result<LevelMap> readLevelMap(const std::string& path);

/// The kinds of object the game builds from a map: the names of `objecttypes.xml`.
/// Reads the file at `path`; empty when it cannot be read.
std::vector<std::string> readObjectTypeNames(const std::string& path);

}  // namespace levels
