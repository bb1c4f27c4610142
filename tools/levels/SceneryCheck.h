// Does the drawn scenery lie on the bodies? Every pixel where the picture and the
// physics disagree must lie within 4 px of a body's surface, and every body surface
// that touches air must have a drawn edge within 4 px. The picture is what the tiles
// cover (their pictures' alpha), on every visible tile layer but the "Sky".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LevelMap.h"
#include "SceneryTiles.h"
#include "SolidMask.h"

namespace levels {

/// How far drawing and bodies may part, in px.
constexpr float kSceneryTolerance = 4;

/// One tile layer's gids (row-major, top row first), as in the map file.
using GidLayer = std::vector<uint32_t>;

class SceneryCheck {
public:
    SceneryCheck(const LevelMap& map, const SolidMask& solid, const SceneryTiles& tiles,
                 int firstGid)
        : map_(map), solid_(solid), tiles_(tiles), firstGid_(firstGid) {}

    /// The places where `layers` and the bodies part by more than the tolerance, one line
    /// each (at most a dozen, then a count); empty when they match.
    std::vector<std::string> problems(const std::vector<const GidLayer*>& layers) const;

    /// The map's own layers to check: every visible tile layer but "Sky".
    static std::vector<const GidLayer*> drawnLayers(const LevelMap& map);
    /// The first gid of the map's Scenery.tsx, or 0 when the map does not use it.
    static int sceneryFirstGid(const LevelMap& map);

private:
    /// The drawn solid pixels of the map, row by row from the bottom.
    std::vector<uint8_t> drawn(const std::vector<const GidLayer*>& layers,
                               std::vector<std::string>& out) const;

    const LevelMap& map_;
    const SolidMask& solid_;
    const SceneryTiles& tiles_;
    int firstGid_;
};

}  // namespace levels
