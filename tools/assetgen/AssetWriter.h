// Writes the whole asset tree (pictures, sheets, interface files, tileset, sounds,
// font) in a fixed order, so every run produces the same bytes.
#pragma once

#include <string>

namespace assetgen {

class AssetWriter {
public:
    /// Regenerates everything under `resDir` (created if missing); false on any failure.
    static bool writeAll(const std::string& resDir);
    /// Writes review sheets (every frame, each animation strip) into `dir`.
    static bool writeContactSheets(const std::string& dir);
};

}  // namespace assetgen
