// Contact sheets for looking at the art: every frame of a set in a labelled grid,
// and animation strips (a run of frames side by side).
#pragma once

#include <string>
#include <vector>

#include "FrameSet.h"

namespace assetgen {

class ContactSheet {
public:
    /// All frames of `set` in a grid, each over a light checkerboard, named underneath.
    static bool writeGrid(const FrameSet& set, const std::string& path, double zoom = 1.0);
    /// The frames called `names` (those that exist in `set`) in one row, enlarged by `zoom`.
    static bool writeStrip(const FrameSet& set, const std::vector<std::string>& names,
                           const std::string& path, double zoom = 2.0);
};

}  // namespace assetgen
