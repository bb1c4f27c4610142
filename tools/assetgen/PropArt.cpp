// PropArt: pictures whose size is the body's size (boxes fill their picture to the
// edge, balls touch it), so what the player sees is what collides.
#include "PropArt.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ArtUtil.h"

namespace assetgen {
namespace {

// Formats one number into a picture name, so name("glass%d.png", 3) gives "glass3.png". The
// pattern must hold exactly one %d. snprintf cuts a result longer than 47 characters instead of
// running past the buffer.
std::string name(const char* pattern, int n) {
    char buf[48];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Base colours shared by several pictures; the lighter and darker tones are derived from them with
// shade(), so changing one shifts its whole set of tones together.
const Color kWood = Color::hex(0xd4924e);
const Color kWoodDark = Color::hex(0xa8652e);
const Color kStone = Color::hex(0xa3acb8);
const Color kSoil = Color::hex(0x8d5a36);
const Color kGrass = Color::hex(0x6cc244);

// Draws one wavering line from x0 to x1 in steps of 8, each new point moved up or down by at most
// `amp`. The std::min ends the last step on x1 exactly: from 13.5 to 46.5 the points are 21.5,
// 29.5, 37.5, 45.5 and 46.5. Callers pass a different seed per line so that neighbouring lines do
// not wave alike.
void grain(Canvas& c, double x0, double x1, double y, double amp, const Color& col, int seed) {
    Rng rng(seed);
    c.newPath();
    c.moveTo(x0, y);
    for (double x = x0; x < x1; x += 8) c.lineTo(std::min(x + 8, x1), y + rng.range(-amp, amp));
    c.stroke(col, 1.3);
}

// Draws a square crate of side `s`, from the back forwards: frame, inner boards, brace, corners.
// The inset `m` is half the 3 px outline, so the stroke ends on the picture's edge and the drawn
// size is the full `s`. For s = 60, e is 57, band is 9 and the inner board area is 39 px wide,
// starting at 10.5.
void woodCrate(Canvas& c, double s, const Color& wood, bool metal) {
    const double m = 1.5, e = s - 2 * m, band = s * 0.15;
    c.roundRect(m, m, e, e, 4);
    c.fill(wood.shade(-0.12), true);
    c.stroke(kInk, 3);
    // Inner boards.
    c.save();
    c.rect(m + band, m + band, e - 2 * band, e - 2 * band);
    c.fill(wood);
    // Two seams split the inner area into three boards; for s = 60 they lie at y 23.5 and 36.5.
    // They use the fixed kWoodDark, whatever `wood` is.
    for (int i = 1; i < 3; ++i) {
        double y = m + band + i * (e - 2 * band) / 3;
        c.line(m + band, y, m + e - band, y, kWoodDark, 1.6);
    }
    // One grain line runs along the middle of each board (y 17, 30 and 43 for s = 60), kept 3 px
    // clear of the frame at both ends.
    for (int i = 0; i < 3; ++i)
        grain(c, m + band + 3, m + e - band - 3, m + band + (i + 0.5) * (e - 2 * band) / 3, 0.8,
              wood.shade(-0.18), 11 + i);
    c.restore();
    // Diagonal brace.
    c.save();
    c.translate(s / 2, s / 2);
    c.rotate(45);
    c.rect(-(e - 2 * band) * 0.7, -band * 0.45, (e - 2 * band) * 1.4, band * 0.9);
    c.restore();
    c.save();
    c.rect(m + band, m + band, e - 2 * band, e - 2 * band);
    // The brace is made 2 * s long, more than the inner area's diagonal, and this clip cuts its
    // ends flush with the frame. The nested save and restore drop the rotation first and the clip
    // after it, so neither affects the corners drawn later.
    c.clip();
    c.save();
    c.translate(s / 2, s / 2);
    c.rotate(45);
    c.rect(-s, -band * 0.45, 2 * s, band * 0.9);
    // These points are in the rotated coordinates, so the shading runs across the brace's width
    // and not down the picture.
    c.fillLinear({0, -band}, {0, band}, {{0, wood.shade(-0.08)}, {1, wood.shade(0.18)}}, true);
    c.stroke(kInk, 1.8);
    c.restore();
    c.restore();
    // The inner edge is outlined after the brace, so that it closes over the brace's cut ends.
    c.rect(m + band, m + band, e - 2 * band, e - 2 * band);
    c.stroke(kInk, 1.8);
    // Frame highlight and corners.
    c.rect(m + 3, m + e - band + 2, e - 6, 2);
    c.fill(Color::hex(0xffffff, 0.3));
    for (Pt p : {Pt{m + band / 2, m + band / 2}, Pt{s - m - band / 2, m + band / 2},
                 Pt{m + band / 2, s - m - band / 2}, Pt{s - m - band / 2, s - m - band / 2}}) {
        // The plate goes down before the rivet, which would otherwise be hidden under it.
        if (metal) {
            c.roundRect(p.x - band * 0.5, p.y - band * 0.5, band, band, 2);
            c.fillInk(Color::hex(0x9aa5b4), 1.4);
        }
        c.circle(p.x, p.y, 1.7);
        c.fillInk(Color::hex(0xdde3ea), 1);
    }
}

// The cracks and pits scale with `w` and `h`, while the outline, the bevel along the top and the
// green patch at the bottom keep pixel sizes. The cracks pass false to poly so that they stay open
// lines and are not joined back to their first point.
void stoneBlock(Canvas& c, double w, double h) {
    c.roundRect(1.5, 1.5, w - 3, h - 3, 5);
    c.fillLinear({0, h}, {0, 0}, {{0, kStone.shade(0.18)}, {1, kStone.shade(-0.18)}}, true);
    c.stroke(kInk, 3);
    c.poly({{6, h - 6}, {w - 6, h - 6}, {w - 12, h - 11}, {12, h - 11}});
    c.fill(Color::hex(0xffffff, 0.3));
    c.poly({{w * 0.62, h - 2}, {w * 0.56, h * 0.7}, {w * 0.66, h * 0.58}, {w * 0.6, h * 0.42}},
           false);
    c.stroke(kInk.withAlpha(0.7), 1.6);
    c.poly({{3, h * 0.3}, {w * 0.22, h * 0.34}, {w * 0.3, h * 0.22}}, false);
    c.stroke(kInk.withAlpha(0.6), 1.4);
    for (Pt p : {Pt{w * 0.25, h * 0.6}, Pt{w * 0.8, h * 0.25}, Pt{w * 0.4, h * 0.18}}) {
        c.circle(p.x, p.y, 2.2);
        c.fill(kStone.shade(-0.3).withAlpha(0.6));
    }
    c.ellipse(w * 0.2, 4.5, 7, 3);
    c.fill(Color::hex(0x79b84a, 0.85));
}

// Fills a circle of radius r - 1.5 under a 3 px outline, so the ball touches all four sides of its
// d x d picture. The gradient starts off centre, up and to the left: for d = 56 at (18.2, 37.8).
// `shine` is how far that spot is blended towards white, and the rim always darkens by 0.4.
void ball(Canvas& c, double d, const Color& col, double shine) {
    const double r = d / 2;
    c.circle(r, r, r - 1.5);
    c.fillRadial({r * 0.65, r * 1.35}, 1, {r, r}, r + 1,
                 {{0, col.shade(shine)}, {0.55, col}, {1, col.shade(-0.4)}}, true);
    c.stroke(kInk, 3);
}

// Scatters 14 specks with centres in the middle 80 % of the given box. Specks can still reach past
// a round or rounded shape, so the callers clip first. Each pass draws x, y and radius from the
// generator in that order; changing the order or adding a draw rearranges the specks.
void soilSpecks(Canvas& c, double x, double y, double w, double h, int seed) {
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        double px = x + rng.range(0.1, 0.9) * w, py = y + rng.range(0.1, 0.9) * h;
        double r = rng.range(1.2, 3.2);
        c.ellipse(px, py, r * 1.2, r);
        // Every third speck, starting with the first, is a pale pebble: 5 of the 14, with 9 dark
        // ones.
        c.fill(i % 3 ? kSoil.shade(-0.28) : Color::hex(0xc2a27a));
    }
}

void sprout(Canvas& c, double x, double y) {
    c.line(x, y - 2, x, y + 6, Color::hex(0x3f8a2a), 2.2);
    // `s` mirrors the same leaf outline to the left and right of the stem.
    for (double s : {-1.0, 1.0}) {
        c.newPath();
        c.moveTo(x, y + 5);
        c.curveTo(x + s * 3, y + 11, x + s * 9, y + 10, x + s * 9, y + 7);
        c.curveTo(x + s * 6, y + 4, x + s * 2, y + 4, x, y + 5);
        c.fillInk(kGrass, 1.4);
    }
}

// A board that fills its w x h picture, the 1.5 inset again being about half the outline. The
// corner radius is 5 unless the board is thinner than 15, where h / 3 takes over and keeps the
// ends from rounding away. The two grain lines lie at a third and two thirds of the height and use
// seed + 1 and seed + 2.
void plank(Canvas& c, double w, double h, const Color& wood, int seed) {
    c.roundRect(1.5, 1.5, w - 3, h - 3, std::min(5.0, h / 3));
    c.fillLinear({0, h}, {0, 0}, {{0, wood.shade(0.15)}, {1, wood.shade(-0.12)}}, true);
    c.stroke(kInk, 2.6);
    for (int i = 1; i <= 2; ++i) grain(c, 6, w - 6, h * i / 3.0, 0.7, wood.shade(-0.22), seed + i);
    c.rect(5, h - 5, w - 10, 1.6);
    c.fill(Color::hex(0xffffff, 0.3));
    for (double x : {6.0, w - 6}) {
        c.circle(x, h / 2, 1.8);
        c.fillInk(Color::hex(0xd8dee6), 1);
    }
}

void carBody(Canvas& c) {
    const Color red = Color::hex(0xf24b4b);
    // Body with wheel arches at x 40 and 130.
    c.newPath();
    // The silhouette is one closed path: along the bottom from left to right, up the front, then
    // back over the bonnet and roof to the rear. Each arch must start where the line before it
    // ends: 40 - 18 = 22 and 130 - 18 = 112. Moving an arch means changing those line ends too.
    c.moveTo(6, 14);
    c.lineTo(22, 14);
    c.arc(40, 14, 18, 180, 0);
    c.lineTo(112, 14);
    c.arc(130, 14, 18, 180, 0);
    c.lineTo(164, 14);
    c.curveTo(169, 14, 168, 36, 162, 40);
    c.lineTo(126, 44);
    c.curveTo(118, 66, 106, 67, 92, 67);
    c.lineTo(62, 67);
    c.curveTo(50, 67, 44, 60, 38, 46);
    c.lineTo(12, 42);
    c.curveTo(3, 40, 2, 20, 6, 14);
    c.closePath();
    c.fillLinear({0, 67}, {0, 10}, {{0, red.shade(0.3)}, {1, red.shade(-0.2)}}, true);
    c.stroke(kInk, 3);
    // Windows.
    c.poly({{48, 46}, {58, 62}, {80, 62}, {80, 46}});
    c.fillInk(Color::hex(0xaee3ff), 2.2);
    c.poly({{86, 46}, {86, 62}, {100, 62}, {112, 46}});
    c.fillInk(Color::hex(0xaee3ff), 2.2);
    c.poly({{52, 48}, {56, 54}, {64, 54}, {62, 48}});
    c.fill(Color::hex(0xffffff, 0.6));
    // Details: door line, handle, lamps, bumper, stripe.
    c.line(83, 20, 83, 44, kInk, 1.8);
    c.roundRect(88, 36, 8, 3, 1.5);
    c.fillInk(Color::hex(0xe0e6ee), 1.2);
    c.roundRect(156, 28, 10, 7, 3);
    c.fillInk(Color::hex(0xfff3a0), 1.8);
    c.roundRect(3, 28, 7, 7, 2.5);
    c.fillInk(Color::hex(0xff9f1c), 1.8);
    c.rect(60, 24, 50, 4);
    c.fill(Color::hex(0xffffff, 0.75));
    c.roundRect(20, 50, 18, 3, 1.5);
    c.fill(Color::hex(0xffffff, 0.35));
}

// Everything is placed about the centre (22, 22) of the 44 px picture, from the tyre inwards. The
// spokes and tread marks break the symmetry, so a turning wheel can be seen to turn.
void wheel(Canvas& c) {
    const double r = 22;
    c.circle(r, r, r - 1.5);
    c.fill(Color::hex(0x2f3340), true);
    c.stroke(kInk, 3);
    c.circle(r, r, 12);
    c.fillRadial({r - 3, r + 3}, 1, {r, r}, 12,
                 {{0, Color::hex(0xeef2f6)}, {1, Color::hex(0x9aa5b4)}}, true);
    c.stroke(kInk, 2.2);
    for (int i = 0; i < 5; ++i) {
        double a = rad(90 + i * 72);
        c.line(r, r, r + 10 * std::cos(a), r + 10 * std::sin(a), Color::hex(0x6b778a), 2.4);
    }
    // The hub cap comes after the spokes to cover the point where their inner ends meet.
    c.circle(r, r, 3.4);
    c.fillInk(Color::hex(0xf24b4b), 1.4);
    // Twelve tread marks from radius 15 to 19, on the dark band between the rim's outline and the
    // tyre's.
    for (int i = 0; i < 12; ++i) {
        double a = rad(i * 30);
        c.line(r + 15 * std::cos(a), r + 15 * std::sin(a), r + 19 * std::cos(a),
               r + 19 * std::sin(a), Color::hex(0x474c5c), 2.4);
    }
}

// ---- mechanisms --------------------------------------------------------------

void hairDryer(Canvas& c, int f) {
    const Color pink = Color::hex(0xff7eb6);
    // Air streaks over the nozzle (the puffs of wind rise from the top edge).
    for (int i = 0; i < 4; ++i) {
        // Streaks stand 17 px apart. Each rises 4 px per frame and wraps after 14, with a 5 px
        // offset between neighbours: for f = 0 and i = 3, 15 wraps to 1 and the streak starts at
        // 65. They are drawn before the nozzle, whose top edge at 66 covers the lowest starts. The
        // odd-even test makes neighbours lean opposite ways and swaps each lean on the next frame.
        double x = 30 + i * 17;
        double y0 = 64 + std::fmod(f * 4 + i * 5, 14);
        c.line(x, y0, x + 2 * ((i + f) % 2 ? 1 : -1), y0 + 8, Color::hex(0x5aa9d6, 0.8), 4.4);
        c.line(x, y0, x + 2 * ((i + f) % 2 ? 1 : -1), y0 + 8, Color::hex(0xe6f7ff), 2.4);
    }
    // Handle (right), body, nozzle on top.
    c.roundRect(78, 2, 18, 36, 7);
    c.fillInk(pink.shade(-0.15), 2.6);
    c.roundRect(82, 8, 10, 4, 2);
    c.fill(Color::hex(0xffffff, 0.6));
    c.roundRect(12, 14, 76, 42, 18);
    c.fillLinear({0, 56}, {0, 14}, {{0, pink.shade(0.3)}, {1, pink.shade(-0.15)}}, true);
    c.stroke(kInk, 3);
    c.poly({{26, 54}, {84, 54}, {92, 66}, {18, 66}});
    c.fillLinear({0, 66}, {0, 54}, {{0, Color::hex(0xe6ebf2)}, {1, Color::hex(0x9aa5b4)}}, true);
    c.stroke(kInk, 2.6);
    for (int i = 0; i < 6; ++i) c.line(26 + i * 12, 57, 26 + i * 12, 64, Color::hex(0x5e6878), 1.8);
    // Fan window with turning blades.
    c.circle(40, 34, 14);
    c.fillInk(Color::hex(0x3a3f50), 2.4);
    for (int i = 0; i < 3; ++i) {
        c.save();
        c.translate(40, 34);
        // The blades are 120 degrees apart and turn 30 per frame. After four frames each has
        // reached the place of the next, so going from the fourth picture back to the first shows
        // no jump. Another frame count needs another step.
        c.rotate(f * 30 + i * 120);
        c.ellipse(6, 0, 6, 3);
        c.fill(Color::hex(0xc9d1dd));
        c.restore();
    }
    c.circle(40, 34, 2.6);
    c.fillInk(pink, 1.2);
    c.roundRect(60, 26, 16, 16, 4);
    c.fillInk(Color::hex(0xffd23f), 2);
    c.circle(68, 34, 3.5);
    // The lamp is bright when f is odd, which is hairDryer2 and hairDryer4, since f is the file
    // number minus 1.
    c.fill(f % 2 ? Color::hex(0x59ff8a) : Color::hex(0x2fbf62));
    c.roundRect(20, 48, 22, 3.5, 1.7);
    c.fill(Color::hex(0xffffff, 0.5));
}

void wind(Canvas& c) {
    c.circle(20, 20, 17);
    // The glow's alpha falls to 0 at radius 17, the circle's own edge, so no rim shows.
    c.fillRadial({20, 20}, 17, {{0, Color::hex(0xffffff, 0.75)}, {1, Color::hex(0xbfe9ff, 0)}});
    c.newPath();
    // A spiral of just over one and a half turns (560 degrees), its radius growing from 3 to 14.
    // All 40 segments form one path and are stroked once; separate translucent strokes would show
    // darker dots where they overlap.
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0, a = rad(90 + t * 560), r = 3 + 11 * t;
        double x = 20 + r * std::cos(a), y = 20 + r * std::sin(a);
        i == 0 ? c.moveTo(x, y) : c.lineTo(x, y);
    }
    c.stroke(Color::hex(0x7cc7f0, 0.95), 2.6);
    c.line(6, 9, 18, 9, Color::hex(0xffffff, 0.9), 2);
    c.line(24, 33, 34, 33, Color::hex(0xffffff, 0.9), 2);
}

void bouncingBed(Canvas& c, double dip) {
    // Side view: legs, a mat that sags when something lands, and the padded frame on top
    // (the body is the whole picture, so things rest on the pad's top edge).
    const Color pad = Color::hex(0x3a86ff);
    // `s` mirrors the leg about the middle, x = 75; the feet stand 6 px further out than the tops.
    for (double s : {-1.0, 1.0}) {
        double x = 75 + s * 56;
        c.poly({{x - 4 + s * 6, 0}, {x + 4 + s * 6, 0}, {x + 4, 46}, {x - 4, 46}});
        c.fillInk(Color::hex(0x56606f), 2.2);
    }
    c.rect(24, 14, 102, 5);
    c.fillInk(Color::hex(0x6b778a), 2);
    c.roundRect(10, 47, 130, 6, 3);
    c.fillInk(Color::hex(0x8d99ab), 2);
    // Springs from the frame to the mat, then the mat.
    const double rest = 56, mid = rest - 3 * dip;
    // Height of the mat at `x`: half a sine wave, pinned at 56 at both ends (x 12 and 138) and
    // reaching `mid` at the centre. A dip of 9 puts the centre at 56 - 27 = 29, and a negative dip
    // lifts it above the ends.
    auto matY = [&](double x) {
        double u = (x - 12) / 126.0;
        return rest + (mid - rest) * std::sin(u * kPi);
    };
    // Springs hang from the frame at y 48 down to the mat. Where the mat is above 48 the length
    // becomes 0, and anything up to 2 px is skipped, so a spring appears only where the mat has
    // sunk below 46. The flat mat shows none.
    for (int i = 0; i < 8; ++i) {
        double x = 20 + i * 15.7;
        std::vector<Pt> zig;
        double y0 = 48, y1 = std::min(48.0, matY(x));
        // Seven points zigzag 2.5 px to either side. The bool factor is 0 for the first and last
        // point, which keeps the spring's ends on its centre line.
        for (int k = 0; k <= 6; ++k)
            zig.push_back({x + (k % 2 ? 2.5 : -2.5) * (k > 0 && k < 6), y0 + (y1 - y0) * k / 6.0});
        if (y0 - y1 > 2) {
            c.poly(zig, false);
            c.stroke(Color::hex(0xb9c2d0), 1.6);
        }
    }
    c.newPath();
    for (int i = 0; i <= 30; ++i) {
        double x = 12 + 126.0 * i / 30;
        i == 0 ? c.moveTo(x, matY(x)) : c.lineTo(x, matY(x));
    }
    // The mat's curve is stroked twice, 6 px in ink and then 3 px in grey, which leaves a 1.5 px
    // outline on either side.
    c.stroke(kInk, 6);
    c.newPath();
    for (int i = 0; i <= 30; ++i) {
        double x = 12 + 126.0 * i / 30;
        i == 0 ? c.moveTo(x, matY(x)) : c.lineTo(x, matY(x));
    }
    c.stroke(Color::hex(0x2f3340), 3);
    // Padded frame, striped.
    for (double x0 : {2.0, 118.0}) {
        c.roundRect(x0, 45, 30, 14, 6);
        c.fillLinear({0, 58}, {0, 44}, {{0, pad.shade(0.3)}, {1, pad.shade(-0.15)}}, true);
        c.stroke(kInk, 2.6);
        // The stripes are plain rectangles, so they are clipped to the pad's rounded shape. They
        // also cover the inner half of the outline, which is why it is stroked again after the
        // restore.
        c.save();
        c.roundRect(x0, 45, 30, 14, 6);
        c.clip();
        for (int i = 0; i < 3; ++i) {
            c.rect(x0 + 4 + i * 10, 45, 5, 14);
            c.fill(Color::hex(0xff5a5f));
        }
        c.restore();
        c.roundRect(x0, 45, 30, 14, 6);
        c.stroke(kInk, 2.6);
        c.roundRect(x0 + 4, 54, 18, 2, 1);
        c.fill(Color::hex(0xffffff, 0.5));
    }
}

// ---- glass -----------------------------------------------------------------

void glassPane(Canvas& c, int cracks) {
    // Fixed size, which must match the 24 x 128 pictures that addGlass creates. The fills are
    // translucent, so what lies behind the pane shows through.
    const double w = 24, h = 128;
    c.roundRect(1.5, 1.5, w - 3, h - 3, 3);
    c.fillLinear({0, 0}, {w, h},
                 {{0, Color::hex(0x9fdcff, 0.55)},
                  {0.5, Color::hex(0xc9ecff, 0.45)},
                  {1, Color::hex(0x8fd0ff, 0.6)}},
                 true);
    c.stroke(Color::hex(0x2c6c99), 2.4);
    c.roundRect(4, 4, w - 8, h - 8, 2);
    c.stroke(Color::hex(0xffffff, 0.55), 1.2);
    c.poly({{6, 30}, {10, 30}, {18, 58}, {14, 58}});
    c.fill(Color::hex(0xffffff, 0.6));
    c.poly({{6, 70}, {8, 70}, {16, 96}, {14, 96}});
    c.fill(Color::hex(0xffffff, 0.45));
    // An intact pane stops here with its glints alone.
    if (cracks == 0) return;
    // Cracks spread from an impact point, more each frame.
    const Pt hit{13, 74};
    Rng rng(31);
    // More damage means more and longer rays: 4 for one crack step, of about 18 to 23 px, and 14
    // for six, of about 56 to 89 px.
    const int rays = 2 + cracks * 2;
    for (int i = 0; i < rays; ++i) {
        double a = rad(i * 360.0 / rays + rng.range(-15, 15));
        double len = 10 + cracks * 11 * rng.range(0.7, 1.2);
        std::vector<Pt> pts{hit};
        Pt p = hit;
        // Each ray has three equal segments, and the heading's turns of up to 20 degrees add up
        // from one to the next. The horizontal part is scaled by 0.6 because the pane is much
        // taller than wide.
        for (int s = 1; s <= 3; ++s) {
            double seg = len / 3;
            a += rad(rng.range(-20, 20));
            p = {p.x + seg * std::cos(a) * 0.6, p.y + seg * std::sin(a)};
            pts.push_back(p);
        }
        // The same points are stroked twice, a wide white line and a thin blue one on top, so that
        // the crack shows on both light and dark backgrounds.
        c.poly(pts, false);
        c.stroke(Color::hex(0xffffff, 0.95), 1.6);
        c.poly(pts, false);
        c.stroke(Color::hex(0x2c6c99, 0.6), 0.7);
    }
    if (cracks >= 3) {
        // Rings around the impact start with the third step: one at 3 cracks, four at 6, the
        // largest with radii 18 and 30.
        for (int ring = 1; ring <= cracks - 2; ++ring) {
            c.ellipse(hit.x, hit.y, 4 + ring * 3.5, 6 + ring * 6);
            c.stroke(Color::hex(0xffffff, 0.8), 1.1);
        }
    }
}

// Builds a polygon with 3 to 5 corners, set by n % 3: n = 1 gives 4, n = 2 gives 5, n = 3 gives 3.
// Corners are evenly spaced and shifted by at most 18 degrees; even with five, 72 degrees apart,
// they keep their order and the outline does not cross itself. The - 2 leaves room for the stroke
// inside the picture.
void shard(Canvas& c, int n, double w, double h) {
    Rng rng(500 + n);
    int k = 3 + n % 3;
    std::vector<Pt> pts;
    for (int i = 0; i < k; ++i) {
        double a = rad(i * 360.0 / k + rng.range(-18, 18));
        double rx = (w / 2 - 2) * rng.range(0.75, 1.0), ry = (h / 2 - 2) * rng.range(0.75, 1.0);
        pts.push_back({w / 2 + rx * std::cos(a), h / 2 + ry * std::sin(a)});
    }
    c.poly(pts);
    c.fillLinear({0, 0}, {w, h}, {{0, Color::hex(0x9fdcff, 0.7)}, {1, Color::hex(0xd6f1ff, 0.6)}},
                 true);
    c.stroke(Color::hex(0x2c6c99), 1.6);
    // The glint runs from the centre 60 % of the way to the first corner: 0.6 of the corner plus
    // 0.2 of the size is the centre plus 0.6 of the offset.
    c.line(pts[0].x * 0.6 + w * 0.2, pts[0].y * 0.6 + h * 0.2, w / 2, h / 2,
           Color::hex(0xffffff, 0.8), 1.3);
}

}  // namespace

// Each picture is added and finished before the next add. FrameSet keeps its frames in a vector,
// so a later add may move them and leave an earlier Canvas reference dangling; the blocks keep
// each reference's scope short. The size given to a helper must equal the size given to add.
void PropArt::addObjects(FrameSet& out) {
    woodCrate(out.add("object_1_1.png", 60, 60), 60, kWood, false);
    {
        Canvas& c = out.add("object_2_1.png", 60, 60);
        stoneBlock(c, 60, 60);
    }
    {
        Canvas& c = out.add("object_3_1.png", 70, 60);
        const Color toy = Color::hex(0x9b5de5);
        c.poly({{2, 1.5}, {68, 1.5}, {35, 58}});
        c.fillLinear({0, 58}, {0, 0}, {{0, toy.shade(0.3)}, {1, toy.shade(-0.2)}}, true);
        c.stroke(kInk, 3);
        c.poly({{14, 8}, {56, 8}, {35, 44}});
        c.fill(toy.shade(0.18), true);
        c.stroke(toy.shade(-0.3), 1.6);
        drawStar(c, 35, 21, 8, Color::hex(0xffd23f), 1.6);
        c.poly({{10, 6}, {14, 6}, {33, 49}, {31, 52}});
        c.fill(Color::hex(0xffffff, 0.35));
    }
    {
        Canvas& c = out.add("object_4_1.png", 56, 56);
        ball(c, 56, kSoil, 0.25);
        // The square box of specks has corners outside the ball. The clip at radius 25 stops them
        // at the inner edge of the outline, which is then stroked again.
        c.save();
        c.circle(28, 28, 25);
        c.clip();
        soilSpecks(c, 4, 4, 48, 48, 17);
        c.restore();
        c.circle(28, 28, 26.5);
        c.stroke(kInk, 3);
        c.ellipse(19, 39, 7, 4);
        c.fill(Color::hex(0xffffff, 0.25));
        sprout(c, 30, 50);
    }
    {
        Canvas& c = out.add("object_5_1.png", 60, 60);
        c.roundRect(1.5, 1.5, 57, 57, 5);
        c.fillLinear({0, 58}, {0, 0}, {{0, kSoil.shade(0.15)}, {1, kSoil.shade(-0.2)}}, true);
        c.stroke(kInk, 3);
        c.save();
        c.roundRect(1.5, 1.5, 57, 57, 5);
        c.clip();
        soilSpecks(c, 4, 4, 52, 40, 23);
        c.newPath();
        c.moveTo(0, 60);
        c.lineTo(0, 46);
        // The grass edge is a zigzag in 6 px steps between y 46 and 42.5. The shape runs to the
        // picture's sides and corners, and the clip trims it to the block's rounding.
        for (int i = 0; i <= 10; ++i) c.lineTo(i * 6, 46 + (i % 2 ? -3.5 : 0));
        c.lineTo(60, 60);
        c.closePath();
        c.fill(kGrass, true);
        c.stroke(kInk, 2);
        c.rect(0, 53, 60, 2);
        c.fill(Color::hex(0xffffff, 0.3));
        c.restore();
        c.roundRect(1.5, 1.5, 57, 57, 5);
        c.stroke(kInk, 3);
    }
    plank(out.add("object_6_1.png", 128, 24), 128, 24, kWood, 61);
    woodCrate(out.add("object_6_2.png", 64, 64), 64, Color::hex(0xc47a3f), true);
    {
        Canvas& c = out.add("object_9_1.png", 260, 20);
        plank(c, 260, 20, Color::hex(0xe0a35f), 91);
        c.circle(130, 10, 5.5);
        c.fillInk(Color::hex(0x6b4423), 1.8);
    }
    {
        Canvas& c = out.add("object_20_1.png", 48, 48);
        ball(c, 48, Color::hex(0x9aa3ad), 0.35);
        c.poly({{14, 30}, {20, 26}, {19, 18}}, false);
        c.stroke(kInk.withAlpha(0.6), 1.4);
        c.ellipse(17, 33, 6, 3.5);
        c.fill(Color::hex(0xffffff, 0.35));
    }
    {
        Canvas& c = out.add("object_20_2.png", 80, 40);
        plank(c, 80, 40, Color::hex(0xc98a4b), 202);
        for (double x : {16.0, 64.0}) {
            c.rect(x - 4, 1.5, 8, 37);
            c.fillInk(Color::hex(0x8894a6), 1.8);
            c.circle(x, 20, 1.8);
            c.fill(Color::hex(0xdde3ea));
        }
    }
    {
        Canvas& c = out.add("bigIronBall.png", 72, 72);
        ball(c, 72, Color::hex(0x4a5160), 0.45);
        c.circle(36, 36, 24);
        c.stroke(Color::hex(0x2f3440, 0.8), 2.2);
        // Eight rivets, turned by half a step (22.5 degrees), at radius 29 between the inner ring
        // at 24 and the rim.
        for (int i = 0; i < 8; ++i) {
            double a = rad(i * 45 + 22.5);
            c.circle(36 + 29 * std::cos(a), 36 + 29 * std::sin(a), 2.2);
            c.fillInk(Color::hex(0x9aa5b4), 1);
        }
        c.ellipse(25, 50, 10, 5.5);
        c.fill(Color::hex(0xffffff, 0.45));
    }
    // The light kinds some levels give (a tenth of the weight): the same size, drawn
    // pale and hollow, so that a player sees what the level will do with them.
    woodCrate(out.add("lightCrate.png", 60, 60), 60, Color::hex(0xf3e2c2), false);
    {
        Canvas& c = out.add("lightIronBall.png", 72, 72);
        ball(c, 72, Color::hex(0xb4bfcf), 0.6);
        c.circle(36, 36, 22);
        c.fill(Color::hex(0x6d7788, 0.55), true);
        c.stroke(Color::hex(0x4a5160, 0.8), 2.2);
        c.ellipse(25, 52, 10, 5.5);
        c.fill(Color::hex(0xffffff, 0.6));
    }
    {
        Canvas& c = out.add("nail.png", 16, 16);
        c.circle(8, 8, 6.5);
        c.fillRadial({6, 10}, 1, {8, 8}, 7, {{0, Color::hex(0xffffff)}, {1, Color::hex(0x8894a6)}},
                     true);
        c.stroke(kInk, 2);
        c.line(5, 8, 11, 8, Color::hex(0x5e6878), 1.4);
    }
    carBody(out.add("carBody.png", 170, 70));
    wheel(out.add("wheel.png", 44, 44));
    {
        Canvas& c = out.add("CordonSpt.png", 568, 6);
        c.rect(0, 0, 568, 6);
        c.fill(kInk.withAlpha(0.85));
        // Dashes of 14 px every 16 px let the dark strip show through as gaps. The integer
        // division gives 35 of them, red for even i, so the first and last are both red.
        for (int i = 0; i < 568 / 16; ++i) {
            c.rect(i * 16 + 1, 1, 14, 4);
            c.fill(i % 2 ? Color::hex(0xffffff) : Color::hex(0xff3b3b));
        }
    }
}

void PropArt::addMechanisms(FrameSet& out) {
    for (int n = 1; n <= 4; ++n) hairDryer(out.add(name("hairDryer%d.png", n), 110, 80), n - 1);
    wind(out.add("wind.png", 40, 40));
    // Sag of the mat per frame: at rest, deepest, coming back, thrown above rest, nearly settled.
    // The centre heights are 56, 29, 41, 65 and 53. The loop reads one entry per frame, so the
    // count and the array must change together.
    const double dips[] = {0, 9, 5, -3, 1};
    for (int n = 1; n <= 5; ++n)
        bouncingBed(out.add(name("bouncingBed%d.png", n), 150, 60), dips[n - 1]);
}

void PropArt::addGlass(FrameSet& out) {
    glassPane(out.add("glass.png", 24, 128), 0);
    for (int n = 1; n <= 6; ++n) glassPane(out.add(name("glass%d.png", n), 24, 128), n);
    for (int n = 1; n <= 13; ++n) {
        // Sizes from 16 to 40 px, worked out from n so that the shards vary: n = 1 is 23 x 27 and
        // n = 4 is 19 x 35. No two of the 13 share a width or a height, as 7 and 11 have no factor
        // in common with 25.
        int w = 16 + (n * 7) % 25, h = 16 + (n * 11) % 25;
        shard(out.add(name("glassTatter_%d.png", n), w, h), n, w, h);
    }
}

}  // namespace assetgen
