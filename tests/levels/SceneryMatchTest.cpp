// Drawn scenery against the bodies: on every shipped map the tiles' pictures lie on the
// boards and polylines within 4 px, and a tile or a body out of place is caught.
#include <gtest/gtest.h>

#include <set>

#include "LevelMap.h"
#include "LevelMapsFixture.h"
#include "LevelTool.h"
#include "SceneryCheck.h"
#include "SceneryTiles.h"
#include "SolidMask.h"

namespace levels_test {
namespace {

class SceneryMatch : public LevelMapsFixture {
protected:
    /// What the check finds on the map at `path`, with its own layers.
    std::vector<std::string> problems(const std::string& path) const {
        auto map = levels::readLevelMap(path);
        auto tiles =
            levels::SceneryTiles::load((fs::path(path).parent_path() / "Scenery.tsx").string());
        if (!map) return {map.error()};
        if (!tiles) return {tiles.error()};
        const levels::SolidMask solid(map.value());
        const int firstGid = levels::SceneryCheck::sceneryFirstGid(map.value());
        return levels::SceneryCheck(map.value(), solid, tiles.value(), firstGid)
            .problems(levels::SceneryCheck::drawnLayers(map.value()));
    }
    /// The Scenery layer's CSV cell (col, row) of `text` set to `gid`.
    static std::string withCell(std::string text, int col, int row, int gid) {
        std::size_t at = text.find("name=\"Scenery\"");
        at = text.find("<data encoding=\"csv\">\n", at) + 22;
        for (int r = 0; r < row; ++r) at = text.find('\n', at) + 1;
        for (int c = 0; c < col; ++c) at = text.find(',', at) + 1;
        const std::size_t end = text.find_first_of(",\n", at);
        text.replace(at, end - at, std::to_string(gid));
        return text;
    }
};

TEST_F(SceneryMatch, EveryShippedMapIsDrawnWithin4PxOfItsBodies) {
    const auto maps = shippedMaps();
    ASSERT_GE(maps.size(), 3u);
    for (const fs::path& p : maps) {
        SCOPED_TRACE(p.filename());
        const auto found = problems(p.string());
        EXPECT_TRUE(found.empty()) << found.front();
    }
}

TEST_F(SceneryMatch, ATileOrABodyOutOfPlaceIsCaught) {
    // Level 4 of a designer's day: each edit leaves the drawing and the bodies apart.
    const std::string text = readText(fs::path(CITRUS_ASSET_DIR) / "Game/GameScene/Level_4.tmx");
    ASSERT_TRUE(problems(writeMap("Level_4.tmx", text)).empty());
    const int stone = 49;  // gid of "stone block"
    const struct {
        const char* what;
        std::string text;
        std::string cell;  // where the check points
    } cases[] = {
        {"a stone block in the sky", withCell(text, 5, 3, stone), "cell (col 5, row 3)"},
        {"a ground tile missing", withCell(text, 2, 19, 0), "cell (col 2, row 19)"},
        {"a wall moved 8 px without repainting",
         edited(text, "type=\"board\" x=\"992\" y=\"448\"", "type=\"board\" x=\"1000\" y=\"448\""),
         "cell (col 31, row 15)"},
        {"a wall lifted a tile",
         edited(text, "type=\"board\" x=\"992\" y=\"448\"", "type=\"board\" x=\"992\" y=\"416\""),
         "cell (col 31, row 17)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = problems(writeMap("Level_4.tmx", c.text));
        ASSERT_FALSE(found.empty());
        bool named = false;
        for (const auto& f : found) named |= f.find(c.cell) != std::string::npos;
        EXPECT_TRUE(named) << found.front();
    }
}

TEST_F(SceneryMatch, SlopesOfEveryAngleAreDrawnWithin4Px) {
    // A hill of every slope the tileset has, rising and falling, and two blocks in the air
    // whose undersides fall and rise the same ways (the ceiling tiles).
    const std::string hill =
        "  <object id=\"9\" name=\"static_object\" x=\"0\" y=\"576\">\n"
        "   <polyline points=\"0,0 64,-32 96,-64 128,-128 160,-128 224,-192 288,-224 "
        "320,-224 352,-160 416,-128 448,-96 480,-96 480,0\"/>\n  </object>\n"
        "  <object id=\"10\" name=\"static_object\" x=\"640\" y=\"256\">\n"
        "   <polyline points=\"0,0 64,-32 96,-96 128,-32 192,0 128,32 96,96 64,32 "
        "0,0\"/>\n  </object>\n"
        "  <object id=\"11\" name=\"static_object\" x=\"928\" y=\"192\">\n"
        "   <polyline points=\"0,0 32,-32 64,0 32,32 0,0\"/>\n  </object>\n";
    const std::string text =
        edited(levels::LevelTool::blankMap(), " </objectgroup>", hill + " </objectgroup>");
    const std::string path = writeMap("Level_9.tmx", text);
    std::string out;
    ASSERT_EQ(tool("paint " + path, out), 0) << out;
    const auto found = problems(path);
    EXPECT_TRUE(found.empty()) << found.front();
    // Every slope tile is used, floors and ceilings.
    auto map = levels::readLevelMap(path);
    auto tiles = levels::SceneryTiles::load((dir() / "Scenery.tsx").string());
    ASSERT_TRUE(map && tiles);
    std::set<std::string> used;
    for (uint32_t gid : map.value().layer("Scenery")->gids)
        if (gid) used.insert(tiles.value().nameOf(int(gid) - 1));
    int slopes = 0;
    for (const auto& name : used)
        slopes += name.find("°") != std::string::npos || name.find(":") != std::string::npos;
    EXPECT_EQ(slopes, 20);
}

}  // namespace
}  // namespace levels_test
