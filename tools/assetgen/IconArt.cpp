// IconArt: one 256-unit drawing scaled to each icon size: a rounded tile of
// stormy sky, the rain cloud at the top, three drops on their way down, and the
// orange below looking up at them.
#include "IconArt.h"

#include <cstdio>
#include <filesystem>

#include "HazardArt.h"
#include "OrangeArt.h"

namespace assetgen {
namespace {

// Draws the icon in a fixed 256-unit square whose y axis points up; a single scale in draw fits it
// to the pixel size. draw paints back to front: sky, orange, drops, cloud, then the outline, and
// the helpers that move the transform restore it before returning. writeAll repeats this for each
// size and saves a PNG.
constexpr double kUnits = 256;
constexpr double kInset = 10, kCorner = 46;

void tilePath(Canvas& c) {
    c.roundRect(kInset, kInset, kUnits - 2 * kInset, kUnits - 2 * kInset, kCorner);
}

void drawSky(Canvas& c) {
    tilePath(c);
    c.fillLinear(
        {0, kUnits}, {0, 0},
        {{0, Color::hex(0x35406b)}, {0.55, Color::hex(0x6d7fb0)}, {1, Color::hex(0xf2c46d)}});
}

void drawDrops(Canvas& c) {
    const Pt drops[] = {{56, 112}, {200, 98}, {178, 140}};
    for (const Pt& d : drops) {
        c.save();
        c.translate(d.x, d.y);
        c.scale(1.7, 1.7);
        // The drop picture is 24 units wide, so the shift by -12 puts its middle, not its corner,
        // on the listed point.
        c.translate(-12, -12);
        HazardArt::drawBulletPicture(c, 1);
        c.restore();
    }
}

void drawOrange(Canvas& c) {
    OrangeLook look;
    look.eyes = Eyes::Open;
    look.eyeOpen = 1.15;
    look.lookX = 0.1;
    look.lookY = 1;
    look.brows = Brows::Worried;
    look.mouth = Mouth::Oh;
    look.sweat = true;
    look.sweatDrop = 0.3;
    look.leaf = -12;
    c.save();
    const double s = 1.42;
    // The anchor is multiplied by s before it is subtracted, so the body centre lands on (128,
    // 66).
    c.translate(kUnits / 2 - OrangeArt::kAnchorX * s, 66 - OrangeArt::kAnchorY * s);
    c.scale(s, s);
    OrangeArt::draw(c, look);
    c.restore();
}

void drawCloud(Canvas& c) {
    c.save();
    const double s = 0.8;
    c.translate(kUnits / 2 - 130 * s, 142);
    c.scale(s, s);
    HazardArt::drawCloudPicture(c, 0.1, 0.35, true);
    c.restore();
}

}  // namespace

Canvas IconArt::draw(int size) {
    Canvas c(size, size);
    c.save();
    // kUnits is a double, so 48 pixels give 0.1875 and not an integer 0.
    c.scale(size / kUnits, size / kUnits);
    drawSky(c);
    c.save();
    tilePath(c);
    c.clip();
    drawOrange(c);
    drawDrops(c);
    drawCloud(c);
    c.restore();
    // Stroked after the clip is lifted, since the clip would cut off the outer half of the 5-unit
    // line.
    tilePath(c);
    c.stroke(kInk, 5);
    c.restore();
    return c;
}

bool IconArt::writeAll(const std::string& dir) {
    bool ok = true;
    for (int size : kSizes) {
        const std::string sub = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(dir) / "hicolor" / sub / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string file = (folder / (std::string(kAppId) + ".png")).string();
        // A size that fails is reported and the remaining ones are still tried.
        if (ec || !draw(size).savePng(file)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace assetgen
