// The level tool: the shipped maps are what it makes of them, a designer's edit in
// Tiled survives it, a new level starts playable, and what it cannot draw or what the
// game cannot play is refused with a line on stderr naming the object where Tiled shows
// it; objects get their type beside their name; layers saved in base64 keep their form.
#include <gtest/gtest.h>

#include "LevelMap.h"
#include "LevelMapsFixture.h"
#include "LevelTool.h"
#include "MapText.h"
#include "SceneryTiles.h"

namespace levels_test {
namespace {

// The closing tag of the object layer, with the one-space indent it has in the map text. Replacing
// it with new objects followed by the tag itself appends those objects at the end of the layer,
// which is how the tests below add to a map.
const std::string kEnd = " </objectgroup>";

// Most tests here follow one path: build map text, save it with writeMap(), run tool() on the
// saved file, then judge the exit code, the output and the file read back. In the calls below,
// exit code 0 means the map is fine or was painted, 1 that it is out of date or refused, and 2
// that the level number is no good.
class LevelTool : public LevelMapsFixture {
protected:
    levels::MapExamination examine(const std::string& path) const {
        // Takes the path and not the text, so the answer is about the file as it stands on disk;
        // after a paint, examine again instead of reusing an earlier result.
        return levels::LevelTool(LEVELS_OBJECT_TYPES).examine(path);
    }
    /// The names of the Scenery layer's tiles of `path` at (col, row), row 0 at the top.
    std::string tileAt(const std::string& path, int col, int row) const {
        // "?" stands for a map, tileset or layer that could not be read and "" for an empty cell,
        // so a test that expects an empty cell still fails when the file is unreadable.
        auto map = levels::readLevelMap(path);
        auto tiles = levels::SceneryTiles::load((dir() / "Scenery.tsx").string());
        if (!map || !tiles) return "?";
        const auto* layer = map.value().layer("Scenery");
        if (!layer) return "?";
        // Cells are stored row by row from the top: on a layer 36 wide, (5, 12) is index 12 * 36 +
        // 5 = 437. The index is not checked, so col and row must lie inside the layer.
        const uint32_t gid = layer->gids[std::size_t(row * layer->width + col)];
        // Gid 0 is an empty cell. Taking 1 off turns a gid into a tile index, which holds only
        // while Scenery.tsx is the map's first tileset, with first gid 1.
        return gid ? tiles.value().nameOf(int(gid) - 1) : "";
    }
    /// A new map with `extra` objects before the end of its object layer, and `edits`.
    std::string blankWith(const std::string& extra,
                          std::vector<std::pair<std::string, std::string>> edits = {}) const {
        // The objects go in first and the edits follow in order, each on the result of the one
        // before, so an edit can also reach text that `extra` brought in.
        std::string text = edited(levels::LevelTool::blankMap(), kEnd, extra + kEnd);
        for (const auto& [from, to] : edits) text = edited(text, from, to);
        return text;
    }
};

TEST_F(LevelTool, TheShippedMapsAreWhatTheToolMakesOfThem) {
    const auto maps = shippedMaps();
    // Without this floor, an empty list of maps would let the loop below pass with nothing tested.
    ASSERT_GE(maps.size(), 3u);
    for (const fs::path& shipped : maps) {
        SCOPED_TRACE(shipped.filename());
        const std::string text = readText(shipped);
        // The tool paints a copy, so even a failing run leaves the shipped map as it was.
        const std::string copy = writeMap(shipped.filename().string(), text);
        const levels::MapExamination e = examine(copy);
        // The message after << is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(e.errors.empty()) << e.errors.front();
        EXPECT_TRUE(e.warnings.empty()) << e.warnings.front();
        EXPECT_TRUE(e.upToDate()) << "repaint it: tools/leveltool paint " << shipped;
        std::string out;
        EXPECT_EQ(tool("paint " + copy, out), 0) << out;
        EXPECT_NE(out.find("up to date"), std::string::npos) << out;
        EXPECT_EQ(readText(copy), text) << "the tool changed a map it had made";
    }
}

TEST_F(LevelTool, ATiledEditSurvivesAndTheSceneryFollowsIt) {
    // Level 1 edited in Tiled: the hut's left wall moved a tile left, and a plank added
    // in the air. The tool keeps both and draws them.
    const fs::path shipped = fs::path(CITRUS_ASSET_DIR) / "Game/GameScene/Level_1.tmx";
    std::string text = readText(shipped);
    // Has to match the saved attributes exactly, in order and spacing, because the edit is a plain
    // text replacement. The assertion below reports a changed level here, before later checks fail
    // for a less obvious reason.
    const std::string wall =
        "name=\"board\" type=\"board\" x=\"480\" y=\"448\" width=\"32\" height=\"128\"";
    ASSERT_NE(text.find(wall), std::string::npos) << "level 1 changed: pick another wall";
    // Only x changes, from 480 to 448, which is one 32 px tile to the left.
    text = edited(text, wall,
                  "name=\"board\" type=\"board\" x=\"448\" y=\"448\" width=\"32\" "
                  "height=\"128\"");
    // In Tiled's coordinates, y down, the plank starts at column 160 / 32 = 5 and row 384 / 32 =
    // 12, and its 96 px make three tiles: a left end, a middle and a right end.
    text = edited(text, kEnd,
                  "  <object id=\"99\" name=\"board\" type=\"board\" x=\"160\" y=\"384\" "
                  "width=\"96\" height=\"32\"/>\n" +
                      kEnd);
    const std::string path = writeMap("Level_1.tmx", text);
    // Shows that the edit really made the map stale; otherwise the paint below could succeed by
    // doing nothing.
    ASSERT_FALSE(examine(path).upToDate()) << "the old scenery no longer fits";

    std::string out;
    ASSERT_EQ(tool("paint " + path, out), 0) << out;
    const std::string painted = readText(path);
    // Compared with the edited text and not with the shipped map, so both the moved wall and the
    // new plank must come through unchanged.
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
        EXPECT_EQ(tileAt(path, 15, row), "");
        EXPECT_NE(tileAt(path, 14, row).find("stone"), std::string::npos);
    }
}

// What the game builds from a map, in a form to compare: every body and object.
std::string bodiesOf(const std::string& path) {
    // An unreadable map yields the reader's error text, which then shows up in the failed
    // comparison.
    auto map = levels::readLevelMap(path);
    if (!map) return map.error();
    std::string out;
    auto rect = [](const engine::Rect& r) {
        return std::to_string(r.origin.x) + "," + std::to_string(r.origin.y) + "," +
               std::to_string(r.size.width) + "," + std::to_string(r.size.height) + ";";
    };
    // Boards, chains and things are written in the order the reader returns them, so a changed
    // order counts as a difference as well.
    for (const auto& b : map.value().boards) out += "board " + rect(b.rect);
    for (const auto& ch : map.value().chains)
        for (const auto& p : ch.points) out += std::to_string(p.x) + "," + std::to_string(p.y);
    for (const auto& t : map.value().things)
        out += t.name + " " + rect(t.rect) + std::to_string(t.points) + "\n";
    return out;
}

TEST_F(LevelTool, EachObjectGetsItsTypeBesideItsNameAndTheGameReadsTheSameMap) {
    // A map as saved before types: names only, one unknown name, one object known by
    // its type alone, and one whose type disagrees with its name.
    std::string text = levels::LevelTool::blankMap();
    // Cuts out each type attribute until none is left. The searched text is 7 characters long, so
    // the closing quote is looked for from at + 7; for type="board" with its leading space, 7 + 5
    // + 1 = 13 characters go.
    for (std::size_t at; (at = text.find(" type=\"")) != std::string::npos;)
        text.erase(at, text.find('"', at + 7) + 1 - at);
    // Added after the stripping above, so the types on objects 12 and 13 stay in the text.
    text = edited(text, kEnd,
                  "  <object id=\"9\" name=\"glass_3\" x=\"320\" y=\"300\" width=\"24\" "
                  "height=\"128\"/>\n"
                  "  <object id=\"10\" name=\"glassTatter_3_1\" x=\"320\" y=\"300\">\n"
                  "   <polygon points=\"0,0 24,0 0,60\"/>\n  </object>\n"
                  "  <object id=\"11\" name=\"crate\" x=\"700\" y=\"400\" width=\"60\" "
                  "height=\"60\"/>\n"
                  "  <object id=\"12\" type=\"object_6_2\" x=\"800\" y=\"400\" width=\"64\" "
                  "height=\"64\"/>\n"
                  "  <object id=\"13\" name=\"bomb\" type=\"board\" x=\"900\" y=\"400\" "
                  "width=\"40\" height=\"40\"/>\n" +
                      kEnd);
    const std::string path = writeMap("Level_9.tmx", text);
    // Taken before the tool touches the file, as the reference for the comparison after painting.
    const std::string before = bodiesOf(path);
    std::string out;
    // Missing types alone are reason enough to call a map out of date; check reports that through
    // its exit code and leaves the writing to paint.
    EXPECT_EQ(tool("check " + path, out), 1) << out;
    EXPECT_NE(out.find("out of date"), std::string::npos) << out;
    EXPECT_EQ(readText(path), text) << "check writes nothing";

    out.clear();
    ASSERT_EQ(tool("paint " + path, out), 0) << out;
    const std::string painted = readText(path);
    // The name decides: objects 1, 4, 9 and 10 gain a type equal to their name, and 13 has "board"
    // replaced by "bomb". The unknown "crate" gets no type, and object 12, which has only a type,
    // keeps it and is given no name.
    for (const char* tag :
         {"id=\"1\" name=\"board\" type=\"board\" x=\"0\"",
          "id=\"4\" name=\"orange\" type=\"orange\" x=\"530\"",
          "id=\"9\" name=\"glass_3\" type=\"glass_3\" x=\"320\"",
          "id=\"10\" name=\"glassTatter_3_1\" type=\"glassTatter_3_1\" x=\"320\"",
          "id=\"11\" name=\"crate\" x=\"700\"", "id=\"12\" type=\"object_6_2\" x=\"800\"",
          "id=\"13\" name=\"bomb\" type=\"bomb\" x=\"900\""})
        EXPECT_NE(painted.find(tag), std::string::npos) << tag << "\n" << objectLayer(painted);
    EXPECT_NE(out.find("object id 13 \"bomb\": its type was \"board\""), std::string::npos) << out;
    // Object 13 is the telling one: its type went from "board" to "bomb" and yet the bodies match,
    // so the reader must put the name before the type.
    EXPECT_EQ(bodiesOf(path), before) << "the types change nothing the game builds";
    out.clear();
    // A second paint must find nothing to do. The output was cleared first, so "up to date" can
    // only come from this run.
    EXPECT_EQ(tool("paint " + path, out), 0) << out;
    EXPECT_NE(out.find("up to date"), std::string::npos) << out;
    EXPECT_EQ(readText(path), painted);
}

TEST_F(LevelTool, LayersSavedAsBase64AreCheckedAndRepaintedInTheirOwnForm) {
    const fs::path shipped = fs::path(CITRUS_ASSET_DIR) / "Game/GameScene/Level_2.tmx";
    const std::string csvPath = writeMap("Level_2.tmx", readText(shipped));
    // The lists of gids read here from the CSV form are the reference for all three base64 forms
    // below.
    auto shippedMap = levels::readLevelMap(csvPath);
    ASSERT_TRUE(shippedMap);
    const std::vector<uint32_t> sky = shippedMap.value().layer("Sky")->gids;
    const std::vector<uint32_t> scenery = shippedMap.value().layer("Scenery")->gids;
    const int w = shippedMap.value().tmx.width, h = shippedMap.value().tmx.height;

    // The empty entry is base64 without compression, for which the compression attribute is left
    // out altogether.
    for (const std::string compression : {"", "zlib", "gzip"}) {
        SCOPED_TRACE("compression \"" + compression + "\"");
        // As Tiled saves a map whose tile layer format is base64.
        auto saved = [&](const std::vector<uint32_t>& sceneryGids) {
            std::string t = readText(shipped);
            // The pairs hold pointers, so the gids are not copied. Sky is the same in each
            // version, while Scenery comes from the argument, which lets the same function save a
            // spoiled map later on.
            for (auto [name, gids] : {std::pair{"Sky", &sky}, std::pair{"Scenery", &sceneryGids}}) {
                // Spells out the layer's opening exactly as the shipped file has it, 36 by 20
                // cells, so a resized Level 2 has to be matched here and in the replacement below.
                const std::string head = std::string("name=\"") + name + "\" width=\"36\" " +
                                         "height=\"20\">\n  <data encoding=\"csv\">\n";
                const std::size_t at = t.find(head), end = t.find("</data>", at);
                EXPECT_NE(at, std::string::npos);
                // The 7 added to `end` is the length of the closing data tag, so the old element
                // is replaced whole, from the layer's name to the end of its data.
                t.replace(at, end + 7 - at,
                          std::string("name=\"") + name +
                              "\" width=\"36\" height=\"20\">\n  <data encoding=\"base64\"" +
                              (compression.empty() ? "" : " compression=\"" + compression + "\"") +
                              ">\n   " + levels::MapText::base64(*gids, compression) +
                              "\n  </data>");
            }
            return t;
        };
        const std::string text = saved(scenery);
        const std::string path = writeMap("Level_2.tmx", text);
        auto read = levels::readLevelMap(path);
        ASSERT_TRUE(read) << read.error();
        // Checks the encoder against the reader before the tool is run, so that a fault in the
        // test's own map is not blamed on the tool.
        ASSERT_EQ(read.value().layer("Scenery")->gids, scenery) << "the game reads what we wrote";

        std::string out;
        EXPECT_EQ(tool("check " + path, out), 0) << out;
        EXPECT_NE(out.find("up to date"), std::string::npos) << out;
        EXPECT_EQ(tool("paint " + path, out), 0) << out;
        EXPECT_EQ(readText(path), text) << "an up-to-date map is left byte for byte";

        // A tile the designer painted over by mistake is repainted, in base64 still.
        std::vector<uint32_t> spoiled = scenery;
        // With w = 36 and h = 20, cell 5 * 36 + 3 = 183 (column 3, row 5) receives the gid of cell
        // 19 * 36 = 684, the bottom left one. The two must differ in the shipped map, or there
        // would be nothing to repaint.
        spoiled[std::size_t(5 * w + 3)] = spoiled[std::size_t((h - 1) * w)];
        // Saved under the same name, so `path` now leads to the spoiled map.
        writeMap("Level_2.tmx", saved(spoiled));
        out.clear();
        EXPECT_EQ(tool("check " + path, out), 1) << out;
        EXPECT_EQ(tool("paint " + path, out), 0) << out;
        const std::string repainted = readText(path);
        // Looks for the whole opening tag, so a repaint that kept base64 but switched or dropped
        // the compression would fail.
        EXPECT_NE(
            repainted.find("<data encoding=\"base64\"" +
                           (compression.empty() ? ">" : " compression=\"" + compression + "\">")),
            std::string::npos);
        std::size_t base64Layers = 0;
        // Moving `at` one past each hit makes the search go on to the next one instead of finding
        // the same one forever.
        for (std::size_t at = 0;
             (at = repainted.find("encoding=\"base64\"", at)) != std::string::npos; ++at)
            ++base64Layers;
        EXPECT_EQ(base64Layers, 2u) << "Sky and Scenery stay base64";
        auto again = levels::readLevelMap(path);
        ASSERT_TRUE(again) << again.error();
        // The gids are compared and not the bytes, because what matters after a repaint is that
        // the spoiled cell has its old tile back.
        EXPECT_EQ(again.value().layer("Scenery")->gids, scenery);
        EXPECT_EQ(again.value().layer("Sky")->gids, sky);
        EXPECT_EQ(objectLayer(repainted), objectLayer(text));
    }
}

TEST_F(LevelTool, ProblemsGoToStderrAndTheVerdictToStdout) {
    // x = 100 is not a multiple of the 32 px tile (100 / 32 = 3.125), so the map has an error to
    // report.
    const std::string path = writeMap(
        "Level_9.tmx", blankWith("  <object id=\"9\" name=\"board\" type=\"board\" x=\"100\" "
                                 "y=\"400\" width=\"64\" height=\"32\"/>\n"));
    std::string stdoutOnly, stderrOnly;
    EXPECT_EQ(
        testing_support::runCommand(
            "{ " + std::string(LEVELTOOL_EXE) + " check " + path + " 2>/dev/null; }", stdoutOnly),
        1);
    EXPECT_EQ(
        testing_support::runCommand(
            "{ " + std::string(LEVELTOOL_EXE) + " check " + path + " >/dev/null; }", stderrOnly),
        1);
    // Equality, not a search: the verdict must be the only thing on stdout, so a script can read
    // it.
    EXPECT_EQ(stdoutOnly, path + ": not fit to play\n");
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(stderrOnly.rfind("error: " + path + ": board id 9 at (100, 400) in Tiled", 0), 0u)
        << stderrOnly;
}

TEST_F(LevelTool, ANewLevelHasGroundClosedEdgesAndAnOrange) {
    const std::string res = scratch.path("res");
    std::string out;
    ASSERT_EQ(tool("new 7 " + res, out), 0) << out;
    const std::string path = (dir() / "Level_7.tmx").string();
    const levels::MapExamination e = examine(path);
    EXPECT_TRUE(e.errors.empty()) << e.errors.front();
    EXPECT_TRUE(e.upToDate());
    // Rows 18 and 19 are the last two of the map: the ground's grass starts at y 18 * 32 = 576,
    // with dirt below. Row 10 is open air and must stay empty.
    EXPECT_EQ(tileAt(path, 10, 18), "grass top");
    EXPECT_EQ(tileAt(path, 10, 19), "deep dirt");
    EXPECT_EQ(tileAt(path, 10, 10), "");
    auto map = levels::readLevelMap(path);
    ASSERT_TRUE(map);
    EXPECT_NE(map.value().layer("Decoration"), nullptr) << "a layer for the designer's own tiles";
    // Boards are kept in a list of their own, so the orange is the only entry here even though the
    // new map has ground and edges.
    ASSERT_EQ(map.value().things.size(), 1u);
    EXPECT_EQ(map.value().things[0].name, "orange");

    const std::string before = readText(path);
    out.clear();
    // Exit code 1, unlike the 2 for a bad number below: the request was well formed but could not
    // be carried out.
    EXPECT_EQ(tool("new 7 " + res, out), 1) << "an existing level is never overwritten";
    EXPECT_EQ(readText(path), before);

    // Any free number starts a level, beyond the shipped ones too; a non-number is refused.
    out.clear();
    EXPECT_EQ(tool("new 31 " + res, out), 0) << out;
    EXPECT_TRUE(examine((dir() / "Level_31.tmx").string()).upToDate());
    // Zero and negatives are refused as well as text, and "7x" shows that the whole argument must
    // be a number, not just its start.
    for (const char* bad : {"0", "-3", "7x", "x"}) {
        out.clear();
        EXPECT_EQ(tool(std::string("new ") + bad + " " + res, out), 2) << bad << ": " << out;
    }
}

TEST_F(LevelTool, WhatCannotBeDrawnOrPlayedIsRefusedNamingTheObject) {
    // Polyline points are relative to their object, while messages give map positions: in the 3:4
    // case, 320 + 128 = 448 and 576 - 96 = 480. The point at (40, -40) lies on a 45 degree line
    // but lands on x 360, which is 11.25 tiles. The last two cases take an object out of the blank
    // map, so they rely on its exact text for objects 2 and 4.
    const struct {
        const char* what;
        std::string text;
        std::string expected;  // in the tool's output
    } cases[] = {
        {"a board off the grid",
         blankWith("  <object id=\"9\" name=\"board\" x=\"100\" y=\"400\" width=\"64\" "
                   "height=\"32\"/>\n"),
         "board id 9 at (100, 400) in Tiled, 64 x 32"},
        {"a slope of 3:4",
         blankWith("  <object id=\"9\" name=\"static_object\" x=\"320\" y=\"576\">\n"
                   "   <polyline points=\"0,0 128,-96 256,0\"/>\n  </object>\n"),
         "static_object id 9: the segment from (320, 576) to (448, 480) in Tiled rises 96 over "
         "128"},
        {"a point off the grid",
         blankWith("  <object id=\"9\" name=\"static_object\" x=\"320\" y=\"576\">\n"
                   "   <polyline points=\"0,0 40,-40 80,0\"/>\n  </object>\n"),
         "static_object id 9: point 1 at (360, 536) in Tiled"},
        {"a ramp in the air, no ground under it",
         blankWith("  <object id=\"9\" name=\"static_object\" x=\"320\" y=\"320\">\n"
                   "   <polyline points=\"0,0 96,-96\"/>\n  </object>\n"),
         "body edge with no drawn edge"},
        {"a nail without its board",
         blankWith("  <object id=\"9\" name=\"nail\" x=\"320\" y=\"300\" width=\"16\" "
                   "height=\"16\"/>\n"),
         "\"nail\" without a pivot board"},
        {"an open left edge",
         blankWith("", {{"  <object id=\"2\" name=\"board\" type=\"board\" x=\"-32\" y=\"128\" "
                         "width=\"32\" height=\"512\"/>\n",
                         ""}}),
         "left edge is open from y 159 to 576 in Tiled: objects can fall off; add a board at "
         "(-32, 128) in Tiled, 32 x 512"},
        {"no orange",
         blankWith("", {{"  <object id=\"4\" name=\"orange\" type=\"orange\" x=\"530\" y=\"500\" "
                         "width=\"76\" height=\"76\"/>\n",
                         ""}}),
         "no orange"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = writeMap("Level_9.tmx", c.text);
        std::string out;
        // The output must both name the cause and say that the map was not painted.
        EXPECT_EQ(tool("paint " + path, out), 1) << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
        EXPECT_NE(out.find("not painted"), std::string::npos) << out;
        EXPECT_EQ(readText(path), c.text) << "a refused map is left alone";
    }
}

TEST_F(LevelTool, OddButPlayableMapsArePaintedWithAWarning) {
    // The cases without a warning matter as much as the others: they pin down what the tool must
    // accept in silence. The last one removes the right edge board and, in a second edit, puts an
    // openEdges property in front of the first tileset; without that property a missing edge board
    // is an error, as in the test above.
    const struct {
        const char* what;
        std::string text;
        std::string warning;  // empty: no warning at all
    } cases[] = {
        {"an unknown name",
         blankWith("  <object id=\"9\" name=\"crate\" x=\"320\" y=\"400\" width=\"60\" "
                   "height=\"60\"/>\n"),
         "object id 9 at (320, 400) in Tiled: the game knows no object \"crate\""},
        {"a rotated board",
         blankWith("  <object id=\"9\" name=\"board\" x=\"320\" y=\"384\" width=\"64\" "
                   "height=\"32\" rotation=\"30\"/>\n"),
         "object id 9 (board) at (320, 384) is rotated"},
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
         blankWith("", {{"  <object id=\"3\" name=\"board\" type=\"board\" x=\"1136\" y=\"128\" "
                         "width=\"32\" height=\"512\"/>\n",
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
        // A warning does not stop the painting, so the exit code is 0 for each case.
        EXPECT_EQ(tool("paint " + path, out), 0) << out;
        if (c.warning.empty())
            EXPECT_EQ(out.find("warning"), std::string::npos) << out;
        else
            EXPECT_NE(out.find("warning: " + path + ": "), std::string::npos) << out;
        // For the cases without a warning this passes by itself, since an empty string is found at
        // position 0; the check above is the one that counts for them.
        EXPECT_NE(out.find(c.warning), std::string::npos) << out;
        EXPECT_TRUE(examine(path).upToDate());
    }
}

}  // namespace
}  // namespace levels_test
