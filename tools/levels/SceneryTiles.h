// The scenery tileset as the tools use it: each tile's name (from Scenery.tsx) and
// which of its pixels the picture covers (from Scenery.png). Tiles are chosen by name,
// and a tile's covered pixels are what the scenery check holds against the bodies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace levels {

class SceneryTiles {
public:
    /// Reads the tileset at `tsxPath` and the picture it names.
    static engine::Result<SceneryTiles> load(const std::string& tsxPath);

    int count() const { return int(names_.size()); }
    int tileSize() const { return tile_; }
    /// The local id of the tile called `name`, or -1.
    int idOf(const std::string& name) const;
    const std::string& nameOf(int id) const { return names_[std::size_t(id)]; }
    /// True when the picture covers tile-local pixel (u, v), v counted up from the
    /// tile's bottom row (alpha of at least one half).
    bool covers(int id, int u, int v) const {
        return cover_[std::size_t(id) * std::size_t(tile_ * tile_) + std::size_t(v * tile_ + u)];
    }
    /// True for tiles that show something solid: not the sky, not a decoration or
    /// background (their names say so).
    bool solid(int id) const;

private:
    int tile_ = 0;
    std::vector<std::string> names_;
    std::vector<uint8_t> cover_;  // per tile, row by row from the bottom
};

}  // namespace levels
