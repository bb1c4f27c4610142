// SceneryArt: tiles that repeat seamlessly in both directions where they are fills,
// and decorations on transparent ground for a layer above the fills.
#include "SceneryArt.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "ArtUtil.h"
#include "Canvas.h"

namespace assetgen {
namespace {

// Draws the scenery tiles on small canvases, pastes them into one grid and saves it as a PNG
// beside an XML tileset that names each tile. write() runs through the ids and hands each to
// drawTile, which uses formulas for the sky, cloud and hill slope ranges and a switch for the
// rest. The id alone links kNames, kSlopes, drawTile and the cell in the sheet, so these have to
// change together. Tile coordinates run from 0 to T with y up, so T is the top edge.
constexpr double T = SceneryArt::kTile;

const Color kSkyTop = Color::hex(0x4fb0ee);
const Color kSkyLow = Color::hex(0xdaf3ff);
const Color kDirt = Color::hex(0x9a6238);
const Color kGrass = Color::hex(0x6cc244);
const Color kBrick = Color::hex(0xc4553f);
const Color kMortar = Color::hex(0xe9d6c0);
const Color kWood = Color::hex(0xd4924e);
const Color kStone = Color::hex(0xa3acb8);
const Color kMetal = Color::hex(0x8d99ab);
const Color kHill = Color::hex(0x8fd16a);
const Color kWater = Color::hex(0x3fa9f5);

// Indexed by tile id. The text goes unescaped into an XML attribute, so a name must not hold a
// double quote, an ampersand or a less-than sign. A list shorter than kCount still compiles but
// ends in null pointers, which tileName cannot turn into strings.
const char* const kNames[SceneryArt::kCount] = {"sky, map row 0 (top)",
                                                "sky, map row 1",
                                                "sky, map row 2",
                                                "sky, map row 3",
                                                "sky, map row 4",
                                                "sky, map row 5",
                                                "sky, map row 6",
                                                "sky, map row 7",
                                                "sky, map row 8",
                                                "sky, map row 9",
                                                "sky, map row 10",
                                                "sky, map row 11",
                                                "sky, map row 12",
                                                "sky, map row 13",
                                                "sky, map row 14",
                                                "sky, map row 15",
                                                "sky, map row 16",
                                                "sky, map row 17",
                                                "sky, map row 18",
                                                "sky, map row 19 (bottom)",
                                                "cloud, top left (decoration)",
                                                "cloud, top right (decoration)",
                                                "cloud, bottom left (decoration)",
                                                "cloud, bottom right (decoration)",
                                                "grass top",
                                                "grass top, left end",
                                                "grass top, right end",
                                                "dirt",
                                                "dirt with pebbles",
                                                "deep dirt",
                                                "grass tuft (decoration)",
                                                "flowers (decoration)",
                                                "brick wall",
                                                "brick wall, top edge",
                                                "brick wall, left edge",
                                                "brick wall, right edge",
                                                "dark brick (background)",
                                                "dark brick, top edge (background)",
                                                "brick wall with window",
                                                "cracked brick wall",
                                                "wooden board",
                                                "wooden board, left end",
                                                "wooden board, right end",
                                                "wooden post",
                                                "wooden wall (background)",
                                                "wooden crate",
                                                "wooden beam with bolts",
                                                "picket fence (decoration)",
                                                "stone block",
                                                "stone, top edge",
                                                "cobblestones",
                                                "dark stone (background)",
                                                "metal plate",
                                                "metal plate with rivets",
                                                "hazard stripes",
                                                "stone pillar",
                                                "hill, left slope (decoration)",
                                                "hill, top (decoration)",
                                                "hill, right slope (decoration)",
                                                "hill fill",
                                                "bush (decoration)",
                                                "rock (decoration)",
                                                "water surface",
                                                "water",
                                                "hill, grass top",
                                                "hill floor, 45° rising",
                                                "hill floor, 45° falling",
                                                "hill floor, 1:2 rising, low half",
                                                "hill floor, 1:2 rising, high half",
                                                "hill floor, 1:2 falling, high half",
                                                "hill floor, 1:2 falling, low half",
                                                "hill floor, 2:1 rising, lower tile",
                                                "hill floor, 2:1 rising, upper tile",
                                                "hill floor, 2:1 falling, upper tile",
                                                "hill floor, 2:1 falling, lower tile",
                                                "hill ceiling, 45° rising",
                                                "hill ceiling, 45° falling",
                                                "hill ceiling, 1:2 rising, low half",
                                                "hill ceiling, 1:2 rising, high half",
                                                "hill ceiling, 1:2 falling, high half",
                                                "hill ceiling, 1:2 falling, low half",
                                                "hill ceiling, 2:1 rising, lower tile",
                                                "hill ceiling, 2:1 rising, upper tile",
                                                "hill ceiling, 2:1 falling, upper tile",
                                                "hill ceiling, 2:1 falling, lower tile"};

// The slope tiles' surface lines, in tile order from 65: the line's height at the tile's
// left and right edges (y up, may lie outside the tile). Floors are solid below their
// line, ceilings (the next ten) above it.
struct SlopeLine {
    double left, right;
};
// The 2:1 slopes span two tiles, so their line leaves the tile half way: {0, 2 * T} meets the top
// edge at x 16, and {-T, T} in the tile above starts from the bottom edge at x 16, which joins the
// two.
constexpr SlopeLine kSlopes[10] = {{0, T},     {T, 0},     {0, T / 2}, {T / 2, T}, {T, T / 2},
                                   {T / 2, 0}, {0, 2 * T}, {-T, T},    {T, -T},    {2 * T, 0}};
// First of twenty slope ids, 65 to 84. The id just before it is the flat hill floor, so drawTile
// depends on that neighbour too.
constexpr int kFirstSlope = 65;

// Scatters n flat dots of radius r0 to r1 between heights y0 and y1. Centres stay r + 3 away from
// the sides while a dot reaches 1.3 r sideways, so even r 3.5 ends 1.95 px inside the tile and no
// dot is cut at a seam.
void specks(Canvas& c, int seed, const Color& col, int n, double r0, double r1, double y0 = 3,
            double y1 = T - 3) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        double r = rng.range(r0, r1);
        c.ellipse(rng.range(3 + r, T - 3 - r), rng.range(y0 + r, y1 - r), r * 1.3, r);
        c.fill(col);
    }
}

// ends is -1 for a left end, 1 for a right end, 0 for a middle piece. The corner is cut after
// dirt, grass and ink are painted, because it has to remove all three.
void grassTop(Canvas& c, int ends) {
    c.rect(0, 0, T, T);
    c.fill(kDirt);
    specks(c, 3, kDirt.shade(-0.2), 4, 1, 2, 2, 18);
    c.newPath();
    c.moveTo(0, T);
    c.lineTo(0, 20);
    // Teeth on the grass's lower edge: y swaps between 20 and 17 every 4 px. Steps 0 and 8 are
    // both even, so the edge meets both sides of the tile at 20 and carries on in the neighbour.
    for (int i = 0; i <= 8; ++i) c.lineTo(i * 4, i % 2 ? 17 : 20);
    c.lineTo(T, T);
    c.closePath();
    c.fill(kGrass);
    c.rect(0, T - 6, T, 3);
    c.fill(kGrass.shade(0.3));
    c.rect(0, T - 1.5, T, 1.5);
    c.fill(kInk);
    if (ends) {
        // A rounded end: clear the outer corner and outline the edge.
        double x = ends < 0 ? 0 : T;
        c.save();
        // CLEAR makes the filled area transparent whatever the source colour. The restore below
        // brings the normal operator back; without it the outline would erase instead of paint.
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
        c.newPath();
        c.moveTo(x, T);
        c.lineTo(x + (ends < 0 ? 8 : -8), T);
        c.curveTo(x + (ends < 0 ? 2 : -2), T - 2, x, T - 6, x, T - 10);
        c.closePath();
        cairo_fill(c.cr());
        c.restore();
        c.newPath();
        // Follows the cut 0.75 px further in, half the line's width, so that the tile's edge does
        // not halve the outline.
        c.moveTo(x + (ends < 0 ? 8 : -8), T - 0.75);
        c.curveTo(x + (ends < 0 ? 2 : -2), T - 2, x + (ends < 0 ? 0.75 : -0.75), T - 6,
                  x + (ends < 0 ? 0.75 : -0.75), 0);
        c.stroke(kInk, 1.5);
    }
}

// Two courses of bricks in 16 px cells. The seed changes just the shades and never the positions,
// so the different wall tiles join side by side.
void bricks(Canvas& c, const Color& brick, int seed) {
    c.rect(0, 0, T, T);
    c.fill(kMortar.mix(brick, 0.35));
    Rng rng(seed);
    for (int row = 0; row < 2; ++row) {
        double y = row * 16;
        // The lower course starts at -8 and puts bricks at -8, 8 and 24; the outer two are cut by
        // the tile's edges and complete each other across the seam. In the upper course the third
        // brick, at 32, falls outside the tile.
        double off = row ? 0 : -8;
        for (int i = 0; i < 3; ++i) {
            double x = off + i * 16;
            Color b = brick.shade(rng.range(-0.08, 0.08));
            c.roundRect(x + 1, y + 1, 14, 14, 1.5);
            c.fill(b);
            c.rect(x + 1.5, y + 12, 13, 2);
            c.fill(b.shade(0.2));
            c.rect(x + 1.5, y + 1.5, 13, 1.6);
            c.fill(b.shade(-0.2));
        }
    }
}

// end takes -1, 0 or 1 as in grassTop. An end piece stops 1 px short of its outer side and gets
// two nails there.
void woodBoard(Canvas& c, int end) {
    // The whole tile: a board body is one tile thick, and the picture covers it without
    // a seam where it rests on a wall.
    c.rect(0, 0, T, T);
    c.fill(Color{0, 0, 0, 0});
    // The 2 px outline is centred on this rectangle's border, so the 1 px inset puts its outer
    // edge exactly on the tile's edge.
    c.rect(end < 0 ? 1 : 0, 1, T - (end ? 1 : 0), T - 2);
    // The final true keeps the path after the fill, so the stroke that follows can outline the
    // same shape. Other fills followed by a stroke rely on this as well.
    c.fillLinear({0, T - 2}, {0, 2}, {{0, kWood.shade(0.15)}, {1, kWood.shade(-0.15)}}, true);
    c.stroke(kInk, 2);
    c.line(0, 11, T, 11, kWood.shade(-0.3), 1.2);
    c.line(0, 21, T, 21, kWood.shade(-0.3), 1.2);
    c.rect(0, T - 7, T, 1.5);
    c.fill(Color::hex(0xffffff, 0.3));
    if (end) {
        double x = end < 0 ? 6 : T - 6;
        c.circle(x, 7, 1.6);
        c.fillInk(Color::hex(0xdde3ea), 0.8);
        c.circle(x, 25, 1.6);
        c.fillInk(Color::hex(0xdde3ea), 0.8);
    }
}

// One block per tile: the darker ground stays visible as a 1 px rim round the face, and the rims
// of two neighbours form the joint.
void stone(Canvas& c, const Color& s) {
    c.rect(0, 0, T, T);
    c.fill(s.shade(-0.25));
    c.roundRect(1, 1, 30, 30, 3);
    c.fillLinear({0, T}, {0, 0}, {{0, s.shade(0.15)}, {1, s.shade(-0.12)}});
    c.rect(3, 27, 26, 2);
    c.fill(Color::hex(0xffffff, 0.3));
    // false leaves the line open; closed, the crack would turn into a triangle.
    c.poly({{20, 31}, {17, 22}, {22, 16}}, false);
    c.stroke(s.shade(-0.4), 1);
}

void metal(Canvas& c, bool rivets) {
    c.rect(0, 0, T, T);
    c.fillLinear({0, T}, {T, 0}, {{0, kMetal.shade(0.2)}, {1, kMetal.shade(-0.15)}});
    c.rect(0.5, 0.5, T - 1, T - 1);
    c.stroke(kMetal.shade(-0.45), 1);
    c.line(4, 26, 14, 26, Color::hex(0xffffff, 0.45), 1.5);
    if (rivets)
        for (Pt p : {Pt{5, 5}, Pt{27, 5}, Pt{5, 27}, Pt{27, 27}}) {
            c.circle(p.x, p.y, 2);
            c.fillInk(kMetal.shade(0.3), 0.8);
        }
}

// The parts meet at height 28: the left slope ends there, the top starts and ends there, the right
// slope starts there. Changing it in one part breaks the hill's outline at the joint.
void hill(Canvas& c, int part) {
    // 0 left slope, 1 top, 2 right slope.
    c.newPath();
    if (part == 0) {
        c.moveTo(0, 0);
        c.curveTo(8, 12, 18, 26, T, 28);
        c.lineTo(T, 0);
    } else if (part == 1) {
        c.moveTo(0, 28);
        c.curveTo(10, 30, 22, 30, T, 28);
        c.lineTo(T, 0);
        c.lineTo(0, 0);
    } else {
        c.moveTo(0, 28);
        c.curveTo(14, 26, 24, 12, T, 0);
        c.lineTo(0, 0);
    }
    c.closePath();
    c.fill(kHill, true);
    c.stroke(kHill.shade(-0.35), 1.6);
}

// The part of the tile on the solid side of the line through (0, a) and (T, b).
std::vector<Pt> solidSide(double a, double b, bool below) {
    // Walks round the square, keeps the corners on the solid side and adds a point where a side
    // crosses the line. For a line from 0 to 64, solid below, (0, 0), (32, 0) and (32, 32) stay
    // and the top side is cut at (16, 32).
    const Pt square[4] = {{0, 0}, {T, 0}, {T, T}, {0, T}};
    auto inside = [&](Pt p) {
        double y = a + (b - a) * p.x / T;
        return below ? p.y <= y : p.y >= y;
    };
    std::vector<Pt> out;
    for (int i = 0; i < 4; ++i) {
        Pt p = square[i], q = square[(i + 1) % 4];
        if (inside(p)) out.push_back(p);
        // Where the edge p-q crosses the line, if it does.
        double fp = p.y - (a + (b - a) * p.x / T), fq = q.y - (a + (b - a) * q.x / T);
        // A corner exactly on the line was already kept by inside(), so a height of 0 must not add
        // it twice. What remains has fp and fq of opposite sign, so the divisor below cannot be 0.
        if ((fp < 0) != (fq < 0) && fp != 0 && fq != 0) {
            // The share of the edge before the crossing: fp -32 and fq 32 give 0.5, the middle.
            double t = fp / (fp - fq);
            out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
        }
    }
    return out;
}

// A hill tile cut along a line: fill and specks on the solid side; a floor carries a
// band of grass along its surface, a ceiling a shadow; the surface gets the hill's outline.
void hillCut(Canvas& c, double a, double b, bool floor) {
    std::vector<Pt> solid = solidSide(a, b, floor);
    // Fewer than three points enclose no area, so the tile stays empty and gets no outline either.
    if (solid.size() < 3) return;
    c.save();
    c.poly(solid);
    c.clip();
    c.rect(0, 0, T, T);
    c.fill(kHill);
    specks(c, 59, kHill.shade(-0.12), 3, 1.5, 2.5);
    // Extends the surface by one tile each way at the same slope, so the line's ends fall outside
    // and the band reaches both edges at full width: 0 to 32 becomes (-32, -32) to (64, 64). The
    // clip lets through the half on the solid side, 5 of the 10 px.
    c.line(-T, a - (b - a), 2 * T, b + (b - a), floor ? kGrass : kHill.shade(-0.2), 10);
    if (floor) c.line(-T, a - (b - a), 2 * T, b + (b - a), kGrass.shade(0.3), 3);
    c.restore();
    // Comes after the restore has lifted the clip, so the outline keeps its full width instead of
    // the half on the solid side.
    c.line(-T, a - (b - a), 2 * T, b + (b - a), kHill.shade(-0.35), 1.6);
}

void drawTile(Canvas& c, int id) {
    // The flat floor is a slope with both ends at T: solidSide returns the whole square and the
    // grass lies under the top edge.
    if (id == kFirstSlope - 1) {
        hillCut(c, T, T, true);
        return;
    }
    if (id >= kFirstSlope && id < kFirstSlope + 20) {
        // Floors and ceilings share the ten lines: ids 71 and 81 both take entry 6 and differ only
        // in the side that is filled.
        const SlopeLine& l = kSlopes[(id - kFirstSlope) % 10];
        hillCut(c, l.left, l.right, id < kFirstSlope + 10);
        return;
    }
    if (id < 20) {
        // One slice of a 640 px sky gradient; row 0 is the map's top row.
        double top = 1 - id / 20.0, bottom = 1 - (id + 1) / 20.0;
        c.rect(0, 0, T, T);
        // The low colour's share grows by 1/20 per row: row 5 runs from 0.25 to 0.30 and row 6
        // starts at 0.30, so rows stacked in id order show no step.
        Color a = kSkyTop.mix(kSkyLow, 1 - top), b = kSkyTop.mix(kSkyLow, 1 - bottom);
        c.fillLinear({0, T}, {0, 0}, {{0, a}, {1, b}});
        return;
    }
    if (id < 24) {
        // A 64 x 64 cloud cut into four.
        int q = id - 20;
        c.save();
        // Shifts the whole cloud so that the wanted quarter lands on the tile: odd q shows the
        // right half, q below 2 the upper half.
        c.translate(q % 2 ? -T : 0, q < 2 ? -T : 0);
        // Called once for the stroke and again for the fill, since the stroke uses up the path.
        auto shape = [&] {
            c.newPath();
            for (Pt p : {Pt{16, 22}, Pt{30, 34}, Pt{46, 30}, Pt{52, 20}, Pt{32, 18}}) {
                // Without a new sub-path cairo would link each circle to the previous one with a
                // straight line.
                cairo_new_sub_path(c.cr());
                c.arc(p.x, p.y, p.x == 30 ? 16 : 12, 0, 360);
            }
        };
        shape();
        c.stroke(Color::hex(0x9fc9e8), 3);
        shape();
        // Painted over the stroke, the white hides the arcs inside the cloud and the inner half of
        // the line, leaving 1.5 px of outline round the whole shape.
        c.fill(Color::hex(0xffffff));
        c.ellipse(26, 38, 8, 4);
        c.fill(Color::hex(0xffffff));
        c.restore();
        return;
    }
    switch (id) {
        case 24:
            grassTop(c, 0);
            return;
        case 25:
            grassTop(c, -1);
            return;
        case 26:
            grassTop(c, 1);
            return;
        case 27:
            c.rect(0, 0, T, T);
            c.fill(kDirt);
            specks(c, 5, kDirt.shade(-0.2), 5, 1, 2.2);
            return;
        case 28:
            c.rect(0, 0, T, T);
            c.fill(kDirt);
            specks(c, 6, kDirt.shade(-0.2), 3, 1, 2);
            specks(c, 7, Color::hex(0xc9b79c), 3, 2, 3.5);
            return;
        case 29:
            c.rect(0, 0, T, T);
            c.fill(kDirt.shade(-0.25));
            specks(c, 8, kDirt.shade(-0.4), 5, 1, 2.2);
            return;
        case 30:
            for (int i = 0; i < 5; ++i) {
                double x = 8 + i * 4;
                c.newPath();
                c.moveTo(x - 2, 0);
                // (i - 2) bends the blades away from the middle one: the first leans from x 8 to a
                // tip at 2, the last from 24 to 30.
                c.curveTo(x - 1, 6, x + (i - 2) * 2, 10, x + (i - 2) * 3, 14 + (i % 2) * 3);
                c.lineTo(x + 2, 0);
                c.closePath();
                c.fillInk(kGrass.shade(i % 2 ? 0.1 : -0.05), 1.2);
            }
            return;
        case 31:
            for (Pt p : {Pt{9, 12}, Pt{22, 17}}) {
                c.line(p.x, 0, p.x, p.y, Color::hex(0x3f8a2a), 1.8);
                for (int k = 0; k < 5; ++k) {
                    // Five petals 72 degrees apart, the first pointing straight up.
                    double a = rad(k * 72 + 90);
                    c.circle(p.x + 3.4 * std::cos(a), p.y + 3.4 * std::sin(a), 2.6);
                    c.fillInk(p.x < 15 ? Color::hex(0xff6fa8) : Color::hex(0xffffff), 1);
                }
                c.circle(p.x, p.y, 2);
                c.fill(Color::hex(0xffd23f));
            }
            return;
        case 32:
            // The brick tiles pass their own id as the seed, so each gets its own shades over the
            // same joints.
            bricks(c, kBrick, 32);
            return;
        case 33:
            bricks(c, kBrick, 33);
            // The stone cap covers the top 8 px of the finished wall, so it has to follow
            // bricks().
            c.rect(0, 24, T, 8);
            c.fillLinear({0, T}, {0, 24}, {{0, kStone.shade(0.2)}, {1, kStone.shade(-0.1)}});
            c.line(0, 24, T, 24, kInk, 1.5);
            c.line(0, T - 0.75, T, T - 0.75, kInk, 1.5);
            return;
        case 34:
        case 35:
            bricks(c, kBrick, id);
            c.line(id == 34 ? 0.75 : T - 0.75, 0, id == 34 ? 0.75 : T - 0.75, T, kInk, 1.5);
            return;
        case 36:
            bricks(c, kBrick.mix(Color::hex(0x4a3050), 0.55), 36);
            return;
        case 37:
            bricks(c, kBrick.mix(Color::hex(0x4a3050), 0.55), 37);
            c.rect(0, 26, T, 6);
            c.fill(Color::hex(0x6d6476));
            return;
        case 38:
            bricks(c, kBrick, 38);
            c.newPath();
            c.moveTo(8, 4);
            c.lineTo(8, 18);
            // The arch joins the two uprights: centre 16 and radius 8 span x 8 to 24, and its top
            // is at 18 + 8 = 26, where the gradient and the middle bar end too.
            c.arc(16, 18, 8, 180, 0);
            c.lineTo(24, 4);
            c.closePath();
            c.fillLinear({0, 26}, {0, 4}, {{0, Color::hex(0xbfe8ff)}, {1, Color::hex(0x6fb7e8)}},
                         true);
            c.stroke(kInk, 2);
            c.line(16, 4, 16, 26, kInk, 1.5);
            c.line(8, 14, 24, 14, kInk, 1.5);
            return;
        case 39:
            bricks(c, kBrick, 39);
            c.poly({{6, 30}, {12, 20}, {9, 14}, {16, 6}, {14, 0}}, false);
            c.stroke(kInk.withAlpha(0.75), 1.5);
            return;
        case 40:
            woodBoard(c, 0);
            return;
        case 41:
            woodBoard(c, -1);
            return;
        case 42:
            woodBoard(c, 1);
            return;
        case 43:
            c.rect(8, 0, 16, T);
            // Three stops with the brightest at 0.4 make the flat rectangle look round; the pillar
            // in case 55 uses the same means.
            c.fillLinear({8, 0}, {24, 0},
                         {{0, kWood.shade(-0.2)}, {0.4, kWood.shade(0.15)}, {1, kWood.shade(-0.3)}},
                         true);
            c.stroke(kInk, 2);
            c.line(15, 4, 15, 28, kWood.shade(-0.35), 1);
            return;
        case 44:
            c.rect(0, 0, T, T);
            c.fill(kWood.mix(Color::hex(0x5a3a2a), 0.45));
            for (double x : {0.0, 16.0}) {
                c.line(x + 0.5, 0, x + 0.5, T, kInk.withAlpha(0.6), 1.2);
                c.line(x + 5, 2, x + 5, T - 2, Color::hex(0xffffff, 0.12), 1.2);
            }
            return;
        case 45:
            c.rect(0, 0, T, T);
            c.fill(kWood.shade(-0.1));
            c.rect(4, 4, 24, 24);
            c.fill(kWood, true);
            c.stroke(kInk, 1.5);
            c.line(4, 4, 28, 28, kWood.shade(-0.35), 4);
            c.rect(0.75, 0.75, T - 1.5, T - 1.5);
            c.stroke(kInk, 1.5);
            return;
        case 46:
            c.rect(0, 4, T, 24);
            c.fillLinear({0, 28}, {0, 4}, {{0, Color::hex(0x8a5a34)}, {1, Color::hex(0x5e3a20)}},
                         true);
            c.stroke(kInk, 2);
            c.circle(16, 16, 3);
            c.fillInk(Color::hex(0xb9c2d0), 1.2);
            return;
        case 47:
            // Pickets are 8 px wide at 4 and 20, and the next tile's first stands at 36, so the
            // gaps stay 8 px across the seam.
            for (double x : {4.0, 20.0}) {
                c.poly({{x, 0}, {x + 8, 0}, {x + 8, 24}, {x + 4, 29}, {x, 24}});
                c.fillInk(Color::hex(0xf4ead7), 1.6);
            }
            // Drawn after the pickets, so the rail passes in front of them.
            c.rect(0, 8, T, 5);
            c.fillInk(Color::hex(0xe6d8bd), 1.4);
            return;
        case 48:
            stone(c, kStone);
            return;
        case 49:
            stone(c, kStone);
            c.rect(0, 26, T, 6);
            c.fill(kGrass);
            c.line(0, 26, T, 26, kInk, 1.2);
            c.line(0, T - 0.75, T, T - 0.75, kInk, 1.5);
            return;
        case 50: {
            c.rect(0, 0, T, T);
            c.fill(kStone.shade(-0.35));
            // The entries at x 0 and 32 are one stone cut by the tile's edge; drawing it on both
            // sides makes the halves meet between neighbours.
            const Pt cob[] = {{8, 8}, {24, 8}, {16, 24}, {0, 24}, {32, 24}};
            for (Pt p : cob) {
                c.ellipse(p.x, p.y, 7.2, 6.2);
                c.fillLinear({0, p.y + 6}, {0, p.y - 6},
                             {{0, kStone.shade(0.2)}, {1, kStone.shade(-0.15)}});
            }
            return;
        }
        case 51:
            stone(c, kStone.mix(Color::hex(0x3a3f55), 0.5));
            return;
        case 52:
            metal(c, false);
            return;
        case 53:
            metal(c, true);
            return;
        case 54:
            c.rect(0, 0, T, T);
            c.fill(Color::hex(0xffc300));
            c.save();
            c.rect(0, 0, T, T);
            c.clip();
            // Stripes repeat every 16 px and lean 32 px over the tile's height, two whole periods,
            // so the top edge matches the bottom one. Counting from -2 catches those that begin
            // left of the tile: the one from -32 arrives at x 0 to 8 at the top.
            for (int i = -2; i < 3; ++i) {
                c.poly({{i * 16.0, 0}, {i * 16.0 + 8, 0}, {i * 16.0 + 40, T}, {i * 16.0 + 32, T}});
                c.fill(kInk);
            }
            c.restore();
            return;
        case 55:
            c.rect(4, 0, 24, T);
            c.fillLinear(
                {4, 0}, {28, 0},
                {{0, kStone.shade(-0.2)}, {0.35, kStone.shade(0.2)}, {1, kStone.shade(-0.3)}},
                true);
            c.stroke(kInk, 2);
            c.line(10, 0, 10, T, Color::hex(0xffffff, 0.35), 1.5);
            return;
        case 56:
            hill(c, 0);
            return;
        case 57:
            hill(c, 1);
            return;
        case 58:
            hill(c, 2);
            return;
        case 59:
            c.rect(0, 0, T, T);
            c.fill(kHill);
            // The same arguments as in hillCut, so cut and full hill tiles share one speckle
            // pattern; change both together.
            specks(c, 59, kHill.shade(-0.12), 3, 1.5, 2.5);
            return;
        case 60:
            c.blob({{4, 2}, {2, 12}, {9, 20}, {16, 24}, {24, 20}, {30, 12}, {28, 2}});
            c.fillLinear({0, 24}, {0, 0}, {{0, kGrass.shade(0.15)}, {1, kGrass.shade(-0.25)}},
                         true);
            c.stroke(kInk, 1.8);
            c.circle(11, 14, 1.6);
            c.fill(Color::hex(0xff5a5f));
            c.circle(21, 10, 1.6);
            c.fill(Color::hex(0xff5a5f));
            return;
        case 61:
            c.blob({{4, 1}, {6, 10}, {14, 16}, {24, 14}, {29, 6}, {27, 1}});
            c.fillLinear({0, 16}, {0, 0}, {{0, kStone.shade(0.2)}, {1, kStone.shade(-0.25)}}, true);
            c.stroke(kInk, 1.8);
            return;
        case 62:
            c.rect(0, 0, T, 26);
            c.fill(kWater.withAlpha(0.85));
            c.newPath();
            c.moveTo(0, 26);
            // The wave starts and ends at y 26 with the same slope, 3 up in 8, so it runs on
            // without a kink in the next tile.
            c.curveTo(8, 29, 8, 29, 16, 26);
            c.curveTo(24, 23, 24, 23, T, 26);
            c.stroke(Color::hex(0xffffff, 0.9), 2);
            return;
        case 63:
            c.rect(0, 0, T, T);
            c.fill(kWater.shade(-0.1).withAlpha(0.85));
            c.line(6, 10, 14, 10, Color::hex(0xffffff, 0.35), 1.5);
            c.line(18, 22, 27, 22, Color::hex(0xffffff, 0.35), 1.5);
            return;
        // write() does not get here, as its ids 0 to 84 are covered above. A new id without a case
        // would give a blank tile and no error.
        default:
            return;
    }
}

}  // namespace

// An id outside 0 to kCount - 1 gives an empty string.
std::string SceneryArt::tileName(int id) {
    return id >= 0 && id < kCount ? kNames[id] : "";
}

// The picture is saved first, so if that fails the tileset is left untouched; if the tileset
// fails, the new picture is already in place.
bool SceneryArt::write(const std::string& dir) {
    // Rounds up: (85 + 7) / 8 gives 11 rows, the last with 5 tiles and three blank cells.
    const int rows = (kCount + kColumns - 1) / kColumns;
    Canvas sheet(kColumns * kTile, rows * kTile);
    for (int id = 0; id < kCount; ++id) {
        // A canvas per tile cuts off what is drawn past its edges, such as half bricks and
        // extended slope lines, which would otherwise spill into neighbouring cells.
        Canvas tile(kTile, kTile);
        drawTile(tile, id);
        // Ids count from the top left while y runs up, so rows are flipped: id 0 goes to y 320, id
        // 84 to x 128, y 0.
        sheet.blit(tile, (id % kColumns) * kTile, (rows - 1 - id / kColumns) * kTile);
    }
    if (!sheet.savePng(dir + "/Scenery.png")) return false;

    std::ofstream tsx(dir + "/Scenery.tsx", std::ios::binary);
    tsx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<tileset version=\"1.10\" tiledversion=\"1.10.2\" name=\"Scenery\" tilewidth=\""
        << kTile << "\" tileheight=\"" << kTile << "\" tilecount=\"" << kCount << "\" columns=\""
        << kColumns << "\">\n"
        << " <image source=\"Scenery.png\" width=\"" << kColumns * kTile << "\" height=\""
        << rows * kTile << "\"/>\n";
    for (int id = 0; id < kCount; ++id)
        tsx << " <tile id=\"" << id << "\">\n  <properties>\n   <property name=\"name\" value=\""
            << tileName(id) << "\"/>\n  </properties>\n </tile>\n";
    tsx << "</tileset>\n";
    // A stream that could not be opened stays failed through the writes, so this test reports that
    // case too.
    return bool(tsx);
}

}  // namespace assetgen
