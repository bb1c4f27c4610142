// The level tool: the shipped maps are what it makes of them, a designer's edit in
// Tiled survives it, a new level starts playable, and what it cannot draw or what the
// game cannot play is refused with a line naming the object.
#include <gtest/gtest.h>

#include "LevelMap.h"
#include "LevelMapsFixture.h"
#include "LevelTool.h"
#include "SceneryTiles.h"

namespace levels_test {
namespace {

// The spot where tests insert objects: new text goes right before it. It is passed to edited(), so
// it must occur exactly once, which means a map edited this way has a single object layer.
const std::string kEnd = " </objectgroup>";

class LevelTool : public LevelMapsFixture {
protected:
    // Examines the map inside the test process, which gives access to the separate error and
    // warning lists. tool() runs the built program instead and yields only its exit code and
    // output.
    levels::MapExamination examine(const std::string& path) const {
        return levels::LevelTool(LEVELS_OBJECT_TYPES).examine(path);
    }
    /// The names of the Scenery layer's tiles of `path` at (col, row), row 0 at the top.
    std::string tileAt(const std::string& path, int col, int row) const {
        auto map = levels::readLevelMap(path);
        auto tiles = levels::SceneryTiles::load((dir() / "Scenery.tsx").string());
        // A map, tileset or layer that cannot be read gives "?", which keeps it apart from "", the
        // answer for an empty cell. A test expecting an empty cell therefore cannot pass on an
        // unreadable map.
        if (!map || !tiles) return "?";
        const auto* layer = map.value().layer("Scenery");
        if (!layer) return "?";
        // The layer's cells lie row after row from the top left, so a cell's index is row times
        // width plus column. The caller must stay inside the layer, as nothing checks the bounds
        // here.
        const uint32_t gid = layer->gids[std::size_t(row * layer->width + col)];
        // In a Tiled map gid 0 means no tile, and other gids count from the tileset's first gid.
        // Subtracting 1 gives the tileset's own tile number only while the scenery tileset starts
        // at gid 1.
        return gid ? tiles.value().nameOf(int(gid) - 1) : "";
    }
    /// A new map with `extra` objects before the end of its object layer, and `edits`.
    std::string blankWith(const std::string& extra,
                          std::vector<std::pair<std::string, std::string>> edits = {}) const {
        // The extra objects go in first and the edits follow in order, each working on the result
        // of the one before. Each searched text must occur exactly once at that moment, or
        // edited() reports a failure.
        std::string text = edited(levels::LevelTool::blankMap(), kEnd, extra + kEnd);
        for (const auto& [from, to] : edits) text = edited(text, from, to);
        return text;
    }
};

TEST_F(LevelTool, TheShippedMapsAreWhatTheToolMakesOfThem) {
    const auto maps = shippedMaps();
    // Without a lower bound, a wrong asset folder would give an empty list and the loop below
    // would pass without checking a map.
    ASSERT_GE(maps.size(), 3u);
    for (const fs::path& shipped : maps) {
        SCOPED_TRACE(shipped.filename());
        const std::string text = readText(shipped);
        // The tool works on a copy beside the scratch tileset, so painting cannot touch the
        // shipped file.
        const std::string copy = writeMap(shipped.filename().string(), text);
        const levels::MapExamination e = examine(copy);
        // The message after the macro is evaluated only when the check fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(e.errors.empty()) << e.errors.front();
        EXPECT_TRUE(e.warnings.empty()) << e.warnings.front();
        EXPECT_TRUE(e.upToDate()) << "repaint it: tools/leveltool paint " << shipped;
        std::string out;
        EXPECT_EQ(tool("paint " + copy, out), 0) << out;
        EXPECT_NE(out.find("up to date"), std::string::npos) << out;
        // Both sides are read in binary, so even a changed line ending or a rewritten but equal
        // layer would show.
        EXPECT_EQ(readText(copy), text) << "the tool changed a map it had made";
    }
}

TEST_F(LevelTool, ATiledEditSurvivesAndTheSceneryFollowsIt) {
    // Level 1 edited in Tiled: the hut's left wall moved a tile left, and a plank added
    // in the air. The tool keeps both and draws them.
    const fs::path shipped = fs::path(CITRUS_ASSET_DIR) / "Game/GameScene/Level_1.tmx";
    std::string text = readText(shipped);
    const std::string wall = "name=\"board\" x=\"480\" y=\"448\" width=\"32\" height=\"128\"";
    ASSERT_NE(text.find(wall), std::string::npos) << "level 1 changed: pick another wall";
    // Tiles are 32 wide, so going from x 480 to 448 moves the wall exactly one column and keeps it
    // on the grid.
    text = edited(text, wall, "name=\"board\" x=\"448\" y=\"448\" width=\"32\" height=\"128\"");
    text = edited(text, kEnd,
                  "  <object id=\"99\" name=\"board\" x=\"160\" y=\"384\" width=\"96\" "
                  "height=\"32\"/>\n" +
                      kEnd);
    const std::string path = writeMap("Level_1.tmx", text);
    // The edit must make the scenery stale first; otherwise painting would have nothing to do and
    // the checks below would prove little.
    ASSERT_FALSE(examine(path).upToDate()) << "the old scenery no longer fits";

    std::string out;
    ASSERT_EQ(tool("paint " + path, out), 0) << out;
    const std::string painted = readText(path);
    // Only the object layer is compared, because painting is meant to change the tile layers
    // around it.
    EXPECT_EQ(objectLayer(painted), objectLayer(text)) << "the objects are kept as saved";
    EXPECT_TRUE(examine(path).upToDate());
    EXPECT_TRUE(examine(path).errors.empty());
    // The plank: scene y 224..256 is row 12; x 160..256 are columns 5 to 7.
    EXPECT_EQ(tileAt(path, 5, 12), "wooden board, left end");
    EXPECT_EQ(tileAt(path, 6, 12), "wooden board");
    EXPECT_EQ(tileAt(path, 7, 12), "wooden board, right end");
    // The wall left column 15 (x 480..512) for column 14, from row 14 to row 17.
    for (int row = 14; row <= 17; ++row) {
        SCOPED_TRACE(row);
        // The old column has to be cleared as well as the new one drawn, or the wall would appear
        // twice.
        EXPECT_EQ(tileAt(path, 15, row), "");
        EXPECT_NE(tileAt(path, 14, row).find("stone"), std::string::npos);
    }
}

TEST_F(LevelTool, ANewLevelHasGroundClosedEdgesAndAnOrange) {
    const std::string res = scratch.path("res");
    std::string out;
    ASSERT_EQ(tool("new 7 " + res, out), 0) << out;
    const std::string path = (dir() / "Level_7.tmx").string();
    const levels::MapExamination e = examine(path);
    EXPECT_TRUE(e.errors.empty()) << e.errors.front();
    EXPECT_TRUE(e.upToDate());
    // Row 18 starts at y 576 in the file, which is scene y 64 in a map 640 high: the top of the
    // ground. Row 19 lies below it, and row 10 is open air.
    EXPECT_EQ(tileAt(path, 10, 18), "grass top");
    EXPECT_EQ(tileAt(path, 10, 19), "deep dirt");
    EXPECT_EQ(tileAt(path, 10, 10), "");
    auto map = levels::readLevelMap(path);
    ASSERT_TRUE(map);
    EXPECT_NE(map.value().layer("Decoration"), nullptr) << "a layer for the designer's own tiles";
    ASSERT_EQ(map.value().things.size(), 1u);
    EXPECT_EQ(map.value().things[0].name, "orange");

    // The text is kept before the second run, so the comparison shows that the refused command
    // left the file alone as well as returning 1.
    const std::string before = readText(path);
    out.clear();
    EXPECT_EQ(tool("new 7 " + res, out), 1) << "an existing level is never overwritten";
    EXPECT_EQ(readText(path), before);
}

TEST_F(LevelTool, WhatCannotBeDrawnOrPlayedIsRefusedNamingTheObject) {
    const struct {
        // Expected positions are in scene coordinates, where y grows upwards from the bottom of
        // the 640 high map. The slope's start at file y 576 becomes 64, and its next point, 128
        // right and 96 up, becomes (448, 160). The ramp in the air rises 96 over 96 from a grid
        // point, so only the missing ground is wrong with it.
        const char* what;
        std::string text;
        std::string expected;  // in the tool's output
    } cases[] = {
        {"a board off the grid",
         blankWith("  <object id=\"9\" name=\"board\" x=\"100\" y=\"400\" width=\"64\" "
                   "height=\"32\"/>\n"),
         "board id 9"},
        {"a slope of 3:4",
         blankWith("  <object id=\"9\" name=\"static_object\" x=\"320\" y=\"576\">\n"
                   "   <polyline points=\"0,0 128,-96 256,0\"/>\n  </object>\n"),
         "static_object id 9: the segment from (320, 64) to (448, 160) rises 96 over 128"},
        {"a point off the grid",
         blankWith("  <object id=\"9\" name=\"static_object\" x=\"320\" y=\"576\">\n"
                   "   <polyline points=\"0,0 40,-40 80,0\"/>\n  </object>\n"),
         "static_object id 9: point 1 (360, 104"},
        {"a ramp in the air, no ground under it",
         blankWith("  <object id=\"9\" name=\"static_object\" x=\"320\" y=\"320\">\n"
                   "   <polyline points=\"0,0 96,-96\"/>\n  </object>\n"),
         "body edge with no drawn edge"},
        {"a nail without its board",
         blankWith("  <object id=\"9\" name=\"nail\" x=\"320\" y=\"300\" width=\"16\" "
                   "height=\"16\"/>\n"),
         "\"nail\" without a pivot board"},
        {"an open left edge",
         blankWith("", {{"  <object id=\"2\" name=\"board\" x=\"-32\" y=\"128\" width=\"32\" "
                         "height=\"512\"/>\n",
                         ""}}),
         "left edge is open from y 64 to 481"},
        {"no orange",
         blankWith("", {{"  <object id=\"4\" name=\"orange\" x=\"530\" y=\"500\" width=\"76\" "
                         "height=\"76\"/>\n",
                         ""}}),
         "no orange"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases reuse one file name; writeMap() replaces the text, so no case sees the objects
        // of the one before.
        const std::string path = writeMap("Level_9.tmx", c.text);
        std::string out;
        EXPECT_EQ(tool("paint " + path, out), 1) << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
        EXPECT_NE(out.find("not painted"), std::string::npos) << out;
        EXPECT_EQ(readText(path), c.text) << "a refused map is left alone";
    }
}

TEST_F(LevelTool, OddButPlayableMapsArePaintedWithAWarning) {
    // These maps are all painted with exit code 0, warned about or not. The open edge case removes
    // the right wall and also puts an openEdges property ahead of the tileset; the property is
    // what makes the gap intended, unlike the open left edge refused in the test above.
    const struct {
        const char* what;
        std::string text;
        std::string warning;  // empty: no warning at all
    } cases[] = {
        {"an unknown name",
         blankWith("  <object id=\"9\" name=\"crate\" x=\"320\" y=\"400\" width=\"60\" "
                   "height=\"60\"/>\n"),
         "the game knows no object \"crate\""},
        {"a rotated board",
         blankWith("  <object id=\"9\" name=\"board\" x=\"320\" y=\"384\" width=\"64\" "
                   "height=\"32\" rotation=\"30\"/>\n"),
         "object id 9 (board) is rotated"},
        {"a pane without shards",
         blankWith("  <object id=\"9\" name=\"glass_3\" x=\"320\" y=\"300\" width=\"24\" "
                   "height=\"128\"/>\n"),
         "pane glass_3 has no shard polygons"},
        {"a template",
         blankWith("  <object id=\"9\" template=\"crate.tx\" x=\"320\" y=\"300\"/>\n"), "template"},
        {"a type picked from the list, no name",
         blankWith("  <object id=\"9\" type=\"object_6_2\" x=\"320\" y=\"400\" width=\"64\" "
                   "height=\"64\"/>\n"),
         ""},
        {"a text note",
         blankWith("  <object id=\"9\" x=\"320\" y=\"100\" width=\"200\" height=\"40\">\n"
                   "   <text wrap=\"1\">drop the crate here</text>\n  </object>\n"),
         ""},
        {"an edge the level means to leave open",
         blankWith("", {{"  <object id=\"3\" name=\"board\" x=\"1136\" y=\"128\" width=\"32\" "
                         "height=\"512\"/>\n",
                         ""},
                        {"\">\n <tileset",
                         "\">\n <properties>\n  <property name=\"openEdges\" "
                         "value=\"right\"/>\n </properties>\n <tileset"}}),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = writeMap("Level_9.tmx", c.text);
        std::string out;
        EXPECT_EQ(tool("paint " + path, out), 0) << out;
        // An empty text is found in any output, so the last search proves nothing for cases
        // without a warning. This branch is what checks them, by requiring that the word does not
        // appear at all. The other cases must also name the map's path.
        if (c.warning.empty())
            EXPECT_EQ(out.find("warning"), std::string::npos) << out;
        else
            EXPECT_NE(out.find("warning: " + path + ": "), std::string::npos) << out;
        EXPECT_NE(out.find(c.warning), std::string::npos) << out;
        // A warning must not stop the work: the scenery has to match the objects afterwards.
        EXPECT_TRUE(examine(path).upToDate());
    }
}

}  // namespace
}  // namespace levels_test
