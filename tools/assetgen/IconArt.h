// The game's desktop icon: the orange looking up at the storm cloud, drawn as
// vectors at each size the desktop asks for (not scaled down from one picture).
#pragma once

#include <string>

#include "Canvas.h"

namespace assetgen {

class IconArt {
public:
    /// The application id the desktop file, the icon and the metainfo are named after.
    static constexpr const char* kAppId = "com.citrusstorm.CitrusStorm";
    /// The sizes written, in pixels.
    static constexpr int kSizes[] = {48, 128, 256, 512};

    /// The icon at `size` x `size` pixels.
    static Canvas draw(int size);
    /// Writes DIR/hicolor/NxN/apps/<kAppId>.png for every size; false on any failure.
    static bool writeAll(const std::string& dir);
};

}  // namespace assetgen
