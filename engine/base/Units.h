// The world scale and angle factors, each with its unit.
#pragma once

namespace engine {

/// Pixels of the design resolution per Box2D metre.
constexpr float PIXELS_PER_METER = 64.0f;
/// Degrees per radian, as the game writes it.
constexpr float DEGREES_PER_RADIAN = 57.29578f;
/// Radians per degree, as the game writes it.
constexpr float RADIANS_PER_DEGREE = 0.017453292f;

/// How far from the origin (design pixels, either axis) anything of a level may lie, and
/// the largest size it may have: a few screens. Beyond it, data is refused, not simulated.
constexpr float LEVEL_EXTENT = 4 * 1136.0f;

constexpr float toMeters(float pixels) {
    return pixels / PIXELS_PER_METER;
}
constexpr float toPixels(float meters) {
    return meters * PIXELS_PER_METER;
}

}  // namespace engine
