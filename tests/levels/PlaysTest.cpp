// The plays levelcheck and the level tests are made of, checked by the built game's
// trace: generated drops land where they were meant, a jittered replay moves each drop by
// at most 8 px, and a recorded play turns back into a replay of the same drops.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameRun.h"
#include "LevelSetup.h"
#include "Plays.h"
#include "support/GameProcess.h"

namespace {

using engine::Vec2;

// The trace has one JSON object on each line. The drops are returned in the order they happened,
// so index i is the i-th object dropped; a line that is not JSON throws and fails the test.
std::vector<Vec2> dropsOf(const std::string& trace) {
    std::vector<Vec2> out;
    std::istringstream in(trace);
    for (std::string l; std::getline(in, l);) {
        auto j = nlohmann::json::parse(l);
        if (j["ev"] == "drop") out.push_back({j["x"].get<float>(), j["y"].get<float>()});
    }
    return out;
}

class Plays : public ::testing::Test {
protected:
    levels::RunOutcome play(int level, const levels::Play& p) const {
        const levels::GameRunner runner{CITRUS_STORM_BIN, CITRUS_ASSET_DIR, 1};
        return runner.run(level, p, scratch.path(""));
    }
    levels::LevelSetup setup(int level) const {
        auto s = levels::readLevelSetup(CITRUS_ASSET_DIR, level);
        // ASSERT_TRUE would not compile here, as it returns without a value. On a failure an empty
        // setup is returned and the test goes on with the failure recorded.
        EXPECT_TRUE(s) << s.error();
        return s ? s.value() : levels::LevelSetup{};
    }
    testing_support::ScratchDir scratch{"citrus-plays"};
};

TEST_F(Plays, GeneratedDropsLandWhereMeantWhicheverObjectIsHeld) {
    // Level 4's three objects of three sizes, the last at the top right of its band.
    const levels::LevelSetup s = setup(4);
    ASSERT_EQ(s.objects.size(), 3u);
    const levels::Plays plays(s);
    const engine::Rect top = s.band(s.objects[2]);
    // One target per object, in the order the objects are handed out. The third is the far corner
    // of its band, origin plus size, where a limit that is slightly off would show.
    const std::vector<Vec2> targets = {
        {100, 500}, {1000, 520}, {top.origin.x + top.size.width, top.origin.y + top.size.height}};
    const levels::Play p{plays.opening() + plays.drops(targets, plays.firstTouch(), 1.0), 6};
    const levels::RunOutcome run = play(4, p);
    ASSERT_TRUE(run.ran) << run.failure;
    const auto drops = dropsOf(run.trace);
    // Must come before the loop, which indexes the drops up to 2.
    ASSERT_EQ(drops.size(), 3u) << p.script;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(drops[i].x, targets[i].x, 0.01);
        EXPECT_NEAR(drops[i].y, targets[i].y, 0.01);
    }
}

TEST_F(Plays, AJitteredReplayMovesEachDropByAtMost8Px) {
    const levels::LevelSetup s = setup(2);
    auto solution = runner::readScript(CITRUS_ASSET_DIR "/solutions/Level_2.txt");
    ASSERT_TRUE(solution) << solution.error();
    const levels::Plays plays(s);
    const auto plain = dropsOf(play(2, plays.replay(solution.value())).trace);
    // A fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    const auto moved = dropsOf(play(2, plays.jittered(solution.value(), rng, 8)).trace);
    // Both counts are checked so that index i is valid in both lists and means the same object.
    ASSERT_EQ(plain.size(), s.objects.size());
    ASSERT_EQ(moved.size(), s.objects.size());
    float largest = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        // The limit holds for each axis by itself: a drop moved 8 px both ways has travelled about
        // 11.3 px. The extra 0.001 allows for rounding.
        EXPECT_LE(std::fabs(moved[i].x - plain[i].x), 8.0f + 1e-3f);
        EXPECT_LE(std::fabs(moved[i].y - plain[i].y), 8.0f + 1e-3f);
        largest = std::max(
            {largest, std::fabs(moved[i].x - plain[i].x), std::fabs(moved[i].y - plain[i].y)});
    }
    // A jitter that moved nothing would pass the limits above, so at least one drop must have
    // shifted by more than 1 px.
    EXPECT_GT(largest, 1.0f) << "the drops were moved";
}

TEST_F(Plays, ARecordedPlayTurnsIntoAReplayOfTheSameDrops) {
    // Level 1, whose tips the replay closes first.
    const levels::LevelSetup s = setup(1);
    auto solution = runner::readScript(CITRUS_ASSET_DIR "/solutions/Level_1.txt");
    ASSERT_TRUE(solution) << solution.error();
    const levels::Plays plays(s);
    const levels::RunOutcome recorded = play(1, plays.replay(solution.value()));
    // The recording has to pass first; otherwise a failure of the second run would say nothing
    // about the conversion.
    ASSERT_TRUE(recorded.passed) << recorded.failure;
    auto script = levels::Plays::fromTrace(recorded.trace, true);
    ASSERT_TRUE(script) << script.error();
    auto events = runner::parseScript(script.value(), "from the trace");
    ASSERT_TRUE(events) << events.error();
    const levels::RunOutcome again = play(1, plays.replay(events.value()));
    EXPECT_TRUE(again.passed) << script.value();
    // Compared exactly, with no tolerance: going through the trace and the script text must not
    // lose any precision in the positions.
    EXPECT_EQ(dropsOf(again.trace), dropsOf(recorded.trace));
    // A trace with a scene event but no drop is refused instead of giving an empty script.
    EXPECT_FALSE(levels::Plays::fromTrace("{\"t\":0,\"ev\":\"scene\"}\n", false).ok());
}

}  // namespace
