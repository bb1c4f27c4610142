// The object types designers pick from in Tiled name exactly the objects the game
// builds from a map, and the shard polygons of every pane.
#include <gtest/gtest.h>

#include <set>

#include "LevelMap.h"
#include "support/MapObjectNames.h"

namespace {

TEST(ObjectTypes, TheListNamesEveryObjectTheGameReadsAndNothingElse) {
    const auto names = levels::readObjectTypeNames(LEVELS_OBJECT_TYPES);
    ASSERT_FALSE(names.empty()) << LEVELS_OBJECT_TYPES;
    std::set<std::string> listed(names.begin(), names.end());
    EXPECT_EQ(listed.size(), names.size()) << "a name listed twice";
    std::set<std::string> expected = testing_support::mapObjectNames();
    for (int pane = 0; pane <= 12; ++pane)
        for (int shard = 1; shard <= 13; ++shard)
            expected.insert("glassTatter_" + std::to_string(pane) + "_" + std::to_string(shard));
    EXPECT_EQ(listed, expected);
}

}  // namespace
