// SheetPacker: shelf packing (tallest first, names break ties) so the same frames
// always land in the same places.
#include "SheetPacker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

namespace assetgen {
namespace {

// Packs the frames of a set into one PNG with power-of-two sides and writes a property list that
// tells where each frame lies. The layout is worked out first, in top-left coordinates, and then
// used twice: flipped for pasting into the atlas and unchanged for the list. Positions are stored
// by the frame's index in the set, so the packing order and the name order of the list can differ
// freely.
struct Placed {
    int x = 0, y = 0;  // top-left, y down, as the sheet stores it
};

// The smallest power of two not below v: 300 gives 512, 256 stays 256, and 0 gives 1.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

bool SheetPacker::write(const FrameSet& set, const std::string& dir, const std::string& baseName) {
    const auto& frames = set.frames();
    // Indices are sorted instead of the frames, which keeps frames[i] and placed[i] in step.
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (frames[a].canvas.height() != frames[b].canvas.height())
            return frames[a].canvas.height() > frames[b].canvas.height();
        return frames[a].name < frames[b].name;
    });

    std::vector<Placed> placed(frames.size());
    int x = kPadding, y = kPadding, shelf = 0, usedW = 0;
    for (std::size_t i : order) {
        const Canvas& c = frames[i].canvas;
        // Starts a new shelf when the frame and its right-hand padding would pass the limit.
        // Frames come tallest first, so a shelf is as high as its first frame. A frame too wide
        // for an empty shelf is placed all the same; usedW then exceeds kMaxSide and the check
        // below rejects the set.
        if (x + c.width() + kPadding > kMaxSide) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        placed[i] = {x, y};
        x += c.width() + kPadding;
        usedW = std::max(usedW, x);
        shelf = std::max(shelf, c.height());
    }
    const int atlasW = nextPow2(usedW);
    const int atlasH = nextPow2(y + shelf + kPadding);
    // Tested after rounding up and before the atlas is created, so a set that does not fit writes
    // no file.
    if (atlasW > kMaxSide || atlasH > kMaxSide) {
        std::fprintf(stderr, "assetgen: %s does not fit in %dx%d\n", baseName.c_str(), kMaxSide,
                     kMaxSide);
        return false;
    }

    Canvas atlas(atlasW, atlasH);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Canvas& c = frames[i].canvas;
        // Turns the top-left position into the bottom-left one the canvas needs: in a 256 px
        // atlas, y 2 and height 30 give 224.
        atlas.blit(c, placed[i].x, atlasH - placed[i].y - c.height());
    }
    const std::string png = baseName + ".png";
    if (!atlas.savePng(dir + "/" + png)) {
        std::fprintf(stderr, "assetgen: cannot write %s/%s\n", dir.c_str(), png.c_str());
        return false;
    }

    // Frames in name order, as packers write them.
    std::vector<std::size_t> byName(frames.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byName.begin(), byName.end(),
              [&](std::size_t a, std::size_t b) { return frames[a].name < frames[b].name; });

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (std::size_t i : byName) {
        const Canvas& c = frames[i].canvas;
        const int w = c.width(), h = c.height();
        // Frames are neither trimmed nor rotated, so the offset is zero and the source size equals
        // the frame's. Names go in unescaped and must not contain XML special characters.
        out << "        <key>" << frames[i].name << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>{{" << placed[i].x << ","
            << placed[i].y << "},{" << w << "," << h << "}}</string>\n"
            << "            <key>offset</key>\n            <string>{0,0}</string>\n"
            << "            <key>rotated</key>\n            <false/>\n"
            << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << w << ","
            << h << "}}</string>\n"
            << "            <key>sourceSize</key>\n            <string>{" << w << "," << h
            << "}</string>\n        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>realTextureFileName</key>\n        <string>" << png << "</string>\n"
        << "        <key>size</key>\n        <string>{" << atlasW << "," << atlasH << "}</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << png << "</string>\n"
        << "    </dict>\n</dict>\n</plist>\n";

    std::ofstream file(dir + "/" + baseName + ".plist", std::ios::binary);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot write %s/%s.plist\n", dir.c_str(), baseName.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
