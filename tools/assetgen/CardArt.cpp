// CardArt: each idea's picture is a little stage (sky, ground) with the level's frames
// laid on it, scaled and turned, and a few marks of our own: motion lines, arrows, a
// tick or a cross.
#include "CardArt.h"

#include <cmath>
#include <string>

#include "ArtUtil.h"

namespace assetgen {
namespace {

// Composes the card pictures from frames of the level's sheets and files them in the picture map
// under their output paths. CardArt::addAll wraps the sheets in a lookup and calls one function
// per card; each starts from stage(), places frames with put() and adds marks drawn as paths.
// Positions are in y-up canvas units, and drawing order is depth, since later pieces cover earlier
// ones. A frame name that no sheet holds is silently left out of the picture, so a renamed frame
// shows up only as a gap in a card.
const Color kWhite = Color::hex(0xffffff);
const Color kRain = Color::hex(0x3fb6ff);
const Color kBeam = Color::hex(0xff3b3b);

// Holds a reference, so the vector must outlive it, and the pointer from `get` is borrowed from
// that vector. The sheets are searched in order and the first match wins; no match gives null,
// which put() checks.
struct Sheets {
    const std::vector<FrameSet>& sets;
    const Canvas* get(const std::string& name) const {
        for (const FrameSet& s : sets)
            if (const Canvas* c = s.find(name)) return c;
        return nullptr;
    }
};

// Lays frame `name` centred on (x, y) (y up), scaled by `scale` (mirrored left to right
// when negative), turned `deg` clockwise.
void put(Canvas& c, const Sheets& sheets, const std::string& name, double x, double y,
         double scale = 1, double deg = 0, double alpha = 1) {
    const Canvas* src = sheets.get(name);
    if (!src) return;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // From here y is counted from the top, as in the source surface, which is why the next line
    // flips it: on a canvas 200 high, y 50 becomes 150. It is also why a positive angle turns
    // clockwise.
    cairo_identity_matrix(cr);
    cairo_translate(cr, x, c.height() - y);
    cairo_rotate(cr, rad(deg));
    // Only x takes the sign, so -0.8 mirrors the frame yet keeps it upright. The scale must not be
    // 0, as Cairo cannot draw through a matrix that has no inverse.
    cairo_scale(cr, scale, std::fabs(scale));
    // Shifting by half the size puts the frame's centre on the origin, so the turn, the scaling
    // and the mirroring all happen about (x, y).
    cairo_set_source_surface(cr, src->surface(), -src->width() / 2.0, -src->height() / 2.0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

Canvas stage(bool ground = true) {
    Canvas c(CardArt::kWidth, CardArt::kHeight);
    c.roundRect(2, 2, CardArt::kWidth - 4, CardArt::kHeight - 4, 14);
    // The last argument keeps the path, so the stroke after it outlines the same rounded
    // rectangle.
    c.fillLinear({0, double(CardArt::kHeight)}, {0, 0},
                 {{0, Color::hex(0x8fd0ff)}, {1, Color::hex(0xe3f6ff)}}, true);
    c.stroke(kInk, 3);
    if (ground) {
        // The ground fills y 4 to 26, starting just inside the frame's stroke, which reaches 3.5.
        // Things that stand on the ground are placed with 26 in mind.
        c.rect(4, 4, CardArt::kWidth - 8, 22);
        c.fill(Color::hex(0x6cc244));
        c.line(4, 26, CardArt::kWidth - 4, 26, kInk, 2.5);
    }
    return c;
}

void drop(Canvas& c, double x, double y) {
    c.line(x, y, x - 2, y - 12, kRain, 4);
}

void arrow(Canvas& c, double x0, double y0, double x1, double y1, const Color& col) {
    c.setRoundCaps();
    // The dark line lies under a coloured one half as wide, which leaves a rim of 1.75 on each
    // side.
    c.line(x0, y0, x1, y1, kInk, 7);
    c.line(x0, y0, x1, y1, col, 3.5);
    // The head's tip is 3 beyond the end point and its two back corners lie 9 from the end, 0.6
    // radians to either side of the shaft. For an arrow going right to (270, 66) that is a tip at
    // x 273 and corners near (262.6, 71.1) and (262.6, 60.9).
    const double a = std::atan2(y1 - y0, x1 - x0), h = 9;
    c.poly({{x1 + std::cos(a) * 3, y1 + std::sin(a) * 3},
            {x1 - std::cos(a - 0.6) * h, y1 - std::sin(a - 0.6) * h},
            {x1 - std::cos(a + 0.6) * h, y1 - std::sin(a + 0.6) * h}});
    c.fillInk(col, 2);
}

void tick(Canvas& c, double x, double y) {
    c.circle(x, y, 13);
    c.fillInk(Color::hex(0x40c057), 2.5);
    c.setRoundCaps();
    // Left open, since a closed path would add a third side to the tick.
    c.poly({{x - 6, y}, {x - 1.5, y - 5}, {x + 7, y + 5}}, false);
    c.stroke(kWhite, 3.4);
}

void cross(Canvas& c, double x, double y) {
    c.circle(x, y, 13);
    c.fillInk(Color::hex(0xfa5252), 2.5);
    c.setRoundCaps();
    c.line(x - 5, y - 5, x + 5, y + 5, kWhite, 3.4);
    c.line(x - 5, y + 5, x + 5, y - 5, kWhite, 3.4);
}

void beam(Canvas& c, double x0, double y0, double x1, double y1) {
    c.setRoundCaps();
    // Widest and faintest first: the glow, then the beam, then the pale core. In the reverse order
    // the wider strokes would cover the core.
    c.line(x0, y0, x1, y1, kBeam.withAlpha(0.35), 10);
    c.line(x0, y0, x1, y1, kBeam, 4);
    c.line(x0, y0, x1, y1, Color::hex(0xffe0e0), 1.5);
}

// The red dashed ring a killing blast reaches.
void dangerRing(Canvas& c, double x, double y, double r) {
    c.circle(x, y, r);
    c.fill(Color::hex(0xff3b3b, 0.16));
    // Twelve dashes of 12 degrees, one every 30 degrees: 0 to 12, 30 to 42, and so on to 330 to
    // 342. Each needs a new path, or Cairo would join an arc to the point before it with a
    // straight line.
    for (int i = 0; i < 24; i += 2) {
        c.newPath();
        c.arc(x, y, r, i * 15, i * 15 + 12);
        c.stroke(Color::hex(0xe03131), 3);
    }
}

Canvas laser(const Sheets& s) {
    Canvas c = stage();
    // Mirrored by the negative scale because this beam leaves to the right; in roof() the beam
    // goes left and the frame is used unmirrored.
    put(c, s, "laserMachine1.png", 50, 90, -0.8, 0);
    beam(c, 84, 97, 205, 97);
    put(c, s, "spark3.png", 205, 97, 0.8);
    put(c, s, "orange36.png", 232, 80, 0.7);
    for (int i = 0; i < 3; ++i)
        c.line(246 + i * 9, 112 + i * 3, 256 + i * 10, 124 + i * 4, kBeam, 3);
    return c;
}

Canvas roof(const Sheets& s) {
    Canvas c = stage();
    put(c, s, "laserMachine1.png", 266, 92, 0.7, 0);
    beam(c, 230, 98, 20, 98);
    put(c, s, "orange1.png", 120, 56, 0.6);
    for (double x : {70.0, 112.0, 160.0, 200.0}) {
        drop(c, x, 138);
        // The splash is moved 2 to the left to match the slant of drop(), and at y 104 it sits
        // just above the beam at 98.
        put(c, s, "bullet4.png", x - 2, 104, 0.8);
    }
    tick(c, 170, 58);
    return c;
}

Canvas mirror(const Sheets& s) {
    Canvas c = stage();
    put(c, s, "laserMachine1.png", 44, 112, -0.7, 0);
    beam(c, 74, 119, 200, 119);
    // The glass, the end of the first beam and the start of the second share the point (200, 119),
    // so they must be moved together for the beam to look reflected.
    put(c, s, "glass.png", 200, 119, 0.55, -45);
    beam(c, 200, 119, 200, 40);
    put(c, s, "spark3.png", 200, 38, 0.7);
    put(c, s, "object_1_1.png", 258, 56, 0.5);
    return c;
}

Canvas glass(const Sheets& s) {
    Canvas c = stage();
    // Two cases side by side, around x 80 and x 220, with the glass laid flat by a quarter turn: a
    // tick over the one that holds and a cross over the one that does not.
    put(c, s, "glass4.png", 80, 56, 0.55, 90);
    put(c, s, "object_4_1.png", 80, 92, 0.6);
    tick(c, 80, 130);
    put(c, s, "glass.png", 220, 56, 0.55, 90);
    put(c, s, "bigIronBall.png", 220, 96, 0.55);
    cross(c, 220, 134);
    return c;
}

Canvas bomb(const Sheets& s) {
    Canvas c = stage();
    put(c, s, "bomb.png", 70, 116, 0.8);
    arrow(c, 70, 92, 70, 52, kWhite);
    put(c, s, "bomb3.png", 150, 47, 0.8);
    put(c, s, "bomb8.png", 240, 66, 0.55);
    arrow(c, 180, 50, 196, 50, kWhite);
    return c;
}

Canvas stillBomb(const Sheets& s) {
    Canvas c = stage();
    put(c, s, "bomb.png", 80, 47, 0.8);
    tick(c, 80, 86);
    for (double x : {196.0, 214.0}) drop(c, x, 126);
    put(c, s, "bomb3.png", 210, 47, 0.8);
    put(c, s, "bullet3.png", 206, 86, 0.8);
    return c;
}

Canvas cracker(const Sheets& s) {
    Canvas c = stage();
    put(c, s, "fireCracker.png", 150, 58, 0.8);
    drop(c, 152, 132);
    put(c, s, "bullet3.png", 150, 108, 0.8);
    // Three things reach the cracker at x 150: the drop from above, this beam from the left, and
    // the blast from the right through the arrow.
    beam(c, 20, 66, 128, 66);
    put(c, s, "bomb8.png", 250, 70, 0.45);
    arrow(c, 222, 66, 176, 62, kWhite);
    return c;
}

Canvas blast(const Sheets& s) {
    Canvas c = stage();
    // With radius 62 the ring spans x 88 to 212, and the arrow that pushes the block starts at
    // that right edge. A new radius needs a new arrow start.
    dangerRing(c, 150, 66, 62);
    put(c, s, "bomb8.png", 150, 66, 0.5);
    put(c, s, "object_1_1.png", 250, 48, 0.5);
    arrow(c, 212, 70, 240, 84, kWhite);
    put(c, s, "orange36.png", 64, 60, 0.55);
    cross(c, 40, 110);
    return c;
}

Canvas dryer(const Sheets& s) {
    Canvas c = stage();
    put(c, s, "hairDryer1.png", 120, 52, 0.7);
    // The wind climbs to the right, from (108, 84) through (122, 100) to (136, 116), and the
    // orange is drawn afterwards so that it stays in front.
    for (int i = 0; i < 3; ++i) put(c, s, "wind.png", 108 + i * 14, 84 + i * 16, 0.6, 0, 0.8);
    put(c, s, "orange1.png", 126, 124, 0.45);
    arrow(c, 176, 96, 176, 130, kWhite);
    return c;
}

Canvas bed(const Sheets& s) {
    Canvas c = stage();
    put(c, s, "bouncingBed3.png", 150, 46, 0.75);
    put(c, s, "object_1_1.png", 150, 118, 0.45);
    arrow(c, 120, 78, 120, 126, kWhite);
    arrow(c, 182, 126, 182, 78, kWhite);
    return c;
}

Canvas board(const Sheets& s) {
    Canvas c = stage();
    // put() turns clockwise, so -18 lifts the board's right end. The arc below, from 200 to 250
    // degrees, marks the matching downward swing on the left.
    put(c, s, "object_9_1.png", 150, 80, 0.85, -18);
    put(c, s, "nail.png", 150, 80, 1.1);
    put(c, s, "object_4_1.png", 232, 124, 0.5);
    c.newPath();
    c.arc(150, 80, 58, 200, 250);
    c.stroke(kWhite, 4);
    return c;
}

Canvas car(const Sheets& s) {
    Canvas c = stage();
    put(c, s, "carBody.png", 150, 66, 0.75);
    // The wheels come after the body to lie in front of it, 36 to either side of its centre.
    put(c, s, "wheel.png", 114, 38, 0.75);
    put(c, s, "wheel.png", 186, 38, 0.75);
    put(c, s, "bomb8.png", 52, 72, 0.4);
    arrow(c, 214, 66, 270, 66, kWhite);
    return c;
}

Canvas hat(const Sheets& s) {
    Canvas c = stage();
    put(c, s, "orange1.png", 150, 62, 0.7);
    put(c, s, "hate1.png", 150, 98, 0.6);
    for (int i = 0; i < 3; ++i) {
        // The middle splash starts 6 lower, at 126 against 132, and the three lines lean by -8, 0
        // and 8, so they fan outwards from the hat.
        const double x = 124 + i * 26, y = 132 - (i % 2) * 6;
        c.line(x, y, x + (i - 1) * 8, y + 10, kRain, 3.5);
    }
    return c;
}

// The panel a card sits on: light, framed, as the tips' panel.
Canvas cardPanel() {
    Canvas c(340, 240);
    // The shadow is drawn first and its bottom edge is 6 lower than the panel's, so only a strip
    // below the panel stays visible.
    c.roundRect(4, 2, 332, 232, 24);
    c.fill(kInk.withAlpha(0.4));
    c.roundRect(4, 8, 332, 228, 24);
    c.fillLinear({0, 240}, {0, 0}, {{0, Color::hex(0xfff8e8)}, {1, Color::hex(0xffe7bd)}}, true);
    c.stroke(kInk, 4);
    return c;
}

}  // namespace

void CardArt::addAll(PictureMap& out, const std::vector<FrameSet>& sets) {
    const Sheets s{sets};
    // The keys are relative to the resource directory, which AssetWriter::writeAll puts in front
    // when saving. A new card needs its own line here, or its picture is never made.
    const std::string dir = "Game/GameScene/Cards/";
    out.emplace(dir + "Card.png", cardPanel());
    out.emplace(dir + "hat.png", hat(s));
    out.emplace(dir + "laser.png", laser(s));
    out.emplace(dir + "cracker.png", cracker(s));
    out.emplace(dir + "blast.png", blast(s));
    out.emplace(dir + "dryer.png", dryer(s));
    out.emplace(dir + "bomb.png", bomb(s));
    out.emplace(dir + "roof.png", roof(s));
    out.emplace(dir + "bed.png", bed(s));
    out.emplace(dir + "glass.png", glass(s));
    out.emplace(dir + "mirror.png", mirror(s));
    out.emplace(dir + "board.png", board(s));
    out.emplace(dir + "stillBomb.png", stillBomb(s));
    out.emplace(dir + "car.png", car(s));
}

}  // namespace assetgen
