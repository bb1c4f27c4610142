// The levels' scenery tileset: 85 tiles of 32 x 32 px in "Scenery.png" with the
// external Tiled tileset "Scenery.tsx" (each tile named by a "name" property). The
// level tool picks tiles by these names; the slope tiles match the slopes it draws.
#pragma once

#include <string>

namespace assetgen {

class SceneryArt {
public:
    static constexpr int kTile = 32;
    static constexpr int kColumns = 8;
    static constexpr int kCount = 85;

    /// Writes Scenery.png and Scenery.tsx into `dir`; false when a file cannot be written.
    static bool write(const std::string& dir);
    /// What tile `id` shows (also written into the tileset and docs/assets.md).
    static std::string tileName(int id);
};

}  // namespace assetgen
