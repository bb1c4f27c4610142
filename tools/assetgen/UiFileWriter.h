// Writes an interface file in our XML ".csb" format, and draws a preview of it
// from the pictures it names (for the contact sheets).
#pragma once

#include <string>

#include "UiArt.h"
#include "UiNode.h"

namespace assetgen {

class UiFileWriter {
public:
    /// The file's XML text.
    static std::string toXml(const UiFileDef& file);
    /// A 1136 x 640 picture of the file's first frame; `showAll` also draws hidden nodes.
    static Canvas preview(const UiFileDef& file, const PictureMap& pictures, bool showAll);
    /// Draws the file's first frame over what `canvas` already shows.
    static void drawInto(Canvas& canvas, const UiFileDef& file, const PictureMap& pictures,
                         bool showAll);
};

}  // namespace assetgen
