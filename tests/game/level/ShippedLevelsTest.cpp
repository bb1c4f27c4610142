// The level data that ships in res/: the configuration table and the maps.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CsvUtil.h"
#include "Game/GameScene/GameLoadingBase.h"
#include "engine/files/FileUtils.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/MapObjectNames.h"

using namespace engine;

namespace {

// Checks the level data itself, without building a scene: the configuration table is read through
// CsvUtil and the maps through TMXTiledMap, both under CITRUS_ASSET_DIR. The fixture sets the
// asset root before anything is read and releases the table before and after each test. One test
// walks the table row by row, the other opens the map files that exist.
class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().setAssetRoot(CITRUS_ASSET_DIR);
        FileUtils::instance().setSearchPaths({});
        CsvUtil::getInstance(FILE)->releaseFile(FILE);
    }
    void TearDown() override {
        CsvUtil::getInstance(FILE)->releaseFile(FILE);
        AutoreleasePool::instance().drain();
    }
    static constexpr const char* FILE = GameLoadingBase::CONFIG_FILE;
};

}  // namespace

TEST_F(ShippedLevels, TheTableConfiguresEveryLevel) {
    CsvUtil* csv = CsvUtil::getInstance(FILE);
    auto [rows, columns] = csv->getFileRowColNum(FILE);
    ASSERT_EQ(rows, 25) << "a header and 24 levels";
    int largest = 0;
    // Row 0 is the header, so a level's number is also its row.
    for (int level = 1; level <= 24; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(csv->getInt(level, 0, FILE), level);
        const float minHeight = csv->getFloat(level, 1, FILE);
        EXPECT_GT(minHeight, 200);
        EXPECT_LT(minHeight, 450) << "room above the line for an object";
        const int n = csv->getInt(level, 2, FILE);
        EXPECT_GE(n, 1);
        largest = std::max(largest, n);
        // The kinds stand in columns 3 to 2 + n: a level with 6 objects is read up to column 8, so
        // the table must be at least 9 columns wide.
        for (int i = 0; i < n; ++i) {
            const int kind = csv->getInt(level, 3 + i, FILE);
            EXPECT_GE(kind, 1);
            EXPECT_LE(kind, 8);
        }
    }
    EXPECT_GE(columns, 3 + largest) << "the header bounds every read";
}

TEST_F(ShippedLevels, EveryShippedMapOpensAndNamesOnlyKnownObjects) {
    const std::set<std::string> known = testing_support::mapObjectNames();
    int maps = 0;
    for (int level = 1; level <= 24; ++level) {
        const std::string file = "Game/GameScene/Level_" + std::to_string(level) + ".tmx";
        // A level with no map file is skipped, not failed; the count after the loop keeps the test
        // from passing with nothing opened.
        if (!FileUtils::instance().isFileExist(file)) continue;
        SCOPED_TRACE(file);
        ++maps;
        RefPtr<TMXTiledMap> map = TMXTiledMap::create(file);
        ASSERT_TRUE(map);
        EXPECT_EQ(map->getMapSize(), (Size{36, 20}));
        EXPECT_EQ(map->getTileSize(), (Size{32, 32}));
        EXPECT_FALSE(map->getChildren().empty()) << "a scenery picture";
        const ValueVector* objects = map->getObjectGroup("Object");
        ASSERT_NE(objects, nullptr);
        int oranges = 0;
        for (const Value& v : *objects) {
            const std::string name = valueAt(v.asValueMap(), "name").asString();
            if (name.rfind("glassTatter_", 0) == 0) continue;
            EXPECT_TRUE(known.count(name)) << name;
            // A prefix match, so "orange" and "orange_1" both count.
            oranges += name.rfind("orange", 0) == 0;
        }
        EXPECT_GE(oranges, 1);
    }
    EXPECT_GE(maps, 3);
}
