// The level tool's work on one map: repaint its generated layers in memory from the
// bodies, hold the result against the bodies (4 px), and lint it. The map file is the
// source of truth; only the layers "Sky" and "Scenery" are ever rewritten.
#pragma once

#include <string>
#include <vector>

namespace levels {

struct MapExamination {
    std::vector<std::string> errors;    // the map cannot be painted or played as it is
    std::vector<std::string> warnings;  // worth a look
    std::string original, painted;      // the file's text, and with its layers repainted

    bool upToDate() const { return original == painted; }
};

class LevelTool {
public:
    /// `objectTypesPath`: the objecttypes.xml naming the objects the game builds.
    explicit LevelTool(std::string objectTypesPath) : objectTypes_(std::move(objectTypesPath)) {}

    /// Examines the map at `path` (Scenery.tsx and Scenery.png lie beside it).
    MapExamination examine(const std::string& path) const;
    /// The text of a new level map before painting: ground, the world's edge walls and
    /// one orange, empty "Sky", "Scenery" and "Decoration" layers.
    static std::string blankMap();

private:
    std::string objectTypes_;
};

}  // namespace levels
