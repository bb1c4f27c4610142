// The physics' solid pixels; see SolidMask.h.
#include "SolidMask.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace levels {

using engine::Vec2;

// The order matters: boards and polylines are marked first, since the floods stop at any marked
// pixel. Whatever still has no air mark at the end is solid. The map is kept by reference for
// exposedSurface() and must outlive the mask.
SolidMask::SolidMask(const LevelMap& map)
    : map_(map), width_(int(map.widthPx())), height_(int(map.heightPx())) {
    flags_.assign(std::size_t(width_) * height_, 0);
    board_.assign(flags_.size(), -1);
    for (std::size_t b = 0; b < map.boards.size(); ++b) {
        const engine::Rect& r = map.boards[b].rect;
        // A pixel belongs to a board when its centre lies inside.
        const int x0 = std::max(0, int(std::ceil(r.origin.x - 0.5f)));
        // The end is exclusive: a board at x 10 with width 5 gives x0 = ceil(9.5) = 10 and x1 =
        // ceil(14.5) = 15, so pixels 10 to 14.
        const int x1 = std::min(width_, int(std::ceil(r.origin.x + r.size.width - 0.5f)));
        const int y0 = std::max(0, int(std::ceil(r.origin.y - 0.5f)));
        const int y1 = std::min(height_, int(std::ceil(r.origin.y + r.size.height - 0.5f)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                flags_[index(x, y)] |= kBoard;
                // Where boards overlap, the later one in the map's list is kept.
                board_[index(x, y)] = int16_t(b);
            }
    }
    for (const Chain& c : map.chains)
        for (std::size_t i = 1; i < c.points.size(); ++i) markChain(c.points[i - 1], c.points[i]);

    std::vector<int> top;
    for (int x = 0; x < width_; ++x)
        if (!(at(x, height_ - 1) & (kBoard | kChain))) top.push_back(index(x, height_ - 1));
    // Open air is flooded before the objects are looked at, so an object standing in it finds its
    // pixel marked and starts no second flood.
    flood(top, kOpenAir);
    // Whatever an object stands in is air too, even in a closed room.
    std::vector<int> placed;
    for (const Thing& t : map.things) {
        if (t.name.rfind("glassTatter_", 0) == 0) continue;
        const int x = int(std::floor(t.rect.origin.x + t.rect.size.width / 2));
        const int y = int(std::floor(t.rect.origin.y + t.rect.size.height / 2));
        // Only a pixel with no mark at all can start a closed room; an object whose centre lies on
        // a body or in open air adds nothing.
        if (inside(x, y) && !at(x, y)) placed.push_back(index(x, y));
    }
    flood(placed, kEnclosedAir);
}

void SolidMask::markChain(Vec2 a, Vec2 b) {
    // Samples a quarter pixel apart mark an 8-connected line, which a 4-connected flood
    // cannot cross.
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // At least one step avoids dividing by zero when both ends are the same point; a segment 10 px
    // long gets 40 steps and 41 samples.
    const int steps = std::max(1, int(std::ceil(length * 4)));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const int x = int(std::floor(a.x + (b.x - a.x) * t));
        const int y = int(std::floor(a.y + (b.y - a.y) * t));
        if (inside(x, y)) flags_[index(x, y)] |= kChain;
    }
}

void SolidMask::flood(const std::vector<int>& seeds, uint8_t mark) {
    std::deque<int> queue;
    for (int s : seeds)
        if (!flags_[s]) {
            // Pixels are marked when queued, not when taken out, so none enters the queue twice,
            // even if the seeds repeat.
            flags_[s] |= mark;
            queue.push_back(s);
        }
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % width_, y = i / width_;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (!inside(n[0], n[1])) continue;
            const int j = index(n[0], n[1]);
            // Any mark stops the flood: a board, a polyline or air of either kind.
            if (flags_[j]) continue;
            flags_[j] |= mark;
            queue.push_back(j);
        }
    }
}

bool SolidMask::touchesAir(Vec2 p) const {
    const int cx = int(std::floor(p.x)), cy = int(std::floor(p.y));
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            if (inside(x, y) && !solid(x, y)) return true;
    return false;
}

std::vector<Vec2> SolidMask::exposedSurface() const {
    std::vector<Vec2> out;
    auto sample = [&](Vec2 a, Vec2 b) {
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Rounding up keeps the points at most 1 px apart: a length of 2.5 gives 3 steps.
        const int steps = std::max(1, int(std::ceil(length)));
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            Vec2 p(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            // The upper limits are included, since the far edge of a board flush with the border
            // lies exactly at the width or height. Callers must clamp before using such a point as
            // a pixel.
            if (p.x < 0 || p.y < 0 || p.x > float(width_) || p.y > float(height_)) continue;
            if (touchesAir(p)) out.push_back(p);
        }
    };
    for (const Board& b : map_.boards) {
        const engine::Rect& r = b.rect;
        const Vec2 corners[4] = {{r.origin.x, r.origin.y},
                                 {r.origin.x + r.size.width, r.origin.y},
                                 {r.origin.x + r.size.width, r.origin.y + r.size.height},
                                 {r.origin.x, r.origin.y + r.size.height}};
        // The last side runs back to the first corner. Each corner ends one side and starts the
        // next, so it can appear twice in the result.
        for (int i = 0; i < 4; ++i) sample(corners[i], corners[(i + 1) % 4]);
    }
    for (const Chain& c : map_.chains)
        for (std::size_t i = 1; i < c.points.size(); ++i) sample(c.points[i - 1], c.points[i]);
    return out;
}

}  // namespace levels
