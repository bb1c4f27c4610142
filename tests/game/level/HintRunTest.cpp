// The hint, run by the built game headless as a player would: two failed tries of a
// level (replay pressed once the cloud had come), then the hint button, which plays the
// level's shipped solution to a pass that is not the player's (no score, stars or
// unlock, the hats untouched), and then the level afresh; a pass after it earns no
// third star and is marked.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

class HintRun : public ::testing::Test {
protected:
    void run(const std::string& args, const std::string& script) {
        std::ofstream(path("script.txt")) << script;
        std::string out;
        int code = testing_support::runCommand(
            std::string(CITRUS_STORM_BIN) + " --headless " + args + " --records " + path("r.db") +
                " --script " + path("script.txt") + " --trace " + path("t.jsonl"),
            out);
        ASSERT_EQ(code, 0) << out;
    }
    std::vector<nlohmann::json> trace() const {
        std::vector<nlohmann::json> found;
        std::ifstream in(path("t.jsonl"));
        for (std::string line; std::getline(in, line);)
            found.push_back(nlohmann::json::parse(line));
        return found;
    }
    std::string path(const std::string& name) const { return scratch.path(name); }
    testing_support::ScratchDir scratch{"citrus-hint-run"};
};

// One try of level 2 given up: both objects dropped far from the orange, replay pressed
// once the cloud has come (2 s after the last drop). `at` is when the try's scene began.
std::string givenUpTry(double at) {
    auto t = [at](double s) { return std::to_string(at + s); };
    return t(1.5) + " down 568 480\n" + t(1.6) + " move 1000 480\n" + t(1.7) + " up 1000 480\n" +
           t(3.5) + " down 1000 480\n" + t(3.6) + " move 800 480\n" + t(3.7) + " up 800 480\n" +
           t(6.5) + " button btnRate\n";
}

}  // namespace

TEST_F(HintRun, AfterTwoFailedTriesTheHintPlaysTheSolutionThenTheLevelStartsAfresh) {
    // Try one from 0, try two from 6.5, the hint pressed in the third scene at 14.
    ASSERT_NO_FATAL_FAILURE(run("--level 2 --seconds 48 --seed 7",
                                givenUpTry(0) + givenUpTry(6.5) + "14.0 button btnHint\n"));
    const auto events = trace();
    double hintAt = -1, endAt = -1;
    int scenesAfterEnd = 0, storesDuring = 0, hints = 0;
    bool passedDuring = false;
    for (const auto& e : events) {
        const std::string ev = e["ev"];
        const double t = e["t"];
        if (ev == "hint") {
            EXPECT_EQ(e["level"], 2);
            hintAt = t;
            ++hints;
        } else if (ev == "hintEnd") {
            EXPECT_EQ(e["passed"], true);
            endAt = t;
        } else if (hintAt >= 0 && endAt < 0) {
            if (ev == "store") ++storesDuring;
            if (ev == "post" && e["name"] == "SetLevelMessage") passedDuring = true;
            if (ev == "stars") ++storesDuring;
        } else if (endAt >= 0 && ev == "scene") {
            EXPECT_EQ(e["scene"], "GameScene");
            EXPECT_EQ(e["level"], 2) << "the same level, afresh";
            ++scenesAfterEnd;
        }
    }
    EXPECT_EQ(hints, 1);
    ASSERT_GE(hintAt, 14.0) << "no hint: the button did not show after two failed tries";
    ASSERT_GT(endAt, hintAt) << "the demonstration did not pass the level";
    EXPECT_EQ(storesDuring, 0) << "the demonstration's pass writes no records";
    EXPECT_FALSE(passedDuring) << "and is no pass of the player's";
    EXPECT_EQ(scenesAfterEnd, 1);
}

TEST_F(HintRun, TheHintIsNotOfferedBeforeTwoFailedTries) {
    ASSERT_NO_FATAL_FAILURE(
        run("--level 2 --seconds 9 --seed 7", givenUpTry(0) + "8.0 button btnHint\n"));
    for (const auto& e : trace()) EXPECT_NE(e["ev"], "hint") << e;
}
