// Sprite sheets: an XML property list (formats 0 to 3) describing frames packed
// into one PNG atlas. The reader checks everything up front, including the PNG's
// real size, so a sheet that loads can be drawn without further checks.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/base/Types.h"

namespace engine::formats {

struct SheetFrame {
    std::string name;
    Rect atlasRect;        // x, y of the top-left corner in atlas px (y down); upright w, h
    bool rotated = false;  // stored turned 90° clockwise: occupies h x w px in the atlas
    Vec2 offset;           // trimmed centre minus untrimmed centre, y up
    Size sourceSize;       // untrimmed size
    std::vector<std::string> aliases;
};

struct Sheet {
    std::string texturePath;         // asset-relative
    Size atlasSize;                  // the PNG's size
    std::vector<SheetFrame> frames;  // file order
    bool premultipliedAlpha = false;
};

/// Reads an XML plist sheet (formats 0..3) at asset-relative `plistPath` and checks it
/// fully, including the PNG's real size (from its header; pixels are not decoded).
/// `texturePath` (asset-relative) overrides the texture named by the sheet when not empty.
/// Failures are returned, not logged: "sprites/ui.plist: frames["a.png"].frame: ...".
Result<Sheet> readPlistSheet(const std::string& plistPath, const std::string& texturePath = "");

}  // namespace engine::formats
