// Small drawing pieces shared by several art files (stars, sparks, smoke puffs)
// and a fixed pseudo-random sequence so irregular shapes come out the same each run.
#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace assetgen {

inline constexpr double kPi = 3.14159265358979323846;

/// Degrees to radians.
inline double rad(double deg) {
    return deg * kPi / 180.0;
}

/// A small deterministic generator (xorshift), seeded per shape.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 1) {}
    /// Uniform in [0, 1).
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ & 0xffffff) / double(0x1000000);
    }
    /// Uniform in [a, b).
    double range(double a, double b) { return a + (b - a) * next(); }

private:
    std::uint32_t s_;
};

/// A five-pointed star path, filled (and outlined when `outline` > 0).
void drawStar(Canvas& c, double x, double y, double r, const Color& fill, double outline);
/// A four-pointed twinkle.
void drawTwinkle(Canvas& c, double x, double y, double r, const Color& col);
/// A jagged burst: `points` spikes between radius `inner` and `outer`, turned by `turnDeg`.
std::vector<Pt> burst(double x, double y, double inner, double outer, int points, double turnDeg,
                      std::uint32_t seed = 0);
/// A soft round puff of smoke (radial fade), for explosions and the hair dryer.
void drawPuff(Canvas& c, double x, double y, double r, const Color& col, double alpha);
/// The fuse's flame: a glow, a star of rays and a white core.
void drawFuseSpark(Canvas& c, double x, double y, double r, double turnDeg);

}  // namespace assetgen
