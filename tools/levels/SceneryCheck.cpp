// The 4 px match of drawn scenery and bodies; see SceneryCheck.h.
#include "SceneryCheck.h"

#include <cmath>
#include <filesystem>
#include <map>

namespace levels {

using engine::formats::kGidFlipDiagonal;
using engine::formats::kGidFlipHorizontal;
using engine::formats::kGidFlipVertical;
using engine::formats::kGidMask;

namespace {

// Marks every pixel within `radius` of a marked pixel of `edge`.
std::vector<uint8_t> near(const std::vector<uint8_t>& edge, int width, int height, float radius) {
    // The offsets are worked out once and stamped on each marked pixel. At radius 4, (4, 0)
    // belongs to the disc with 16 <= 16, and (3, 3) does not with 18.
    std::vector<std::pair<int, int>> disc;
    const int r = int(std::floor(radius));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (float(dx * dx + dy * dy) <= radius * radius) disc.push_back({dx, dy});
    std::vector<uint8_t> out(edge.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!edge[std::size_t(y * width + x)]) continue;
            for (auto [dx, dy] : disc) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height)
                    out[std::size_t(ny * width + nx)] = 1;
            }
        }
    return out;
}

// Pixels of `inside` with a 4-neighbour (within the width and height) outside it.
std::vector<uint8_t> boundary(const std::vector<uint8_t>& inside, int width, int height) {
    std::vector<uint8_t> out(inside.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!inside[std::size_t(y * width + x)]) continue;
            // Neighbours beyond the picture are skipped, so a body cut off by the picture's border
            // gets no edge along that border.
            const int n[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& p : n)
                if (p[0] >= 0 && p[1] >= 0 && p[0] < width && p[1] < height &&
                    !inside[std::size_t(p[1] * width + p[0])])
                    out[std::size_t(y * width + x)] = 1;
        }
    return out;
}

}  // namespace

// The pointers lead into the map's own layers, so they hold only while the map lives and its layer
// list is unchanged.
std::vector<const GidLayer*> SceneryCheck::drawnLayers(const LevelMap& map) {
    std::vector<const GidLayer*> out;
    for (const auto& l : map.tmx.layers)
        if (l.visible && l.name != "Sky") out.push_back(&l.gids);
    return out;
}

int SceneryCheck::sceneryFirstGid(const LevelMap& map) {
    // The tileset is recognised by its picture's file name alone; the folder and the tileset's own
    // name play no part.
    for (const auto& ts : map.tmx.tilesets)
        if (std::filesystem::path(ts.imagePath).filename() == "Scenery.png") return ts.firstGid;
    return 0;
}

// Lays the covered pixels of all the given layers over one another in a single mask, so a pixel
// counts as drawn when at least one layer draws it. Cells with a foreign gid are reported in `out`
// and add nothing to the mask.
std::vector<uint8_t> SceneryCheck::drawn(const std::vector<const GidLayer*>& layers,
                                         std::vector<std::string>& out) const {
    const int w = solid_.width(), h = solid_.height(), t = tiles_.tileSize();
    const int cols = map_.tmx.width, rows = map_.tmx.height;
    std::vector<uint8_t> mask(std::size_t(w) * std::size_t(h), 0);
    for (const GidLayer* layer : layers) {
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                const uint32_t gid = (*layer)[std::size_t(row * cols + col)];
                // The flip flags share the number with the tile, so they are masked off before it
                // is tested for empty or turned into a local id.
                if ((gid & kGidMask) == 0) continue;
                const int id = int(gid & kGidMask) - firstGid_;
                if (id < 0 || id >= tiles_.count()) {
                    out.push_back("cell (col " + std::to_string(col) + ", row " +
                                  std::to_string(row) + "): gid " + std::to_string(gid & kGidMask) +
                                  " is not a Scenery tile");
                    continue;
                }
                // Sky, decoration and background tiles may lie anywhere, since they are not meant
                // to match a body.
                if (!tiles_.solid(id)) continue;
                for (int v = 0; v < t; ++v)
                    for (int u = 0; u < t; ++u) {
                        // Screen pixel (u, t-1-v) of the cell shows the tile's source pixel
                        // after undoing the flips, vertical and horizontal, then diagonal.
                        int sx = u, sy = t - 1 - v;
                        // sx and sy count from the tile's top left, as in the image. For the
                        // bottom pixel, v = 0, of a 32 px tile sy starts at 31; a vertical flip
                        // makes it 0, and covers() is then asked for row 31 from the bottom, the
                        // top one.
                        if (gid & kGidFlipVertical) sy = t - 1 - sy;
                        if (gid & kGidFlipHorizontal) sx = t - 1 - sx;
                        // The swap has to come last: done first, a tile with the diagonal flip and
                        // just one of the others would read the wrong source pixel.
                        if (gid & kGidFlipDiagonal) std::swap(sx, sy);
                        if (!tiles_.covers(id, sx, t - 1 - sy)) continue;
                        const int x = col * t + u, y = h - (row + 1) * t + v;
                        if (x < w && y >= 0) mask[std::size_t(y * w + x)] = 1;
                    }
            }
    }
    return mask;
}

// Holds picture and bodies against each other in two passes. The first looks at pixels where they
// differ, the second at points on the bodies' surface, and both add to counts per cell that become
// the lines of the report.
std::vector<std::string> SceneryCheck::problems(const std::vector<const GidLayer*>& layers) const {
    std::vector<std::string> out;
    // w is cut to the screen, but drawnFull keeps the mask's full width. Its rows must be stepped
    // with fullWidth, while d, s and the edge masks use w.
    const int w = std::min(solid_.width(), int(kScreenWidth)), h = solid_.height();
    const int fullWidth = solid_.width();
    std::vector<uint8_t> drawnFull = drawn(layers, out);
    // Only the screen counts: what lies beyond its right edge is never seen.
    std::vector<uint8_t> d(std::size_t(w) * std::size_t(h)), s(d.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            d[std::size_t(y * w + x)] = drawnFull[std::size_t(y * fullWidth + x)];
            s[std::size_t(y * w + x)] = solid_.solid(x, y);
        }
    // Neither test is enough alone. An undrawn body 8 px thick has each pixel within 4 px of its
    // own edge, so the pixel test forgives it; the surface test still finds no drawn edge nearby.
    const std::vector<uint8_t> nearSolidEdge = near(boundary(s, w, h), w, h, kSceneryTolerance);
    const std::vector<uint8_t> nearDrawnEdge = near(boundary(d, w, h), w, h, kSceneryTolerance);

    // Per cell: pixels drawn in the air, solid pixels not drawn, body edges not drawn.
    const int t = tiles_.tileSize();
    struct Count {
        int drawnInAir = 0, notDrawn = 0, edgeNotDrawn = 0;
    };
    // Sorted by column and then by row, so the report goes down one column before it moves to the
    // next.
    std::map<std::pair<int, int>, Count> cells;
    // Turns y up into a row counted from the top: with h = 640 and 32 px tiles, y = 0 gives 639 /
    // 32 = 19, the bottom row, and y = 639 gives row 0.
    auto cellOf = [&](int x, int y) { return std::pair{x / t, (h - 1 - y) / t}; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y * w + x);
            if (d[i] == s[i] || nearSolidEdge[i]) continue;
            (d[i] ? cells[cellOf(x, y)].drawnInAir : cells[cellOf(x, y)].notDrawn)++;
        }
    for (engine::Vec2 p : solid_.exposedSurface()) {
        // The screen's own borders are no surface a player sees.
        if (p.x <= 0.5f || p.x >= float(w) - 0.5f) continue;
        // A point on the top edge can have y equal to h, one past the last pixel row, so it is
        // pulled back inside before it is used as an index.
        const int x = std::min(w - 1, int(std::floor(p.x))), y = std::min(h - 1, int(p.y));
        if (!nearDrawnEdge[std::size_t(y * w + x)]) cells[cellOf(x, y)].edgeNotDrawn++;
    }

    int listed = 0;
    for (const auto& [cell, c] : cells) {
        // Counting goes on after the twelfth cell so that the closing line can tell the rest: 15
        // cells give 12 lines and "... and 3 more cells".
        if (++listed > 12) continue;
        // Tiled's coordinates, y down, as the designer finds the cell in the editor.
        const int x0 = cell.first * t, y0 = cell.second * t;
        std::string line = "cell (col " + std::to_string(cell.first) + ", row " +
                           std::to_string(cell.second) + ") at x " + std::to_string(x0) + ".." +
                           std::to_string(x0 + t) + ", y " + std::to_string(y0) + ".." +
                           std::to_string(y0 + t) + " in Tiled:";
        for (auto [n, what] : {std::pair{c.drawnInAir, " px drawn where no body is,"},
                               std::pair{c.notDrawn, " px of body not drawn,"},
                               std::pair{c.edgeNotDrawn, " px of body edge with no drawn edge,"}})
            if (n) line.append(" ").append(std::to_string(n)).append(what);
        // Each part ends in a comma, and the last one goes. A cell enters the map only by having a
        // count raised, so there is always a comma to remove.
        line.pop_back();
        out.push_back(line + " (more than " + std::to_string(int(kSceneryTolerance)) +
                      " px apart)");
    }
    if (listed > 12) out.push_back("... and " + std::to_string(listed - 12) + " more cells");
    return out;
}

}  // namespace levels
