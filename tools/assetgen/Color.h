// Colours of the art: straight-alpha RGBA in 0..1, built from hex literals.
#pragma once

#include <cstdint>

namespace assetgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    /// A colour from 0xRRGGBB and an alpha in 0..1.
    static constexpr Color hex(std::uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    /// This colour with another alpha.
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    /// Linear blend towards `o` by `t` (0 = this, 1 = o).
    constexpr Color mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    /// Lighter (t > 0, towards white) or darker (t < 0, towards black).
    constexpr Color shade(double t) const {
        return t >= 0 ? mix(Color{1, 1, 1, a}, t) : mix(Color{0, 0, 0, a}, -t);
    }
};

/// The one outline colour of every picture: a warm near-black.
inline constexpr Color kInk = Color::hex(0x2b1d1a);

}  // namespace assetgen
