// What the physics makes solid, pixel by pixel: the boards, the polylines, and every
// pocket no falling object can reach (the ground under a hill, inside a closed block).
// Air is what a flood from the top of the map, or from any object placed in the map,
// reaches without crossing a board or a polyline. The painter draws this; the scenery
// check holds the drawing against it.
#pragma once

#include <cstdint>
#include <vector>

#include "LevelMap.h"

namespace levels {

class SolidMask {
public:
    explicit SolidMask(const LevelMap& map);

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    /// Pixel (x, y), y up from the map's bottom edge: no falling object can be there.
    bool solid(int x, int y) const { return !(at(x, y) & (kOpenAir | kEnclosedAir)); }
    /// Air that only an object placed there reaches (a closed room around an orange).
    bool enclosedAir(int x, int y) const { return at(x, y) & kEnclosedAir; }
    /// The index in the map's boards of the board covering (x, y), or -1.
    int boardAt(int x, int y) const { return board_[index(x, y)]; }
    /// True on a pixel a polyline passes through.
    bool onChain(int x, int y) const { return at(x, y) & kChain; }
    /// True when a board or a polyline covers the pixel (solid by a body, not enclosed).
    bool body(int x, int y) const { return at(x, y) & (kBoard | kChain); }
    /// Points 1 px apart on the boards' edges and the polylines that touch air.
    std::vector<engine::Vec2> exposedSurface() const;

private:
    enum : uint8_t { kOpenAir = 1, kEnclosedAir = 2, kBoard = 4, kChain = 8 };

    int index(int x, int y) const { return y * width_ + x; }
    uint8_t at(int x, int y) const { return flags_[index(x, y)]; }
    void markChain(engine::Vec2 a, engine::Vec2 b);
    void flood(const std::vector<int>& seeds, uint8_t mark);
    bool touchesAir(engine::Vec2 p) const;

    const LevelMap& map_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> flags_;
    std::vector<int16_t> board_;
};

}  // namespace levels
