// Bad data in the level's table and map (tests/fixtures/badinput): each bad cell
// or object says so in one line and reads as nothing, the rest of the level
// loads, and Box2D never sees a number it cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/base/Log.h"
#include "support/GameProcess.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

// Starts levels from damaged tables and maps and checks three things together: what was logged,
// what the layer holds, and how many bodies the Box2D world has. The fixture points the asset root
// at the bad files and collects log lines in `lines`, which the tests then search by a piece of
// text. Two tests read the fixture folder as it stands; the others write a table or map into a
// scratch folder and move the asset root there before starting a level. A table already read is
// kept by CsvUtil, so it is released around each change of root.
class BadInput : public LevelFixture {
protected:
    // The base comes first because it prepares the level surroundings that this fixture then
    // redirects. The table is released after the root changes, so the next read finds the bad one
    // rather than a copy kept from an earlier test.
    void SetUp() override {
        LevelFixture::SetUp();
        FileUtils::instance().setAssetRoot(TEST_FIXTURES_DIR "/badinput");
        CsvUtil::getInstance(GameLoadingBase::CONFIG_FILE)
            ->releaseFile(GameLoadingBase::CONFIG_FILE);
        // The sink holds a pointer to this fixture, so it must be taken out again before the
        // fixture is destroyed.
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Undoes SetUp in reverse: first the sink, so no later line is pushed into a dying fixture,
    // then the bad table, so the next test in this process does not read it, and the base last.
    void TearDown() override {
        setLogSink({});
        CsvUtil::getInstance(GameLoadingBase::CONFIG_FILE)
            ->releaseFile(GameLoadingBase::CONFIG_FILE);
        LevelFixture::TearDown();
    }
    // Plain substring search that keeps the order of logging, which lets a caller compare the
    // result with an expected list index by index.
    std::vector<std::string> linesWith(const std::string& part) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }
    // Objects still to be dropped: those waiting in the vector plus the one in hand, which is kept
    // apart in fallSpt and is null when there is none.
    size_t held() const { return layer->fallSptVector.size() + (layer->fallSpt ? 1 : 0); }

    std::vector<std::string> lines;
};

// One bad cell costs only itself. On level 6 columns 3 and 5 are refused, yet one object is still
// held; on level 5 the huge count is cut to the 4 columns there are. Level 7 is the sound row that
// must log nothing, and level 8 has no row at all but must still start.
TEST_F(BadInput, EachBadTableCellIsOneLineAndReadsAsNothing) {
    struct Case {
        int level;
        size_t objects;
        std::vector<const char*> says;  // one line each, in this order
        // What the layer must end up with: the table's own 300, or 0 when the cell was refused or
        // the row is absent.
        float minHeight;
    };
    const Case cases[] = {
        {1, 0, {"object count \"-2\" is not a count"}, 300},
        {2, 0, {"object count \"abc\" is not a count"}, 300},
        {3, 0, {"column 3: \"9\" names no object", "column 4: \"0\" names no object"}, 300},
        {4, 1, {"minHeight 1e+30 lies outside the level"}, 0},
        {5, 4, {"object count 2147483647 is more than the 4 object columns"}, 300},
        {6, 1, {"column 3: \"x\" names no object", "column 5: \"\" names no object"}, 300},
        {7, 1, {}, 300},
        {8, 0, {"no row for level 8"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Emptied before the start, because the table's complaints are logged while the level
        // loads and must belong to this case alone.
        lines.clear();
        scene->removeAllChildren();
        ASSERT_NE(startLevel(c.level), nullptr);
        EXPECT_EQ(held(), c.objects);
        EXPECT_FLOAT_EQ(layer->minHeight, c.minHeight);
        // Filtered by the table's name, so that lines about other things do not upset the count.
        auto said = linesWith("ConfigLevelFile.csv");
        // Stops the test on a wrong count; the loop below indexes both lists and needs them
        // equally long.
        ASSERT_EQ(said.size(), c.says.size());
        for (size_t i = 0; i < said.size(); ++i)
            EXPECT_NE(said[i].find(c.says[i]), std::string::npos) << said[i];
    }
}

// With nothing in hand no release can ever set the hazards going, so the level has to do it
// itself. The test checks the notice that ends the timing first and the cloud's movement after it.
TEST_F(BadInput, ALevelWithNothingToDropGetsItsCloudAsAfterALastDrop) {
    // Every object refused (codes 9 and 0), a count of 0, a negative count, a count
    // that is no number: play begins and the hazards are called at once.
    testing_support::ScratchDir dir("citrus-badinput");
    // An output stream does not create missing folders, so they must exist before the table and
    // maps are written.
    std::filesystem::create_directories(dir.path("Game/GameScene"));
    // The stream is a temporary, closed at the end of this statement, so the table is complete on
    // disk before a level reads it.
    std::ofstream(dir.path("Game/GameScene/ConfigLevelFile.csv"))
        << "level,minHeight,count,o1,o2\n1,300,0\n2,300,-2\n3,300,2,9,0\n4,300,abc\n";
    // All four levels get the same map, which leaves the table row as the difference under test.
    for (int level = 1; level <= 4; ++level)
        std::filesystem::copy_file(
            TEST_FIXTURES_DIR "/badinput/Game/GameScene/Level_3.tmx",
            dir.path("Game/GameScene/Level_" + std::to_string(level) + ".tmx"));
    FileUtils::instance().setAssetRoot(dir.path(""));
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        CsvUtil::getInstance(GameLoadingBase::CONFIG_FILE)
            ->releaseFile(GameLoadingBase::CONFIG_FILE);
        scene->removeAllChildren();
        posts.clear();
        // Observers from the round before are removed before watch is called again; otherwise one
        // post could be recorded twice and the check for exactly one would fail.
        NotificationCenter::instance().removeAllObservers(this);
        // Set up before the level starts, so that a notice posted during loading would be caught
        // as well.
        auto& stopped = watch("TurnOffTiming");
        ASSERT_NE(startLevel(level), nullptr);
        EXPECT_EQ(held(), 0u);
        EXPECT_TRUE(layer->nothingToDrop);
        if (level == 1) NotificationCenter::instance().postNotification("BeginGame");  // tips
        // Taken after BeginGame, since the 0.8 s checked below run from the start of play and not
        // from loading.
        const double start = now();
        const Vec2 cloudAtStart = layer->cloudSpt->getPosition();
        // Just long enough for a notice due at 0.8 s. The tolerance is two frames, so anything
        // from about 0.767 to 0.833 s passes.
        advance(0.9);
        ASSERT_EQ(stopped.size(), 1u);
        EXPECT_NEAR(stopped[0] - start, 0.8, 2.0 / 60);
        advance(GameTouchBase::hazardDelayForLevel(level) + 4.0 + 1.0);  // the cloud's wait
        EXPECT_NE(layer->cloudSpt->getPosition().x, cloudAtStart.x) << "the cloud crosses";
    }
}

// 3e38 still fits in a float, whose largest value is about 3.4e38, so reading the number does not
// fail and only a check of its range can refuse the object.
TEST_F(BadInput, MapObjectsBeyondTheLevelAreRefusedOneLineEach) {
    ASSERT_NE(startLevel(7), nullptr);
    // Only the first board is sound: a board at x 3e38, one 1e30 wide, a bomb 3e38
    // wide, a polyline point at 3e38, an orange at x -3e38.
    EXPECT_EQ(layer->world->GetBodyCount(), 1);
    // A refused object must not be entered in the map's lists either, where later code would look
    // for its body.
    EXPECT_TRUE(layer->physicalMap->oranges.empty());
    EXPECT_TRUE(layer->physicalMap->bombBodies.empty());
    auto refused = linesWith("Level_7.tmx: object");
    ASSERT_EQ(refused.size(), 5u) << ::testing::PrintToString(lines);
    // Each text must match exactly one line, in whatever order they were logged. With the count of
    // 5 above, that accounts for every refusal.
    for (const char* part :
         {"object 1 \"board\": x", "object 2 \"board\": width", "object 3 \"bomb\": width",
          "object 4 \"static_object\": a point", "object 5 \"orange\": x"})
        EXPECT_EQ(
            std::count_if(refused.begin(), refused.end(),
                          [&](const std::string& l) { return l.find(part) != std::string::npos; }),
            1)
            << part;
    advance(2);  // the world steps on without an assertion
    EXPECT_EQ(layer->world->GetBodyCount(), 1);
}

TEST_F(BadInput, AMapOfMoreObjectsThanALevelHoldsBuildsTheFirstThousand) {
    // 20,000 boards once took minutes for seconds of play.
    testing_support::ScratchDir dir("citrus-badinput");
    std::filesystem::create_directories(dir.path("Game/GameScene"));
    // Row 7 of this table is the one that loads without complaint, so whatever is logged here
    // comes from the map.
    std::filesystem::copy_file(TEST_FIXTURES_DIR "/badinput/Game/GameScene/ConfigLevelFile.csv",
                               dir.path("Game/GameScene/ConfigLevelFile.csv"));
    std::ofstream map(dir.path("Game/GameScene/Level_7.tmx"));
    map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" "
           "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"36\" "
           "height=\"20\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
           " <objectgroup id=\"1\" name=\"Object\">\n";
    // One object past the limit, the smallest map that must be cut. The message below names 1001
    // objects, so the limit is 1000.
    const size_t count = LoadingPhysicalMap::MAX_OBJECTS + 1;
    // x runs from 0 to 999 and starts again at 0 for the last board, which keeps each board inside
    // the level so that none is refused for its place.
    for (size_t i = 0; i < count; ++i)
        map << "  <object id=\"" << i + 1 << "\" name=\"board\" x=\"" << i % 1000
            << "\" y=\"600\" width=\"8\" height=\"8\"/>\n";
    map << " </objectgroup>\n</map>\n";
    // The stream stays in scope until the test ends, so without this close the level could read a
    // map whose end is still in the buffer.
    map.close();
    FileUtils::instance().setAssetRoot(dir.path(""));
    ASSERT_NE(startLevel(7), nullptr);
    EXPECT_EQ(size_t(layer->world->GetBodyCount()), LoadingPhysicalMap::MAX_OBJECTS);
    auto said = linesWith("objects, more than");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("1001 objects"), std::string::npos) << said[0];
}

// Two limits are tried: how many bodies may share a place, and how many of a kind a map may have.
// At one point the first five crates overlap 0 to 4 earlier ones and are made; the sixth would
// overlap five and is refused. The last case has exactly five, so nothing may be refused.
TEST_F(BadInput, AMapMakesAtMostTheMovingBodiesAndExplosivesALevelPlaysInRealTime) {
    // 900 bodies at one point took 4 s a frame, 900 bombs 11.6 s.
    struct Case {
        const char* what;
        const char* name;
        int count;
        bool spread;  // on a grid, apart; else all at one point
        int made;     // bodies the map makes, the board among them
        // Text of the single line that sums up all refusals, however many there were; null when
        // none may be logged.
        const char* says;
    };
    const Case cases[] = {
        {"crates at one point", "object_2_1", 900, false, 1 + 5, "overlapping more than 4"},
        {"crates apart", "object_2_1", 300, true, 1 + 256, "past the cap of 256 moving bodies"},
        {"bombs at one point", "bomb", 900, false, 1 + 5, "overlapping more than 4"},
        {"bombs apart", "bomb", 100, true, 1 + 64, "past the cap of 64 bombs"},
        {"fixed fire crackers apart", "StaticFireCracker", 100, true, 1 + 64,
         "past the cap of 64 bombs"},
        {"a crate on each of four others", "object_2_1", 5, false, 1 + 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScratchDir dir("citrus-budget");
        std::filesystem::create_directories(dir.path("Game/GameScene"));
        std::filesystem::copy_file(TEST_FIXTURES_DIR "/badinput/Game/GameScene/ConfigLevelFile.csv",
                                   dir.path("Game/GameScene/ConfigLevelFile.csv"));
        std::ofstream map(dir.path("Game/GameScene/Level_7.tmx"));
        map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" "
               "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"36\" "
               "height=\"20\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
               " <objectgroup id=\"1\" name=\"Object\">\n"
               "  <object id=\"1\" name=\"board\" x=\"0\" y=\"600\" width=\"1136\" "
               "height=\"40\"/>\n";
        for (int i = 0; i < c.count; ++i) {
            // Spread objects stand in rows of 100, 70 px apart and 40 px wide, so neighbours leave
            // a gap of 30 and never overlap. Object 299 lands at x 3430, y 420. The first row ends
            // at y 600, where the board begins.
            const int x = c.spread ? -3500 + (i % 100) * 70 : 500;
            const int y = c.spread ? 560 - (i / 100) * 70 : 300;
            // Ids start at 2 because the board has taken 1.
            map << "  <object id=\"" << i + 2 << "\" name=\"" << c.name << "\" x=\"" << x
                << "\" y=\"" << y << "\" width=\"40\" height=\"40\"/>\n";
        }
        map << " </objectgroup>\n</map>\n";
        map.close();
        FileUtils::instance().setAssetRoot(dir.path(""));
        lines.clear();
        scene->removeAllChildren();
        ASSERT_NE(startLevel(7), nullptr);
        // Counted before any frame runs, so it shows what loading made.
        EXPECT_EQ(layer->world->GetBodyCount(), c.made);
        const auto said = linesWith("refused");
        if (c.says) {
            ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(lines);
            EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        } else {
            EXPECT_TRUE(said.empty()) << ::testing::PrintToString(said);
        }
        advance(0.5);  // and the world steps on
        // The level goes before the next round starts another, and the pointer is cleared so that
        // nothing reaches the removed layer through it.
        scene->removeAllChildren();
        layer = nullptr;
    }
}

}  // namespace
