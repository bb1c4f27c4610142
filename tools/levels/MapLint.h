// What a designer should hear about a map beyond its scenery: names the game does not
// know, rotations it ignores, mechanisms without their partner, panes without shards,
// and edges of the world that let objects fall off.
#pragma once

#include <string>
#include <vector>

#include "LevelMap.h"
#include "SolidMask.h"

namespace levels {

struct LintReport {
    std::vector<std::string> errors;    // the level cannot work this way
    std::vector<std::string> warnings;  // probably not what the designer meant
};

/// Lints `map`; `knownNames` are the object kinds of objecttypes.xml; `openEdges` is the
/// map's "openEdges" property ("left", "right" or "both": edges the level means to leave open).
LintReport lintMap(const LevelMap& map, const SolidMask& solid,
                   const std::vector<std::string>& knownNames, const std::string& openEdges);

/// The height up to which the world's left and right edges must be closed, in px.
constexpr float kEdgeWallHeight = 480;

}  // namespace levels
