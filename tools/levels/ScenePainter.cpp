// Painting the generated layers from the bodies; see ScenePainter.h.
#include "ScenePainter.h"

#include <cmath>
#include <limits>

namespace levels {

using engine::Rect;
using engine::Vec2;

namespace {

// "%g" drops trailing zeros, so 32.0 reads "32" in the messages and 12.5 stays "12.5".
std::string num(float v) {
    char buf[32];
    snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// Scaling the distance to the nearest whole tile back by kTile makes the tolerance 0.01 px. With
// 32 px tiles, 48 gives 1.5 tiles, which is 0.5 from a whole number and so 16 px off the grid.
bool onGrid(float v) {
    return std::fabs(v / float(kTile) - std::round(v / float(kTile))) * float(kTile) < 0.01f;
}

// Rises (dy / dx) the hill tiles draw, and upright and flat runs.
bool drawableStep(Vec2 a, Vec2 b) {
    // Absolute differences let a segment pass whichever way it runs, so a slope and its mirror
    // image are judged alike.
    const float dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    if (dx < 0.01f || dy < 0.01f) return true;
    // The height is compared in px rather than as a ratio: a run of 32 with a rise of 64 fits
    // slope 2, while a rise of 96 fits none.
    for (float slope : {1.0f, 0.5f, 2.0f})
        if (std::fabs(dy - dx * slope) < 0.01f) return true;
    return false;
}

}  // namespace

// The world counts y up and Tiled counts it down, so each message turns y over with heightPx().
// For a board the height is subtracted as well, because Tiled names its top edge and the
// rectangle's origin is its bottom.
std::vector<std::string> ScenePainter::undrawable() const {
    std::vector<std::string> out;
    for (const Board& b : map_.boards) {
        const Rect& r = b.rect;
        // Boards wholly beyond the screen (the world's edge walls) are never seen.
        if (r.origin.x >= kScreenWidth || r.origin.x + r.size.width <= 0 ||
            r.origin.y >= map_.heightPx() || r.origin.y + r.size.height <= 0)
            continue;
        // Origin and size together decide all four edges: with both on the grid, the far edges are
        // on it too.
        if (!onGrid(r.origin.x) || !onGrid(r.origin.y) || !onGrid(r.size.width) ||
            !onGrid(r.size.height))
            out.push_back("board id " + std::to_string(b.id) + " at (" + num(r.origin.x) + ", " +
                          num(map_.heightPx() - r.origin.y - r.size.height) + ") in Tiled, " +
                          num(r.size.width) + " x " + num(r.size.height) +
                          ": its edges must lie on the " + std::to_string(kTile) +
                          " px grid to be drawn");
    }
    // Polylines get no pass for lying beyond the screen, unlike the boards above. Each yields at
    // most one line, since the loop over its points stops at the first fault.
    for (const Chain& c : map_.chains) {
        const std::string what = "static_object id " + std::to_string(c.id) + ": ";
        if (c.points.size() < 2) {
            out.push_back(what + "a polyline needs at least two points");
            continue;
        }
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const Vec2 p = c.points[i];
            if (!onGrid(p.x) || !onGrid(p.y)) {
                out.push_back(what + "point " + std::to_string(i) + " at (" + num(p.x) + ", " +
                              num(map_.heightPx() - p.y) + ") in Tiled is not on the " +
                              std::to_string(kTile) + " px grid");
                break;
            }
            // Both ends have passed the grid test by now, so what is left to judge is the slope
            // between them.
            if (i > 0 && !drawableStep(c.points[i - 1], p)) {
                const Vec2 a = c.points[i - 1];
                out.push_back(what + "the segment from (" + num(a.x) + ", " +
                              num(map_.heightPx() - a.y) + ") to (" + num(p.x) + ", " +
                              num(map_.heightPx() - p.y) + ") in Tiled rises " +
                              num(std::fabs(p.y - a.y)) + " over " + num(std::fabs(p.x - a.x)) +
                              "; the scenery has slopes of 45°, 1:2 and 2:1, and flat and "
                              "upright runs");
                break;
            }
        }
    }
    return out;
}

// Turns a tile name into the number a layer stores. A missing name yields 0, the empty cell, and a
// line in `problems`; painting goes on, so a name looked up for many cells is reported once for
// each.
uint32_t ScenePainter::gid(const std::string& name, std::vector<std::string>& problems) const {
    const int id = tiles_.idOf(name);
    if (id < 0) {
        problems.push_back("the tileset has no tile \"" + name + "\"");
        return 0;
    }
    return uint32_t(firstGid_ + id);
}

// dy counts up as in the mask, while rows count down from the top, hence row + 1 - dy. In a mask
// 640 px high with 32 px tiles, row 3 covers y 512 to 543; with dy = 1 the neighbour starts at 640
// - 3 * 32 = 544, just above it.
float ScenePainter::airAlong(int col, int row, int dx, int dy) const {
    const int h = solid_.height();
    const int x0 = (col + dx) * kTile, y0 = h - (row + 1 - dy) * kTile;
    // Open sky above the map; beyond its sides the world's edge walls stand.
    if (row - dy < 0) return 1;
    // Outside the sides and below the bottom counts as body, so ground that runs to the mask's
    // edge gets no end tile there.
    if (x0 < 0 || x0 >= solid_.width() || y0 < 0) return 0;
    int air = 0, seen = 0;
    for (int i = 0; i < kTile; ++i) {
        // The neighbour's pixels along the shared edge.
        const int x = dx == 0 ? x0 + i : (dx > 0 ? x0 : x0 + kTile - 1);
        const int y = dy == 0 ? y0 + i : (dy > 0 ? y0 : y0 + kTile - 1);
        if (!visible(x) || !solid_.inside(x, y)) continue;
        ++seen;
        air += !solid_.solid(x, y);
    }
    // A neighbour inside the mask but wholly past the visible width has no pixel to count and is
    // taken as air.
    return seen ? float(air) / float(seen) : 1;
}

// Picks one cell's tile in two ways. A cell whose visible pixels all belong to boards gets a tile
// by the board's place and size; every other cell with something solid in it gets the hill tile
// that fits its pixels best.
uint32_t ScenePainter::sceneryTile(int col, int row, std::vector<std::string>& problems) const {
    const int h = solid_.height();
    const int x0 = col * kTile, y0 = h - (row + 1) * kTile;
    int solidCount = 0, boardCount = 0, seen = 0, board = -1;
    for (int v = 0; v < kTile; ++v)
        for (int u = 0; u < kTile; ++u) {
            const int x = x0 + u, y = y0 + v;
            // Unseen pixels are left out of every count, so a cell cut by the screen's edge is
            // judged by the part that shows. That is why boardCount is later compared with `seen`
            // and not with the full tile area.
            if (!visible(x) || !solid_.inside(x, y)) continue;
            ++seen;
            solidCount += solid_.solid(x, y);
            if (solid_.boardAt(x, y) >= 0) {
                ++boardCount;
                // Where several boards share the cell, the last one scanned wins, which is the one
                // nearest the cell's top right.
                board = solid_.boardAt(x, y);
            }
        }
    if (seen == 0 || solidCount == 0) return 0;
    const bool airAbove = airAlong(col, row, 0, 1) >= 0.5f;

    if (boardCount == seen) {
        const Rect& r = map_.boards[std::size_t(board)].rect;
        // A board that reaches the map's bottom edge or goes below it is ground, whatever its
        // height.
        if (r.origin.y <= 0) {
            // The ground: grass on top, dirt below, the deepest row darker.
            if (airAbove) {
                // The left side is tested first, so a column one tile wide, with air on both
                // sides, gets the left end.
                if (airAlong(col, row, -1, 0) >= 0.5f) return gid("grass top, left end", problems);
                if (airAlong(col, row, 1, 0) >= 0.5f) return gid("grass top, right end", problems);
                return gid("grass top", problems);
            }
            return gid(row == map_.tmx.height - 1 ? "deep dirt" : "dirt", problems);
        }
        // A plank is exactly one tile high and wider than one tile; a single square board is
        // therefore stone.
        if (int(std::lround(r.size.height)) == kTile && r.size.width > float(kTile)) {
            // A plank: wooden board tiles with their ends.
            if (x0 <= int(std::lround(r.origin.x))) return gid("wooden board, left end", problems);
            // A board at x 64 and 96 wide has cells at 64, 96 and 128; the last ends at 160, the
            // board's far edge, and gets the right end.
            if (x0 + kTile >= int(std::lround(r.origin.x + r.size.width)))
                return gid("wooden board, right end", problems);
            return gid("wooden board", problems);
        }
        return gid(airAbove ? "stone, top edge" : "stone block", problems);
    }

    // Hills: the tile whose picture best covers the solid pixels; the check judges it.
    int best = -1;
    // An empty cell would be wrong on each solid pixel, so a tile has to beat that number. The
    // comparison is strict, and the lowest id keeps a tie.
    int bestMismatch = solidCount;  // drawing nothing
    for (int id = 0; id < tiles_.count(); ++id) {
        const std::string& name = tiles_.nameOf(id);
        if (name.rfind("hill floor", 0) != 0 && name.rfind("hill ceiling", 0) != 0 &&
            name != "hill fill")
            continue;
        int mismatch = 0;
        // Stops after a row once the tile can no longer win; the unfinished count is already too
        // high to be chosen.
        for (int v = 0; v < kTile && mismatch < bestMismatch; ++v)
            for (int u = 0; u < kTile; ++u) {
                const int x = x0 + u, y = y0 + v;
                if (!visible(x) || !solid_.inside(x, y)) continue;
                // Both sides count v and y up from the bottom, so no flip is needed. u and v run
                // to kTile, so the tileset's tiles must have that size.
                mismatch += tiles_.covers(id, u, v) != solid_.solid(x, y);
            }
        if (mismatch < bestMismatch) {
            bestMismatch = mismatch;
            best = id;
        }
    }
    if (best < 0) return 0;
    if (tiles_.nameOf(best) == "hill fill" && airAbove) return gid("hill, grass top", problems);
    return uint32_t(firstGid_ + best);
}

PaintedLayers ScenePainter::paint(std::vector<std::string>& problems) const {
    const int cols = map_.tmx.width, rows = map_.tmx.height;
    PaintedLayers out;
    out.sky.assign(std::size_t(cols * rows), 0);
    out.scenery.assign(out.sky.size(), 0);
    // Looked up once before the loops, so a missing wall tile is reported once and not for each
    // cell.
    const uint32_t room = gid("dark stone (background)", problems);
    for (int row = 0; row < rows; ++row) {
        const std::string skyName = "sky, map row " + std::to_string(row) +
                                    (row == 0          ? " (top)"
                                     : row == rows - 1 ? " (bottom)"
                                                       : "");
        const uint32_t sky = gid(skyName, problems);
        for (int col = 0; col < cols; ++col) {
            // Row-major with the top row first, the order GidLayer expects. The mask has to span
            // all cols by rows tiles, because enclosedAir does no range check.
            const std::size_t i = std::size_t(row * cols + col);
            // Inside a closed room the sky gives way to a wall.
            int enclosed = 0;
            const int x0 = col * kTile, y0 = solid_.height() - (row + 1) * kTile;
            for (int v = 0; v < kTile; ++v)
                for (int u = 0; u < kTile; ++u) enclosed += solid_.enclosedAir(x0 + u, y0 + v);
            // More than half of the cell must be enclosed: with 32 px tiles that is 513 of 1024
            // pixels, while exactly 512 still shows sky.
            out.sky[i] = enclosed * 2 > kTile * kTile ? room : sky;
            out.scenery[i] = sceneryTile(col, row, problems);
        }
    }
    return out;
}

}  // namespace levels
