// Pictures of the interface files: backgrounds, title art, buttons in three looks,
// level icons and locks, the HUD bar and the tips pages' illustrations. Each is
// stored under its asset-relative path.
#pragma once

#include <map>
#include <string>

#include "Canvas.h"

namespace assetgen {

using PictureMap = std::map<std::string, Canvas>;

class UiArt {
public:
    /// Adds every interface picture to `out`, keyed by asset-relative path.
    static void addAll(PictureMap& out);
};

}  // namespace assetgen
