// ArtUtil: shared shapes.
#include "ArtUtil.h"

#include <cmath>

namespace assetgen {

// Builds small shapes as paths on a Canvas from a centre and a radius, then fills them. Corner
// angles are given in degrees and pass through rad before the trigonometry. drawFuseSpark layers
// its parts from back to front and takes its rays from burst, which only returns points and draws
// nothing.
void drawStar(Canvas& c, double x, double y, double r, const Color& fill, double outline) {
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        double a = rad(90 + i * 36);
        double rr = i % 2 ? r * 0.45 : r;
        pts.push_back({x + rr * std::cos(a), y + rr * std::sin(a)});
    }
    c.poly(pts);
    outline > 0 ? c.fillInk(fill, outline) : c.fill(fill);
}

void drawTwinkle(Canvas& c, double x, double y, double r, const Color& col) {
    // Both control points of each curve coincide near the centre, 14 units out on each axis for r
    // = 100, which pulls the sides inward between the tips.
    const double k = r * 0.14;
    c.newPath();
    c.moveTo(x, y + r);
    c.curveTo(x + k, y + k, x + k, y + k, x + r, y);
    c.curveTo(x + k, y - k, x + k, y - k, x, y - r);
    c.curveTo(x - k, y - k, x - k, y - k, x - r, y);
    c.curveTo(x - k, y + k, x - k, y + k, x, y + r);
    c.closePath();
    c.fill(col);
}

std::vector<Pt> burst(double x, double y, double inner, double outer, int points, double turnDeg,
                      std::uint32_t seed) {
    std::vector<Pt> pts;
    Rng rng(seed + 7);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so 6 points give 12 corners 30 degrees apart.
        double a = rad(turnDeg + i * 180.0 / points);
        // Seed 0 keeps the tips equal; another seed scales each by 0.8 to 1.1, repeatably.
        double r = i % 2 ? inner : outer * (seed ? rng.range(0.8, 1.1) : 1.0);
        pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
    }
    return pts;
}

void drawPuff(Canvas& c, double x, double y, double r, const Color& col, double alpha) {
    c.circle(x, y, r);
    c.fillRadial({x - r * 0.3, y + r * 0.3}, r * 0.1, {x, y}, r,
                 {{0, col.shade(0.25).withAlpha(alpha)},
                  {0.7, col.withAlpha(alpha * 0.9)},
                  {1, col.withAlpha(0)}});
}

void drawFuseSpark(Canvas& c, double x, double y, double r, double turnDeg) {
    c.circle(x, y, r * 1.6);
    c.fillRadial({x, y}, r * 1.6,
                 {{0, Color::hex(0xfff2a8, 0.9)},
                  {0.5, Color::hex(0xffa62b, 0.5)},
                  {1, Color::hex(0xff5a1f, 0)}});
    c.poly(burst(x, y, r * 0.35, r * 1.2, 6, turnDeg));
    c.fill(Color::hex(0xffd23f));
    c.circle(x, y, r * 0.35);
    c.fill(Color::hex(0xffffff));
}

}  // namespace assetgen
