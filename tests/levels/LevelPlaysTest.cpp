// The shipped levels played by the built game, headless with a fixed seed: every level's
// winning replay (res/solutions/Level_N.txt) passes it with every orange alive and no
// hat, at 30, 60 and 144 fps alike, and the naive play (everything dropped at the spot
// farthest from the oranges) loses it at 60 fps. A level with a map needs its replay; one
// without is listed as skipped.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameRun.h"
#include "LevelSetup.h"
#include "Plays.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

fs::path mapOf(int level) {
    return fs::path(CITRUS_ASSET_DIR) / "Game/GameScene" /
           ("Level_" + std::to_string(level) + ".tmx");
}

fs::path solutionOf(int level) {
    return fs::path(CITRUS_ASSET_DIR) / "solutions" / ("Level_" + std::to_string(level) + ".txt");
}

levels::RunOutcome play(int level, int fps, const levels::Play& p,
                        const testing_support::ScratchDir& scratch) {
    const levels::GameRunner runner{CITRUS_STORM_BIN, CITRUS_ASSET_DIR, 1, fps};
    return runner.run(level, p, scratch.path(""));
}

// A level and the frame rate it is played at.
class Solution : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    testing_support::ScratchDir scratch{"citrus-level-play"};
};

class NaivePlay : public ::testing::TestWithParam<int> {
protected:
    testing_support::ScratchDir scratch{"citrus-level-play"};
};

TEST_P(Solution, ItsReplayPassesTheLevelWithEveryOrangeAliveAndNoHat) {
    const auto [level, fps] = GetParam();
    const bool hasMap = fs::exists(mapOf(level)), hasSolution = fs::exists(solutionOf(level));
    if (!hasMap && !hasSolution)
        GTEST_SKIP() << "level " << level << " has no map and no replay yet";
    ASSERT_TRUE(hasMap) << solutionOf(level) << " replays a level that has no map";
    ASSERT_TRUE(hasSolution) << "level " << level << " has a map but no winning replay "
                             << solutionOf(level)
                             << " (tools/levelcheck --from-trace turns a play into one)";
    auto setup = levels::readLevelSetup(CITRUS_ASSET_DIR, level);
    ASSERT_TRUE(setup) << setup.error();
    auto script = runner::readScript(solutionOf(level).string());
    ASSERT_TRUE(script) << script.error();
    for (const auto& e : script.value())
        ASSERT_FALSE(e.kind == runner::ScriptEvent::Kind::Button && e.button == "btnHate")
            << solutionOf(level) << ":" << e.line << ": a replay may not use a hat";

    const levels::RunOutcome run =
        play(level, fps, levels::Plays(setup.value()).replay(script.value()), scratch);
    ASSERT_TRUE(run.ran) << run.failure;
    EXPECT_EQ(run.drops, int(setup.value().objects.size())) << "every object is dropped";
    EXPECT_FALSE(run.hatWorn);
    EXPECT_FALSE(run.orangeDied);
    EXPECT_TRUE(run.passed);
}

TEST_P(NaivePlay, DroppingEverythingFarFromTheOrangesLosesTheLevel) {
    const int level = GetParam();
    if (!fs::exists(mapOf(level))) GTEST_SKIP() << "level " << level << " has no map yet";
    auto setup = levels::readLevelSetup(CITRUS_ASSET_DIR, level);
    ASSERT_TRUE(setup) << setup.error();
    const levels::RunOutcome run = play(level, 60, levels::Plays(setup.value()).naive(), scratch);
    ASSERT_TRUE(run.ran) << run.failure;
    EXPECT_EQ(run.drops, int(setup.value().objects.size())) << "every object is dropped";
    EXPECT_FALSE(run.passed) << "level " << level << " is won by doing nothing useful";
}

std::string levelName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

std::string levelAtRateName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    return "Level" + std::to_string(std::get<0>(info.param)) + "At" +
           std::to_string(std::get<1>(info.param)) + "fps";
}

INSTANTIATE_TEST_SUITE_P(Shipped, Solution,
                         ::testing::Combine(::testing::Range(1, 25),
                                            ::testing::Values(30, 60, 144)),
                         levelAtRateName);
INSTANTIATE_TEST_SUITE_P(Shipped, NaivePlay, ::testing::Range(1, 25), levelName);

}  // namespace

namespace {

// The scratch folder of a parameterised test (whose name ends in "/N") is one folder,
// removed whole: each test once left an empty folder behind.
class ScratchOfAParameterisedTest : public ::testing::TestWithParam<int> {};

TEST_P(ScratchOfAParameterisedTest, LeavesNothingInTheTemporaryFolder) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string base = info->name();
    base = base.substr(0, base.find('/'));
    const fs::path parent =
        fs::temp_directory_path() / ("citrus-scratch-" + std::to_string(::getpid()) + "-" + base);
    fs::path made;
    {
        testing_support::ScratchDir scratch("citrus-scratch");
        made = fs::path(scratch.path("x")).parent_path();
        ASSERT_TRUE(fs::is_directory(made));
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_FALSE(fs::exists(parent));
}

INSTANTIATE_TEST_SUITE_P(Scratch, ScratchOfAParameterisedTest, ::testing::Values(1));

}  // namespace
