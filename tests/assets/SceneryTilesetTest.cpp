// The scenery tileset works from a level map: a map that names "Scenery.tsx" as
// its external tileset loads with our TMX reader, and every tile has a name.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/formats/tmx/TmxMap.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary asset root holding just the tileset and its picture, laid out
// under the same relative path as in the real assets. That lets a test add a probe map beside them
// without touching the committed folder.
class SceneryTileset : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "citrus_scenery_XXXXXX").string();
        // mkdtemp fills in the X characters inside the string, so dir_ may be set only after it
        // has succeeded.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        const fs::path scene = fs::path(CITRUS_ASSET_DIR) / "Game/GameScene";
        // copy_file does not create missing parent folders, so this has to come first.
        fs::create_directories(dir_ / "Game/GameScene");
        for (const char* f : {"Scenery.tsx", "Scenery.png"})
            fs::copy_file(scene / f, dir_ / "Game/GameScene" / f);
    }
    void TearDown() override {
        // The asset root belongs to the shared FileUtils instance and outlives the test, so it is
        // pointed back at the real assets before the folder goes.
        engine::FileUtils::instance().setAssetRoot(CITRUS_ASSET_DIR);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(SceneryTileset, LoadsAsTheExternalTilesetOfALevelSizedMap) {
    // 36 x 20 tiles of 32 px, every tile id used once or more.
    std::ostringstream csv;
    // The values are gids: 0 is an empty cell, and with firstgid 1 the gids 1 to 85 stand for tile
    // ids 0 to 84. The 720 cells run through all 86 values eight times, with 32 cells left over.
    for (int i = 0; i < 36 * 20; ++i) csv << (i ? "," : "") << (i % 86);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(dir_ / "Game/GameScene/Probe.tmx")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" "
           "width=\"36\" height=\"20\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
           " <tileset firstgid=\"1\" source=\"Scenery.tsx\"/>\n"
           " <layer id=\"1\" name=\"Scenery\" width=\"36\" height=\"20\">\n"
           "  <data encoding=\"csv\">"
        << csv.str() << "</data>\n </layer>\n <objectgroup id=\"2\" name=\"Object\"/>\n</map>\n";
    engine::FileUtils::instance().setAssetRoot(dir_.string());
    auto map = engine::formats::readTmxMap("Game/GameScene/Probe.tmx");
    ASSERT_TRUE(map.ok()) << map.error();
    ASSERT_EQ(map->tilesets.size(), 1u);
    const auto& ts = map->tilesets.front();
    EXPECT_EQ(ts.tileWidth, 32);
    EXPECT_EQ(ts.tileHeight, 32);
    // 256 / 32 gives 8 columns and 352 / 32 gives 11 rows, so the picture has 88 cells, of which
    // 85 are tiles.
    EXPECT_EQ(ts.tileCount, 85);
    EXPECT_EQ(ts.columns, 8);
    EXPECT_EQ(ts.imagePath, "Game/GameScene/Scenery.png");
    EXPECT_EQ(ts.imageSize.width, 256);
    EXPECT_EQ(ts.imageSize.height, 352);
    ASSERT_EQ(map->layers.size(), 1u);
    EXPECT_EQ(map->layers.front().gids.size(), 720u);
}

TEST_F(SceneryTileset, EveryTileCarriesAName) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir_ / "Game/GameScene/Scenery.tsx").c_str()));
    std::set<int> named;
    for (pugi::xml_node tile : doc.child("tileset").children("tile")) {
        // Finds the property element whose own "name" attribute is "name"; a tile without one
        // yields a null node, which the next test rejects.
        pugi::xml_node prop =
            tile.child("properties").find_child_by_attribute("property", "name", "name");
        if (prop && std::string(prop.attribute("value").as_string()).size() > 0)
            named.insert(tile.attribute("id").as_int());
    }
    // 85 distinct ids with 0 as the lowest and 84 as the highest leave no gap in the numbering.
    EXPECT_EQ(named.size(), 85u);
    EXPECT_EQ(*named.begin(), 0);
    EXPECT_EQ(*named.rbegin(), 84);
}

}  // namespace
