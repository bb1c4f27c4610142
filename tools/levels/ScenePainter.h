// Paints a level's two generated tile layers from its bodies: "Sky" (the gradient,
// and a dark wall inside closed rooms) and "Scenery" (ground, stone blocks, planks and
// hills with their slopes). Boards must lie on the 32 px grid; polylines run between
// grid points, flat, upright or at 45°, 1:2 or 2:1 — the slopes the tileset has.
#pragma once

#include <string>
#include <vector>

#include "LevelMap.h"
#include "SceneryCheck.h"
#include "SceneryTiles.h"
#include "SolidMask.h"

namespace levels {

struct PaintedLayers {
    GidLayer sky, scenery;
};

class ScenePainter {
public:
    ScenePainter(const LevelMap& map, const SolidMask& solid, const SceneryTiles& tiles,
                 int firstGid)
        : map_(map), solid_(solid), tiles_(tiles), firstGid_(firstGid) {}

    /// Bodies the tileset cannot draw (off the grid, a slope it has no tile for), one
    /// line each naming the object; empty when every body can be drawn.
    std::vector<std::string> undrawable() const;
    /// The two layers; a tile the tileset lacks is reported in `problems`.
    PaintedLayers paint(std::vector<std::string>& problems) const;

private:
    uint32_t gid(const std::string& name, std::vector<std::string>& problems) const;
    uint32_t sceneryTile(int col, int row, std::vector<std::string>& problems) const;
    /// The share of air along the edge of cell (col, row) that faces (dx, dy).
    float airAlong(int col, int row, int dx, int dy) const;
    bool visible(int x) const { return float(x) < kScreenWidth; }

    const LevelMap& map_;
    const SolidMask& solid_;
    const SceneryTiles& tiles_;
    int firstGid_;
};

}  // namespace levels
