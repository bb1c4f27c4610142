// The contact sheet of the levels at their start: one screenshot each, shrunk to a
// quarter, four to a row, labelled, with an empty frame for a level not made yet.
#pragma once

#include <string>
#include <vector>

namespace levels {

struct LevelShot {
    int level = 0;
    std::string png;  // the screenshot, or "" when the level has no map yet
};

/// Writes the sheet of `shots` as a PNG to `path`; false when it cannot.
bool writeLevelSheet(const std::vector<LevelShot>& shots, const std::string& path);

}  // namespace levels
