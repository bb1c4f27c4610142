// Packs the frames of one FrameSet into an atlas and writes the plist sheet
// (XML property list, metadata format 2, untrimmed and unrotated frames).
#pragma once

#include <string>

#include "FrameSet.h"

namespace assetgen {

class SheetPacker {
public:
    static constexpr int kMaxSide = 2048;
    static constexpr int kPadding = 2;

    /// Packs `frames` and writes `<dir>/<baseName>.plist` and `.png`; false (with a message
    /// on stderr) when they do not fit in kMaxSide x kMaxSide or cannot be written.
    static bool write(const FrameSet& frames, const std::string& dir, const std::string& baseName);
};

}  // namespace assetgen
