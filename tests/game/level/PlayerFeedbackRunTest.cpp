// The built game run headless with scripts, as a player's machine would: pausing
// by hand takes no touch, the sound setting outlives the run, and the trace tells
// when the storm bar started and what the pass banner said. Level 2 is played with
// its shipped solution, so these runs follow the level's design.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

class PlayerFeedbackRun : public ::testing::Test {
protected:
    /// Runs citrus-storm with `args` and `script`; fails the test on a bad exit.
    void run(const std::string& args, const std::string& script) {
        std::ofstream(path("script.txt")) << script;
        std::string out;
        int code = testing_support::runCommand(
            std::string(CITRUS_STORM_BIN) + " --headless " + args + " --records " + path("r.db") +
                " --script " + path("script.txt") + " --trace " + path("t.jsonl"),
            out);
        ASSERT_EQ(code, 0) << out;
    }
    /// The trace events called `ev`.
    std::vector<nlohmann::json> events(const std::string& ev) const {
        std::vector<nlohmann::json> found;
        std::ifstream trace(path("t.jsonl"));
        for (std::string line; std::getline(trace, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["ev"] == ev) found.push_back(j);
        }
        return found;
    }
    std::string path(const std::string& name) const { return scratch.path(name); }
    /// Level 2's shipped solution: a script that passes it.
    static std::string levelTwoSolution() {
        std::ifstream in(std::string(CITRUS_ASSET_DIR) + "/solutions/Level_2.txt");
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_FALSE(text.str().empty()) << "no solution for level 2";
        return text.str();
    }

    testing_support::ScratchDir scratch{"citrus-feedback-run"};
};

}  // namespace

TEST_F(PlayerFeedbackRun, PausedByHandTheLevelTakesNoTouchAndGoesOnWherePIsPressedAgain) {
    ASSERT_NO_FATAL_FAILURE(run("--level 2 --seconds 4 --seed 7",
                                "1.2 key p\n"
                                "1.5 down 568 480\n"
                                "1.6 move 272 480\n"
                                "1.7 up 272 480\n"
                                "2.5 key p\n"
                                "3.0 down 568 480\n"
                                "3.1 move 300 520\n"
                                "3.2 up 300 520\n"));
    auto held = events("held"), drops = events("drop");
    ASSERT_EQ(held.size(), 1u) << "the drag while paused reached nobody";
    EXPECT_NEAR(held[0]["t"].get<double>(), 3.0, 1e-6);
    EXPECT_EQ(held[0]["x"], 568) << "and moved nothing";
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(drops[0]["t"].get<double>(), 3.2, 1e-6);
    EXPECT_EQ(drops[0]["x"], 300);
}

TEST_F(PlayerFeedbackRun, TheSoundSettingIsKeptAcrossARestartAndMutedTheTraceStillHears) {
    // The first run turns the sound off with M on the home screen.
    ASSERT_NO_FATAL_FAILURE(run("--seconds 1.5", "1.0 key m\n"));
    auto stores = events("store");
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0]["key"], "GameSoundMuted");
    EXPECT_EQ(stores[0]["value"], 1);
    // The next run starts muted: the level shows it, and the trace still names the
    // sounds that would have played.
    ASSERT_NO_FATAL_FAILURE(
        run("--level 2 --seconds 9 --seed 7 --dump " + path("d.json"), levelTwoSolution()));
    nlohmann::json dump;
    std::ifstream(path("d.json")) >> dump;
    EXPECT_EQ(dump["hud"]["soundMuted"], true);
    bool cloud = false;
    for (const auto& s : events("sound")) cloud |= s["file"] == "Game/Sounds/Cloud.mp3";
    EXPECT_TRUE(cloud);
}

TEST_F(PlayerFeedbackRun, TheStormBarStartsWithTheCloudAndThePassBannerSaysTheScore) {
    ASSERT_NO_FATAL_FAILURE(run("--level 2 --seconds 30 --seed 7", levelTwoSolution()));
    auto drops = events("drop");
    ASSERT_FALSE(drops.empty());
    const double lastDrop = drops.back()["t"].get<double>();
    auto storm = events("storm");
    ASSERT_EQ(storm.size(), 1u);
    EXPECT_NEAR(storm[0]["t"].get<double>(), lastDrop + 2, 2.0 / 60) << "with the cloud";
    EXPECT_EQ(storm[0]["seconds"], 19);
    auto banners = events("banner");
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]["kind"], "passed");
    EXPECT_NEAR(banners[0]["t"].get<double>(), storm[0]["t"].get<double>() + 19, 2.0 / 60);
    EXPECT_EQ(banners[0]["level"], 2);
    int stored = -1;
    for (const auto& s : events("store"))
        if (s["key"] == "LevelMaxScore2") stored = s["value"];
    EXPECT_EQ(banners[0]["score"], stored);
    EXPECT_EQ(banners[0]["best"], banners[0]["score"]);
    EXPECT_EQ(banners[0]["newBest"], true);
}
