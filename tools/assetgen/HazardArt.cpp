// HazardArt: cloud (anchored at its top centre by the game), raindrop bullets
// (hit radius 0.3 x width), beams stretched along x, turrets facing left with the
// muzzle at (5 %, 65 %) of the picture, bombs (hit circle 0.4 x width) and fire crackers.
#include "HazardArt.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ArtUtil.h"

namespace assetgen {
namespace {

// Draws the hazard pictures from shapes at fixed coordinates, layered from back to front. The add
// methods create a canvas for each frame in the FrameSet, turn the number in its name into a
// phase, fuse length or blast step, and pass both to a draw function. Canvas sizes given there
// must agree with the coordinates used in the drawing. Scattered details come from generators with
// fixed seeds, so a frame looks the same on every run.
std::string name(const char* pattern, int n) {
    char buf[48];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// ---- cloud ---------------------------------------------------------------

struct Puff {
    // `phase` is in radians and offsets the swelling, so that the puffs do not all grow at once.
    double x, y, r, phase;
};

// Order matters: drawCloud lights the first five as the upper puffs. Positions are for a 260 x 140
// picture.
const Puff kCloudPuffs[] = {{42, 58, 28, 0.0},  {84, 80, 40, 1.1},  {138, 92, 47, 2.3},
                            {190, 78, 38, 3.4}, {226, 56, 27, 4.4}, {28, 40, 20, 5.1},
                            {236, 38, 18, 0.6}, {130, 50, 50, 1.7}};

void cloudShape(Canvas& c, double t, double swell) {
    c.newPath();
    for (const Puff& p : kCloudPuffs) {
        double r = p.r * (1 + swell * std::sin(t * 2 * kPi + p.phase));
        // Drops the current point; otherwise the arc would be joined to the previous puff by a
        // line.
        cairo_new_sub_path(c.cr());
        c.arc(p.x, p.y, r, 0, 360);
        cairo_close_path(c.cr());
    }
    cairo_new_sub_path(c.cr());
    cairo_rectangle(c.cr(), 28, 22, 210, 34);
}

// (x, y) is the upper left corner of the bolt, which hangs 38 * s below it. The outline is stroked
// inside the scaling, so at s = 0.65 it is 1.43 wide instead of 2.2.
void drawBolt(Canvas& c, double x, double y, double s, double alpha) {
    c.save();
    c.translate(x, y);
    c.scale(s, s);
    c.poly({{0, 0}, {12, 0}, {6, -14}, {14, -14}, {-2, -38}, {3, -20}, {-6, -20}});
    c.fill(Color::hex(0xfff36b, alpha), true);
    c.stroke(kInk.withAlpha(alpha), 2.2);
    c.restore();
}

void drawCloud(Canvas& c, double t, double flash, bool bolt) {
    const Color body = Color::hex(0x5d6678).mix(Color::hex(0x9aa3c0), flash);
    cloudShape(c, t, 0.045);
    // Stroked before the fill: the body then hides the lines between puffs and the inner half of
    // the stroke, leaving 3 units of outline around the silhouette. The stroke uses up the path,
    // so it is built again.
    c.stroke(kInk, 6);
    cloudShape(c, t, 0.045);
    c.fillLinear({0, 140}, {0, 20}, {{0, body.shade(0.22)}, {1, body.shade(-0.2)}});
    // Lit tops of the upper puffs.
    c.save();
    // Highlights, the dark belly and the flash glow are cut to the silhouette until the restore
    // below.
    cloudShape(c, t, 0.045);
    c.clip();
    for (int i = 0; i < 5; ++i) {
        const Puff& p = kCloudPuffs[i];
        // Must use the same swell as cloudShape above, or the highlights would drift off their
        // puffs.
        double r = p.r * (1 + 0.045 * std::sin(t * 2 * kPi + p.phase));
        c.circle(p.x - r * 0.15, p.y + r * 0.2, r * 0.78);
        c.fill(Color::hex(0xffffff, 0.10 + 0.1 * flash));
    }
    c.rect(0, 0, 260, 34);
    c.fill(Color::hex(0x2d3342, 0.35));
    if (flash > 0) {
        c.circle(150, 60, 70);
        // The glow fades to alpha 0 at radius 70, so the circle shows no edge.
        c.fillRadial({150, 60}, 70,
                     {{0, Color::hex(0xfff6b0, 0.55 * flash)}, {1, Color::hex(0xfff6b0, 0)}});
    }
    c.restore();
    // Face: angry eyes and a grumpy mouth.
    for (double s : {-1.0, 1.0}) {
        // `s` mirrors the two eyes around x = 132. Pupils shift towards the middle, and each brow
        // drops from ey + 14 outside to ey + 7 inside, which makes the frown.
        double ex = 132 + s * 20, ey = 62;
        c.ellipse(ex, ey, 9, 8);
        c.fillInk(Color::hex(0xffffff), 2.4);
        c.circle(ex - s * 2, ey - 1.5, 4.2);
        c.fill(kInk);
        c.circle(ex - s * 2 - 1.2, ey, 1.3);
        c.fill(Color::hex(0xffffff));
        c.line(ex + s * 11, ey + 14, ex - s * 7, ey + 7, kInk, 3.4);
    }
    c.newPath();
    c.moveTo(118, 38);
    // The control points lie above the ends, so with y up the mouth bends downwards at the
    // corners.
    c.curveTo(124, 45, 140, 45, 146, 38);
    c.stroke(kInk, 3);
    if (bolt) {
        drawBolt(c, 178, 34, 0.95, 1.0);
        // The second bolt follows the flash but keeps a minimum: flash 1 gives alpha 0.85, 0.45
        // gives about 0.38, and anything under 0.3 gives 0.255.
        drawBolt(c, 82, 30, 0.65, 0.85 * std::max(0.3, flash));
    }
}

// ---- raindrop bullet -------------------------------------------------------

void dropPath(Canvas& c, double x, double y, double r) {
    // A teardrop around a circle of radius `r` at (x, y), with its tip 1.75 * r above the centre.
    // It runs from the tip down the right side, round the bottom and back up the left as a mirror
    // image.
    c.newPath();
    c.moveTo(x, y + r * 1.75);
    c.curveTo(x + r * 0.45, y + r * 1.05, x + r, y + r * 0.55, x + r, y);
    // The angle has to decrease so that the arc passes through -90 degrees, the bottom; an
    // increasing one would go over the top.
    c.arcNegative(x, y, r, 0, -180);
    c.curveTo(x - r, y + r * 0.55, x - r * 0.45, y + r * 1.05, x, y + r * 1.75);
    c.closePath();
}

const Color kRain = Color::hex(0x3fb6ff);

void drawBullet(Canvas& c, int n) {
    const double cx = 12, cy = 12;
    if (n == 1) {
        // The round part has radius 7.2 = 0.3 x 24, the hit radius. The drop spans y from 2.6 to
        // 22.4, which leaves room for its outline within 24.
        dropPath(c, cx, cy - 2.2, 7.2);
        c.fillLinear({6, 18}, {18, 4}, {{0, kRain.shade(0.45)}, {1, kRain.shade(-0.2)}}, true);
        c.stroke(kInk, 1.8);
        c.ellipse(cx - 2.6, cy - 1, 1.8, 3);
        c.fill(Color::hex(0xffffff, 0.85));
        return;
    }
    // 2-5: the drop bursts into a splash crown and flying droplets.
    const double t = (n - 2) / 3.0;
    // Frame 2 has t = 0 and full alpha; frame 5 has t = 1 and alpha 0.35.
    const double alpha = 1 - 0.65 * t;
    // Droplets and outlines overlap, so they are drawn opaque and faded together.
    c.beginLayer();
    c.ellipse(cx, cy - 3, 5 + 5 * t, 3.2 - 1.6 * t);
    c.fill(kRain.shade(0.2), true);
    c.stroke(kInk, 1.4);
    for (int i = 0; i < 6; ++i) {
        // Angles run from 20 to 160 degrees, so the droplets fly upwards only. Their distance
        // grows from 5 to 13 while their radius halves.
        double a = rad(20 + i * 28);
        double d = 3 + 8 * (t + 0.25);
        double r = 2.2 - 1.1 * t;
        c.circle(cx + d * std::cos(a), cy - 3 + d * std::sin(a) * 0.9, r);
        c.fill(kRain.shade(0.3), true);
        c.stroke(kInk, 0.8);
    }
    c.endLayer(alpha);
}

// ---- lasers ---------------------------------------------------------------

void drawBeam(Canvas& c, bool bright) {
    // Colour changes with y alone, so every column is the same and stretching along x does not
    // distort the beam. The outer stops have alpha 0, which gives soft edges.
    const double h = 14, mid = h / 2;
    c.rect(0, 0, 64, h);
    c.fillLinear({0, 0}, {0, h},
                 {{0, Color::hex(0xff2e4d, 0)},
                  {0.2, Color::hex(0xff2e4d, bright ? 0.55 : 0.4)},
                  {0.38, Color::hex(0xff6b7f, 0.95)},
                  {0.5, Color::hex(0xffffff, 1)},
                  {0.62, Color::hex(0xff6b7f, 0.95)},
                  {0.8, Color::hex(0xff2e4d, bright ? 0.55 : 0.4)},
                  {1, Color::hex(0xff2e4d, 0)}});
    // The offset must stay half of the height to keep the core centred: 1.6 of 3.2, or 1.1 of 2.2.
    c.rect(0, mid - (bright ? 1.6 : 1.1), 64, bright ? 3.2 : 2.2);
    c.fill(Color::hex(0xffffff, 0.9));
}

void drawSpark(Canvas& c, int f) {
    const double cx = 24, cy = 24;
    // One full sine over 9 frames, so the size runs smoothly from the last frame back to the
    // first, between 0.64 and 1.
    const double pulse = 0.82 + 0.18 * std::sin(f / 9.0 * 2 * kPi);
    c.circle(cx, cy, 23);
    c.fillRadial({cx, cy}, 23,
                 {{0, Color::hex(0xffe0a0, 0.9)},
                  {0.45, Color::hex(0xff5a3c, 0.45)},
                  {1, Color::hex(0xff2e4d, 0)}});
    c.poly(burst(cx, cy, 5, 21 * pulse, 8, f * 11, 0));
    c.fill(Color::hex(0xff8a3d));
    c.poly(burst(cx, cy, 4, 14 * pulse, 8, f * 11 + 22.5, 0));
    c.fill(Color::hex(0xffd23f));
    c.circle(cx, cy, 5.5 * pulse);
    c.fill(Color::hex(0xffffff));
    // The seed changes with the frame, so the sparks jump about from one to the next, yet repeat
    // exactly on another run.
    Rng rng(100 + f);
    for (int i = 0; i < 5; ++i) {
        double a = rng.range(0, 2 * kPi), d = rng.range(9, 21);
        c.circle(cx + d * std::cos(a), cy + d * std::sin(a), rng.range(0.8, 1.8));
        c.fill(Color::hex(0xfff2b0));
    }
}

void drawMachine(Canvas& c, int f) {
    const Color steel = Color::hex(0x8895a8);
    // 41.6 here. Barrel, fins, ring and lens are all placed relative to it, so they stay in line
    // with the beam.
    const double my = 64 * 0.65;  // muzzle height; the beam starts at x = 5 % of the width
    // Stand.
    c.poly({{44, 0}, {92, 0}, {86, 12}, {50, 12}});
    c.fillLinear({0, 12}, {0, 0}, {{0, Color::hex(0x5a6374)}, {1, Color::hex(0x3e4553)}}, true);
    c.stroke(kInk, 2.4);
    // Body.
    c.roundRect(34, 10, 58, 46, 9);
    c.fillLinear({0, 56}, {0, 10}, {{0, steel.shade(0.35)}, {1, steel.shade(-0.25)}}, true);
    c.stroke(kInk, 2.8);
    c.roundRect(40, 46, 30, 5, 2.5);
    c.fill(Color::hex(0xffffff, 0.45));
    // Warning stripes.
    c.save();
    // The slanted stripes start left of the band and end right of it, so they are clipped to its
    // rounded shape.
    c.roundRect(40, 14, 46, 8, 3);
    c.clip();
    c.rect(40, 14, 46, 8);
    c.fill(Color::hex(0xffc300));
    for (int i = 0; i < 8; ++i) {
        c.poly({{36.0 + i * 8, 14}, {40.0 + i * 8, 14}, {46.0 + i * 8, 22}, {42.0 + i * 8, 22}});
        c.fill(Color::hex(0x2b1d1a));
    }
    c.restore();
    // The band is outlined after the clip is gone, since the clip would cut off the outer half of
    // the stroke.
    c.roundRect(40, 14, 46, 8, 3);
    c.stroke(kInk, 1.8);
    // Lights: a chaser over three lamps.
    for (int i = 0; i < 3; ++i) {
        // A lamp is lit for 4 of 10 frames, and each is 3 frames ahead of its left neighbour. The
        // right lamp comes on at f = 4, the middle one at 7 and the left one at 10, which is frame
        // 0 again, so the light runs towards the muzzle.
        bool on = (f + i * 3) % 10 < 4;
        double lx = 52 + i * 12, ly = 32;
        if (on) {
            c.circle(lx, ly, 7);
            c.fillRadial({lx, ly}, 7,
                         {{0, Color::hex(0xff4d4d, 0.6)}, {1, Color::hex(0xff4d4d, 0)}});
        }
        c.circle(lx, ly, 3.6);
        c.fillInk(on ? Color::hex(0xff5252) : Color::hex(0x7a2a2a), 1.6);
        if (on) {
            c.circle(lx - 1, ly + 1, 1.1);
            c.fill(Color::hex(0xffffff));
        }
    }
    // Barrel with cooling fins, pointing left.
    c.roundRect(10, my - 6, 28, 12, 4);
    c.fillLinear(
        {0, my + 6}, {0, my - 6},
        {{0, Color::hex(0x6b778a)}, {0.4, Color::hex(0xb6c0cf)}, {1, Color::hex(0x4b5464)}}, true);
    c.stroke(kInk, 2.4);
    for (int i = 0; i < 3; ++i) {
        c.roundRect(17 + i * 6, my - 8, 3.4, 16, 1.5);
        c.fillInk(Color::hex(0x56606f), 1.5);
    }
    // Muzzle ring and lens, glowing with the beam.
    c.roundRect(3, my - 8, 9, 16, 3);
    c.fillInk(Color::hex(0x3e4553), 2.4);
    // Swings between 0.1 and 1 once in 10 frames. The halo radius follows from 6.2 to 8, and the
    // lens turns whiter with it.
    const double glow = 0.55 + 0.45 * std::sin(f / 10.0 * 2 * kPi);
    c.circle(5, my, 6 + 2 * glow);
    c.fillRadial({5, my}, 6 + 2 * glow,
                 {{0, Color::hex(0xffb0b8, 0.9)}, {1, Color::hex(0xff2e4d, 0)}});
    c.ellipse(5, my, 2.2, 4.6);
    c.fill(Color::hex(0xff6b7f).mix(Color::hex(0xffffff), glow * 0.6));
    // Antenna with a beacon.
    c.line(80, 56, 80, 62, kInk, 2.2);
    c.circle(80, 61.5, 2.4);
    // Lit in frames 0, 1, 5 and 6, so the beacon blinks twice per loop.
    c.fillInk(f % 5 < 2 ? Color::hex(0x59ff8a) : Color::hex(0x2a7a45), 1.2);
    // Rivets.
    for (Pt p : {Pt{40, 28}, Pt{86, 28}, Pt{40, 42}, Pt{86, 42}}) {
        c.circle(p.x, p.y, 1.6);
        c.fillInk(Color::hex(0xc9d1dd), 1);
    }
}

// ---- bomb and fire cracker -------------------------------------------------

void drawBomb(Canvas& c, double fuse, int frame) {
    // The ball with half its outline reaches 21.9, just inside the hit circle of 0.4 x 56 = 22.4.
    const double cx = 28, cy = 25, r = 20.5;
    // The ball reddens only near the end: 0.3 in frame 4 and 0.6 in frame 5.
    const double heat = frame >= 4 ? (frame - 3) * 0.3 : 0;
    // Fuse: a curl from the cap; `fuse` is the share left unburnt.
    std::vector<Pt> path;
    // `fuse` shortens the range of t, not the shape, so the fuse burns back along the same curve.
    // At 0.15 it ends 2.4 to the right of its root instead of 16.
    for (int i = 0; i <= 20; ++i) {
        double t = i / 20.0 * fuse;
        path.push_back({cx + 4 + 16 * t, cy + r + 4 + 5 * std::sin(t * 2.4)});
    }
    // Drawn twice, wide and dark, then narrow and light, which leaves an outline of 1.1 on each
    // side.
    c.poly(path, false);
    c.stroke(kInk, 4.4);
    c.poly(path, false);
    c.stroke(Color::hex(0xc8a26a), 2.2);
    // Ball.
    c.circle(cx, cy, r);
    Color ball = Color::hex(0x323a55).mix(Color::hex(0xe8413a), heat);
    // The inner circle sits up and to the left for an off-centre highlight; the outer one goes 2
    // beyond the rim, so the darkest shade is not quite reached there.
    c.fillRadial({cx - 8, cy + 8}, 2, {cx, cy}, r + 2,
                 {{0, ball.shade(0.45)}, {0.5, ball}, {1, ball.shade(-0.35)}}, true);
    c.stroke(kInk, 2.8);
    c.save();
    // Moving first makes the rotation turn the glint about its own centre, not about the corner of
    // the picture.
    c.translate(cx - 8, cy + 9);
    c.rotate(40);
    c.ellipse(0, 0, 7, 4);
    c.fill(Color::hex(0xffffff, 0.5));
    c.restore();
    c.circle(cx - 14, cy + 1, 1.8);
    c.fill(Color::hex(0xffffff, 0.4));
    // Cap.
    c.roundRect(cx - 2, cy + r - 3, 12, 8, 2);
    c.fillLinear({0, cy + r + 5}, {0, cy + r - 3},
                 {{0, Color::hex(0xb9c2d0)}, {1, Color::hex(0x6b778a)}}, true);
    c.stroke(kInk, 2.2);
    if (frame > 0) {
        // The last point is the burning end, so the spark travels with the shrinking fuse. Frame 0
        // is the unlit bomb.
        const Pt tip = path.back();
        drawFuseSpark(c, tip.x, tip.y, 4.2, frame * 25);
    }
}

// `steps` must be at least 2, because t divides by steps - 1. The blast is centred in a square of
// side `size`, which should be the canvas size.
void drawBlast(Canvas& c, int step, int steps, double size, std::uint32_t seed) {
    // step 0: white flash; then a fireball that grows, turns to smoke and fades.
    const double t = step / double(steps - 1);
    const double cx = size / 2, cy = size / 2;
    // Grows from 0.2 to 0.46 of the size and stops at t = 0.625; for 160 that is 32 to 73.6.
    const double rFire = size * (0.2 + 0.26 * std::min(1.0, t * 1.6));
    // Reaches 0 at t = 0.8, so with 6 steps the last two frames show just smoke and embers.
    const double fire = std::max(0.0, 1 - t * 1.25);
    // 0 at step 0, strongest near the middle and almost gone at the end.
    const double smoke = std::sin(std::min(1.0, t * 1.1) * kPi * 0.95);
    // The seed does not depend on the step, and every step draws the same number of values. Smoke
    // puffs and embers therefore keep their directions and move steadily from frame to frame. A
    // draw made only in some steps would break this.
    Rng rng(seed);
    // Smoke.
    for (int i = 0; i < 9; ++i) {
        double a = rng.range(0, 2 * kPi), d = rng.range(0.35, 0.8) * rFire * (0.6 + t);
        double r = rng.range(0.3, 0.45) * size * (0.4 + 0.6 * t);
        drawPuff(c, cx + d * std::cos(a), cy + d * std::sin(a) + t * 8, std::min(r, size * 0.3),
                 Color::hex(0x6e6a72), smoke * (1 - t * 0.7));
    }
    if (fire > 0) {
        // The three nested bursts fade as one layer; separately, the outer ones would show
        // through. Alpha stays at 1 until `fire` falls below about 0.77.
        c.beginLayer();
        c.blob(burst(cx, cy, rFire * 0.78, rFire, 9, step * 17, seed + step));
        c.fill(Color::hex(0xff4e1f), true);
        c.stroke(kInk, 3);
        c.blob(burst(cx, cy, rFire * 0.52, rFire * 0.72, 8, step * 23 + 10, seed + 50 + step));
        c.fill(Color::hex(0xffa21f));
        c.blob(burst(cx, cy, rFire * 0.3, rFire * 0.45, 7, step * 31, seed + 90 + step));
        c.fill(Color::hex(0xfff07a));
        c.endLayer(std::min(1.0, fire * 1.3));
    }
    if (step == 0) {
        c.circle(cx, cy, size * 0.3);
        c.fillRadial({cx, cy}, size * 0.3,
                     {{0, Color::hex(0xffffff, 1)},
                      {0.5, Color::hex(0xfff7c0, 0.8)},
                      {1, Color::hex(0xffd23f, 0)}});
    }
    // Flying embers.
    for (int i = 0; i < 10; ++i) {
        double a = rng.range(0, 2 * kPi);
        double d = size * (0.18 + 0.3 * t) * rng.range(0.8, 1.15);
        double r = (3.2 - 2.2 * t) * rng.range(0.7, 1.2);
        // Keeps the whole ember at least 1 inside the picture: at size 160 an ember of radius 1
        // gets no further than 78 from the centre.
        if (d + r > size / 2 - 1) d = size / 2 - 1 - r;
        c.circle(cx + d * std::cos(a), cy + d * std::sin(a), r);
        c.fill(Color::hex(0xffc23a, 1 - t * 0.8));
    }
}

void drawFireCracker(Canvas& c, double fuse, int frame) {
    const Color red = Color::hex(0xe63946);
    // Fuse.
    std::vector<Pt> path;
    // As with the bomb, `fuse` cuts the curve short: the tip is at y = 70 when whole and at 59.2
    // for 0.1.
    for (int i = 0; i <= 12; ++i) {
        double t = i / 12.0 * fuse;
        path.push_back({16 + 3 * std::sin(t * 5), 58 + 12 * t});
    }
    c.poly(path, false);
    c.stroke(kInk, 4);
    c.poly(path, false);
    c.stroke(Color::hex(0xc8a26a), 2);
    // Stick.
    c.roundRect(6, 3, 20, 56, 4);
    // The shades run across the stick, with the light at 0.35 of its width, so it looks round.
    c.fillLinear({6, 0}, {26, 0},
                 {{0, red.shade(-0.15)}, {0.35, red.shade(0.25)}, {1, red.shade(-0.3)}}, true);
    c.stroke(kInk, 2.6);
    for (double y : {9.0, 47.0}) {
        c.rect(6, y, 20, 5);
        c.fillInk(Color::hex(0xffc83a), 1.8);
    }
    drawStar(c, 16, 30, 6.5, Color::hex(0xffd23f), 1.5);
    c.roundRect(9, 16, 3, 26, 1.5);
    c.fill(Color::hex(0xffffff, 0.35));
    c.roundRect(5, 55, 22, 5, 2.5);
    c.fillInk(Color::hex(0xf4e3c0), 2);
    // Drawn last, so the spark stays visible when the fuse has burnt down behind the collar.
    if (frame > 0) {
        const Pt tip = path.back();
        drawFuseSpark(c, tip.x, tip.y, 3.8, frame * 30);
    }
}

void drawBang(Canvas& c, int step) {
    // The cracker's blast: a coloured star burst with confetti, then smoke.
    const double size = 120, cx = 60, cy = 60;
    // Divides by 4 to agree with the 5 steps passed to drawBlast, so star, confetti and fireball
    // share one clock.
    const double t = step / 4.0;
    drawBlast(c, step, 5, size, 4242);
    // The star is left out of the last step; before that its alpha falls from 1 to 0.25.
    if (t < 0.8) {
        c.beginLayer();
        c.poly(burst(cx, cy, 14 + 18 * t, 30 + 26 * t, 10, step * 9));
        c.fill(Color::hex(0xffe14d), true);
        c.stroke(kInk, 2.4);
        c.endLayer(1 - t);
    }
    Rng rng(77 + step);
    const Color confetti[] = {Color::hex(0x3a86ff), Color::hex(0xff006e), Color::hex(0x8ac926),
                              Color::hex(0xffbe0b)};
    for (int i = 0; i < 12; ++i) {
        // Starts at 22 for every piece and ends at 55 at most. The seed includes the step, so the
        // pieces scatter anew in each frame, unlike the embers.
        double a = rng.range(0, 2 * kPi), d = 22 + 30 * t * rng.range(0.7, 1.1);
        c.save();
        // The squared term makes the pieces sink faster with time, by 6 in the last step.
        c.translate(cx + d * std::cos(a), cy + d * std::sin(a) - 6 * t * t);
        c.rotate(rng.range(0, 180));
        c.rect(-2.5, -1.3, 5, 2.6);
        c.fill(confetti[i % 4].withAlpha(1 - t * 0.7));
        c.restore();
    }
}

}  // namespace

void HazardArt::addCloudAndRain(FrameSet& out) {
    // Phases are 0, 0.2, 0.4, 0.6 and 0.8; a sixth would equal the first, so the loop has no
    // doubled frame.
    for (int n = 1; n <= 5; ++n)
        drawCloud(out.add(name("cloud%d.png", n), 260, 140), (n - 1) / 5.0, 0, false);
    // Lightning at full flash, then a weaker one at 0.45.
    drawCloud(out.add("cloud7.png", 260, 140), 0.1, 1.0, true);
    drawCloud(out.add("cloud8.png", 260, 140), 0.15, 0.45, true);
    for (int n = 1; n <= 5; ++n) drawBullet(out.add(name("bullet%d.png", n), 24, 24), n);
}

// Lets other code draw the same cloud on its own canvas. The layout assumes 260 x 140 units, so
// another size needs a scale set on `c` first.
void HazardArt::drawCloudPicture(Canvas& c, double t, double flash, bool bolt) {
    drawCloud(c, t, flash, bolt);
}

// The same for the 24 x 24 bullet: n = 1 is the falling drop, 2 to 5 the splash.
void HazardArt::drawBulletPicture(Canvas& c, int n) {
    drawBullet(c, n);
}

void HazardArt::addLasers(FrameSet& out) {
    drawBeam(out.add("laser1.png", 64, 14), false);
    drawBeam(out.add("laser2.png", 64, 14), true);
    // The counts here, 9 sparks and 10 machines, are also the periods inside the draw functions;
    // changing one alone would make the loop jump.
    for (int n = 1; n <= 9; ++n) drawSpark(out.add(name("spark%d.png", n), 48, 48), n - 1);
    for (int n = 1; n <= 10; ++n)
        drawMachine(out.add(name("laserMachine%d.png", n), 96, 64), n - 1);
}

void HazardArt::addExplosives(FrameSet& out) {
    drawBomb(out.add("bomb.png", 56, 56), 1.0, 0);
    // The fuse shrinks from 0.83 to 0.15 over the five frames.
    for (int n = 1; n <= 5; ++n)
        drawBomb(out.add(name("bomb%d.png", n), 56, 56), 1.0 - 0.17 * n, n);
    // Names 6 to 11 become steps 0 to 5 of 6, all with one seed so that the smoke stays
    // continuous. The size argument has to match the larger canvas.
    for (int n = 6; n <= 11; ++n)
        drawBlast(out.add(name("bomb%d.png", n), 160, 160), n - 6, 6, 160, 1234);
    drawFireCracker(out.add("fireCracker.png", 32, 72), 1.0, 0);
    for (int n = 1; n <= 5; ++n)
        drawFireCracker(out.add(name("fireCracker%d.png", n), 32, 72), 1.0 - 0.18 * n, n);
    // Names 7 to 11 become steps 0 to 4, on the 120 x 120 canvas that drawBang is laid out for.
    for (int n = 7; n <= 11; ++n) drawBang(out.add(name("fireCracker%d.png", n), 120, 120), n - 7);
}

}  // namespace assetgen
