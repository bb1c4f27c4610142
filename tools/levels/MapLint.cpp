// Linting a level map; see MapLint.h.
#include "MapLint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace levels {

namespace {

std::string idText(int id) {
    return "object id " + std::to_string(id);
}

// Where Tiled shows the object: its x and y attributes, y down from the map's top.
std::string tiledPlace(const LevelMap& map, const Thing& t) {
    // A box's origin is its lower-left corner, so its height comes off as well to reach the top
    // edge Tiled counts from: on a 640 px map, a box 76 high at y 64 shows at 500. A polyline or
    // polygon keeps its origin point.
    const float y = map.heightPx() - t.rect.origin.y - (t.points ? 0 : t.rect.size.height);
    char buf[64];
    std::snprintf(buf, sizeof buf, " at (%g, %g) in Tiled", double(t.rect.origin.x), double(y));
    return buf;
}

// "glassTatter_P_N" with a pane 0..12 and a shard 1..13: the pane, or -1.
int shardPane(const std::string& name, int* shard) {
    int pane = -1, n = -1;
    char tail = 0;
    // The extra %c catches trailing text: "glassTatter_3_5" converts two items and matches,
    // "glassTatter_3_5x" converts three and does not. Ranges are left to the caller, which warns
    // about them.
    if (std::sscanf(name.c_str(), "glassTatter_%d_%d%c", &pane, &n, &tail) != 2) return -1;
    if (shard) *shard = n;
    return pane;
}

// Is the side of the screen at `x` (just outside it) closed from the ground up?
std::string openStretch(const LevelMap& map, const SolidMask& solid, float outsideX,
                        int insideColumn) {
    // First and last open pixel rows, counted up from the ground. Separate gaps are reported as
    // one stretch from the lowest to the highest, and an empty text means the side is closed.
    int from = -1, to = -1;
    for (int y = 0; y <= int(kEdgeWallHeight); ++y) {
        // Two things can close a row: scenery in the screen's outermost column, or a board
        // standing across the line just outside it.
        bool closed = solid.inside(insideColumn, y) && solid.solid(insideColumn, y);
        for (const Board& b : map.boards) {
            const engine::Rect& r = b.rect;
            // The row is tested at its middle, y + 0.5, so a board ending exactly at y does not
            // close the row above its edge.
            closed |= outsideX >= r.origin.x && outsideX <= r.origin.x + r.size.width &&
                      float(y) + 0.5f >= r.origin.y &&
                      float(y) + 0.5f <= r.origin.y + r.size.height;
        }
        if (!closed) {
            if (from < 0) from = y;
            to = y;
        }
    }
    if (from < 0) return "";
    // In Tiled's coordinates, y down.
    const int h = int(map.heightPx());
    // Rows turn over with the y axis: with rows 100 to 149 open on a 640 px map, the text says
    // from y 490 to 540. The + 1 takes in the whole of the last row.
    return "from y " + std::to_string(h - (to + 1)) + " to " + std::to_string(h - from) +
           " in Tiled";
}

}  // namespace

// Errors mark a map that cannot be played as it is; warnings mark things the game skips, ignores
// or treats in a way the designer may not expect.
LintReport lintMap(const LevelMap& map, const SolidMask& solid,
                   const std::vector<std::string>& knownNames, const std::string& openEdges) {
    LintReport out;
    const std::set<std::string> known(knownNames.begin(), knownNames.end());
    std::map<std::string, int> count;
    std::set<int> panes, shardPanes;
    for (const Thing& t : map.things) {
        ++count[t.name];
        int shard = 0;
        const int pane = shardPane(t.name, &shard);
        // The order of these cases matters: shards are recognised by their pattern before the list
        // of known names is asked, so they need not be in it.
        if (t.name.empty()) {
            out.warnings.push_back(idText(t.id) + tiledPlace(map, t) +
                                   " has no name and no type: the game skips it (pick its type "
                                   "from Tiled's list, or give it a name)");
        } else if (pane >= 0) {
            // Only shards within range are noted for their pane, so an out-of-range one does not
            // hide that its pane has none.
            if (pane > 12 || shard < 1 || shard > 13)
                out.warnings.push_back(idText(t.id) + " \"" + t.name + "\"" + tiledPlace(map, t) +
                                       ": panes are 0 to 12, shards 1 to 13; the game never "
                                       "makes this shard");
            else
                shardPanes.insert(pane);
            // Checked even for a shard out of range. A shard drawn as a box has 0 points and fails
            // here too.
            if (t.points < 3 || t.points > 8)
                out.errors.push_back(idText(t.id) + " \"" + t.name + "\"" + tiledPlace(map, t) +
                                     ": a shard is a polygon of 3 to 8 points, it has " +
                                     std::to_string(t.points));
        } else if (!known.count(t.name)) {
            out.warnings.push_back(idText(t.id) + tiledPlace(map, t) +
                                   ": the game knows no object \"" + t.name + "\" and skips it");
        }
        if (t.name.rfind("glass_", 0) == 0) panes.insert(std::atoi(t.name.c_str() + 6));
        if (t.rotation != 0)
            out.warnings.push_back(idText(t.id) + " \"" + t.name + "\"" + tiledPlace(map, t) +
                                   " is rotated " + std::to_string(int(t.rotation)) +
                                   "° in Tiled; the game ignores rotation and builds it upright");
        // The centre decides, so an object may stick out over the edge: a box 76 wide at x 1090
        // has its centre at 1128 and passes, at x 1100 it is at 1138 and is reported.
        const float cx = t.rect.origin.x + t.rect.size.width / 2;
        const float cy = t.rect.origin.y + t.rect.size.height / 2;
        if (cx < 0 || cx > kScreenWidth || cy < 0 || cy > kScreenHeight)
            out.warnings.push_back(idText(t.id) + " \"" + t.name + "\"" + tiledPlace(map, t) +
                                   " lies off the screen");
    }
    // Boards and static_object chains are kept apart from the map's things, so the loop above has
    // not seen their rotation.
    for (const Board& b : map.boards)
        if (b.rotation != 0)
            out.warnings.push_back(
                idText(b.id) + " (board) at (" + std::to_string(int(b.rect.origin.x)) + ", " +
                std::to_string(int(map.heightPx() - b.rect.origin.y - b.rect.size.height)) +
                ") is rotated in Tiled; the game ignores rotation");
    for (const Chain& c : map.chains)
        if (c.rotation != 0)
            out.warnings.push_back(
                idText(c.id) + " (static_object) is rotated in Tiled; the game ignores rotation");

    // Looking up a name that never occurred yields a count of 0, so these rules need no test for
    // absence.
    const int oranges = count["orange"] + count["orange_1"] + count["orange_2"] + count["orange_3"];
    if (oranges == 0) out.errors.push_back("the map has no orange");
    if (count["nail"] && !count["object_9_1"])
        out.errors.push_back("a \"nail\" without a pivot board \"object_9_1\" holds nothing");
    if (count["wheel"] && !count["car_body"])
        out.errors.push_back("a \"wheel\" without a \"car_body\" turns on nothing");
    for (const char* single : {"laserMachine_1", "laserMachine_2", "hairDryer", "bouncingBed",
                               "object_9_1", "car_body", "object_20_2"})
        if (count[single] > 1)
            out.warnings.push_back(std::to_string(count[single]) + " objects \"" + single +
                                   "\": the game keeps only the last one for its rules");
    // Panes and shards are matched both ways: a pane needs at least one shard of its number, and a
    // shard needs its pane.
    for (int p : panes)
        if (!shardPanes.count(p))
            out.warnings.push_back("pane glass_" + std::to_string(p) +
                                   " has no shard polygons \"glassTatter_" + std::to_string(p) +
                                   "_N\": it vanishes without shards when it breaks");
    for (int p : shardPanes)
        if (!panes.count(p))
            out.warnings.push_back("shards \"glassTatter_" + std::to_string(p) +
                                   "_N\" belong to no pane glass_" + std::to_string(p));

    // Only "left", "right" and "both" open a side; with another value, or none, both sides must be
    // closed.
    const bool leftOpen = openEdges == "left" || openEdges == "both";
    const bool rightOpen = openEdges == "right" || openEdges == "both";
    if (!leftOpen) {
        // The line half a pixel outside the left edge falls within a wall board from x -32 to 0;
        // column 0 is the first one inside. The right side mirrors this with 1136.5 and column
        // 1135.
        std::string gap = openStretch(map, solid, -0.5f, 0);
        if (!gap.empty())
            out.errors.push_back("the world's left edge is open " + gap +
                                 ": objects can fall off; add a board at (-32, " +
                                 std::to_string(int(map.heightPx() - kEdgeWallHeight) - 32) +
                                 ") in Tiled, 32 x " + std::to_string(int(kEdgeWallHeight) + 32) +
                                 " (or set the map property openEdges to left)");
    }
    if (!rightOpen) {
        std::string gap = openStretch(map, solid, kScreenWidth + 0.5f, int(kScreenWidth) - 1);
        if (!gap.empty())
            out.errors.push_back("the world's right edge is open " + gap +
                                 ": objects can fall off; add a board at (" +
                                 std::to_string(int(kScreenWidth)) + ", " +
                                 std::to_string(int(map.heightPx() - kEdgeWallHeight) - 32) +
                                 ") in Tiled, 32 x " + std::to_string(int(kEdgeWallHeight) + 32) +
                                 " (or set the map property openEdges to right)");
    }
    // Text notes are the designer's remarks and pass silently; the reader's other skipped objects
    // are reported.
    for (const std::string& s : map.tmx.skippedObjects)
        if (s.find("<text> note") == std::string::npos)
            out.warnings.push_back(s + ": the game skips it");
    return out;
}

}  // namespace levels
