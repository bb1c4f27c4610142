// Map data the game cannot use (tests/fixtures/level/mechanisms/shards and
// noorange-*): a shard Box2D could not build is refused as the map is read and never
// made, names the walk does not know are said in one line per map, and a level whose
// map makes no orange is shown refused and never passed or recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/GameScene/LoadingPhysicalMap/GlassTatter.h"
#include "LevelFixture.h"
#include "engine/base/Log.h"
#include "engine/store/Store.h"
#include "engine/store/memory/MemoryStore.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

class UnusableMapData : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        setLogSink([this](const std::string& line) { lines.push_back(line); });
        setStore(std::make_unique<store::MemoryStore>());
        setStoreWriteObserver([this](const std::string& key, int) { writes.push_back(key); });
    }
    void TearDown() override {
        setStoreWriteObserver({});
        setStore(nullptr);
        setLogSink({});
        LevelFixture::TearDown();
    }
    /// The lines that mention every one of `parts`.
    int count(std::initializer_list<std::string> parts) const {
        int n = 0;
        for (const auto& l : lines) {
            bool all = true;
            for (const auto& p : parts) all = all && l.find(p) != std::string::npos;
            n += all;
        }
        return n;
    }
    std::vector<const GlassTatter*> shards() const {
        std::vector<const GlassTatter*> out;
        for (Node* c : layer->getChildren())
            if (auto* s = dynamic_cast<const GlassTatter*>(c)) out.push_back(s);
        return out;
    }

    std::vector<std::string> lines;
    std::vector<std::string> writes;
};

TEST_F(UnusableMapData,
       AShardBox2DCannotBuildIsRefusedAsTheMapIsReadAndThePaneBreaksIntoTheOthers) {
    useMechanismMaps("shards");
    ASSERT_NE(startLevel(7), nullptr);
    const char* map = "Level_7.tmx";
    const struct {
        const char* object;
        const char* why;
    } refused[] = {
        {"\"glassTatter_0_2\"", "points on one line"},      // three on a line
        {"\"glassTatter_0_3\"", "1 distinct points"},       // three equal points
        {"\"glassTatter_0_4\"", "1 distinct points"},       // within Box2D's weld distance
        {"\"glassTatter_0_5\"", "points on one line"},      // eight on a line
        {"\"glassTatter_0_6\"", "lies outside the level"},  // refused by the walk's reach
        {"\"glassTatter_0_7\"", "needs 3 to 8 points, has 2"},
        {"\"glassTatter_0_9\"", "spans no area"},  // a sliver
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.object);
        EXPECT_EQ(count({map, r.object}), 1) << ::testing::PrintToString(lines);
        EXPECT_EQ(count({map, r.object, r.why}), 1) << ::testing::PrintToString(lines);
    }
    EXPECT_FALSE(layer->levelRefused) << "a refused shard leaves the level playable";

    // The pane breaks into its two good shards (1 and 8) and the world steps on.
    ASSERT_EQ(layer->physicalMap->glassBodies.size(), 1u);
    const size_t said = lines.size();
    layer->runGlassBreak(layer->physicalMap->glassBodies[0], "fast");
    advance(0.5);
    const auto made = shards();
    ASSERT_EQ(made.size(), 2u);
    for (const GlassTatter* s : made) {
        ASSERT_NE(s->body, nullptr);
        EXPECT_EQ(s->body->GetFixtureList()->GetShape()->GetType(), b2Shape::e_polygon);
    }
    EXPECT_EQ(lines.size(), said) << "nothing more is said when the pane breaks";
    advance(2.0);
    EXPECT_TRUE(shards().empty()) << "the shards' life ends as always";
}

TEST_F(UnusableMapData, NamesTheWalkDoesNotKnowAreOneLinePerMap) {
    useMechanismMaps("shards");
    ASSERT_NE(startLevel(7), nullptr);
    ASSERT_EQ(count({"Level_7.tmx", "name the game does not know"}), 1)
        << ::testing::PrintToString(lines);
    for (const char* name : {"\"glassTatter_0_14\"", "\"glassTatter_0_0\"", "\"glassTatter_99_1\"",
                             "\"laserMachine_3\"", "\"Orange\""})
        EXPECT_EQ(count({"Level_7.tmx", "name the game does not know", name}), 1) << name;
    EXPECT_EQ(count({"Level_7.tmx", "5 object(s)"}), 1);
    advance(1.0);
    layer->runGlassBreak(layer->physicalMap->glassBodies[0], "fast");
    advance(0.5);
    EXPECT_EQ(count({"name the game does not know"}), 1) << "said once, when the map is read";

    // A renamed object group is said too, and a map that names only known things says none.
    lines.clear();
    scene->removeAllChildren();
    useMechanismMaps("noorange-group");
    ASSERT_NE(startLevel(7), nullptr);
    EXPECT_EQ(count({"Level_7.tmx", "\"Objects\"", "only \"Object\" is read"}), 1)
        << ::testing::PrintToString(lines);
    lines.clear();
    scene->removeAllChildren();
    useMechanismMaps("glass");
    ASSERT_NE(startLevel(7), nullptr);
    EXPECT_EQ(count({"name the game does not know"}), 1) << "its glassTatter_3_14";
    EXPECT_EQ(count({"\"glassTatter_3_14\""}), 1);
}

TEST_F(UnusableMapData, ALevelWhoseMapMakesNoOrangeIsShownRefusedAndNeverPassedNorRecorded) {
    const char* cases[] = {"noorange-misspelt", "noorange-deleted", "noorange-refused",
                           "noorange-group",    "noorange-nan",     "noorange-tileset"};
    for (const char* folder : cases) {
        SCOPED_TRACE(folder);
        lines.clear();
        writes.clear();
        posts.clear();
        scene->removeAllChildren();
        useMechanismMaps(folder);
        auto& passed = watch("SetLevelMessage");
        ASSERT_NE(startLevel(7), nullptr);
        EXPECT_TRUE(layer->levelRefused);
        EXPECT_EQ(count({"Level_7.tmx", "makes no orange", "cannot be played"}), 1)
            << ::testing::PrintToString(lines);
        ASSERT_NE(layer->levelBanners, nullptr);
        EXPECT_EQ(layer->levelBanners->shownBanner(), "refused");
        advance(2.0);
        EXPECT_FALSE(layer->touchListener->isEnabled()) << "nothing can be dropped";

        // Whatever brings the cloud, its pass test passes nothing.
        layer->btnHatCallBack();
        advance(25.0);
        layer->checkIsPassLevels();
        advance(6.0);
        EXPECT_TRUE(passed.empty());
        EXPECT_TRUE(writes.empty()) << ::testing::PrintToString(writes);
        EXPECT_TRUE(soundTimes("Game/Sounds/OrangePass.mp3").empty());
        EXPECT_EQ(nowPlayLevelNum, 7);
        EXPECT_EQ(layer->levelBanners->shownBanner(), "refused");
        engine::NotificationCenter::instance().removeAllObservers(this);
    }
}

TEST_F(UnusableMapData, LevelFivesLateOrangeAndAnOrangeInTheRowCount) {
    ASSERT_NE(startLevel(5), nullptr);  // its orange comes 2 s after the start
    EXPECT_TRUE(layer->physicalMap->oranges.empty());
    EXPECT_FALSE(layer->levelRefused);
    EXPECT_EQ(count({"makes no orange"}), 0);
    scene->removeAllChildren();
    useMechanismMaps("beam");  // no orange in its map; level 2's row drops one
    ASSERT_NE(startLevel(2), nullptr);
    EXPECT_TRUE(layer->physicalMap->oranges.empty());
    EXPECT_FALSE(layer->levelRefused);
}

}  // namespace
