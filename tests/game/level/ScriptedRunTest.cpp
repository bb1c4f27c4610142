// Plays level 2 from the command line, as a player's machine would: the built
// game runs headless with a script of touches, and its trace is read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

class ScriptedRun : public ::testing::Test {
protected:
    /// Runs citrus-storm with `args`; returns its exit code, its output in `out`.
    int run(const std::string& args, std::string& out) {
        return testing_support::runCommand(std::string(CITRUS_STORM_BIN) + " " + args, out);
    }
    std::string path(const std::string& name) const { return scratch.path(name); }

    testing_support::ScratchDir scratch{"citrus-level-run"};
};

}  // namespace

TEST_F(ScriptedRun, RollingTheBallIntoLevelTwosBurrowPassesIt) {
    // Level 2 offers two objects. Each is taken with a touch, dragged and released: the
    // crate aside, the ball of soil onto the slope, down which it rolls into the mouth
    // of the orange's burrow. The second release is the last drop; 2 s later the cloud
    // comes, and 19 s after that the orange is still alive.
    std::ofstream(path("drops.txt")) << "1.5 down 568 480\n"
                                        "1.6 move 960 480\n"
                                        "1.7 up 960 480\n"
                                        "3.0 down 960 480\n"
                                        "3.1 move 430 470\n"
                                        "3.2 up 430 470\n";
    std::string out;
    int code = run("--headless --level 2 --seconds 31 --seed 7 --records " + path("r.db") +
                       " --script " + path("drops.txt") + " --trace " + path("t.jsonl"),
                   out);
    ASSERT_EQ(code, 0) << out;

    struct Seen {
        std::string ev;
        double t;
        std::string kind;
        float x, y;
    };
    std::vector<Seen> seen;
    std::map<std::string, std::vector<double>> posts;
    std::vector<nlohmann::json> scenes, oranges;
    std::ifstream trace(path("t.jsonl"));
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line);
        const std::string ev = j["ev"];
        if (ev == "held" || ev == "drop") seen.push_back({ev, j["t"], j["kind"], j["x"], j["y"]});
        if (ev == "post") posts[j["name"]].push_back(j["t"]);
        if (ev == "scene") scenes.push_back(j);
        if (ev == "orange") oranges.push_back(j);
    }
    // --level 2 opens that level at once, not the home screen.
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes[0]["scene"], "GameScene");
    EXPECT_EQ(scenes[0]["level"], 2);
    EXPECT_EQ(scenes[0]["t"], 0);

    const std::vector<Seen> expected = {
        {"held", 1.5, "cube", 568, 480},
        {"drop", 1.7, "cube", 960, 480},
        {"held", 3.0, "roundSoil", 960, 480},
        {"drop", 3.2, "roundSoil", 430, 470},
    };
    ASSERT_EQ(seen.size(), expected.size()) << out;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].ev, expected[i].ev);
        EXPECT_NEAR(seen[i].t, expected[i].t, 1e-6);
        EXPECT_EQ(seen[i].kind, expected[i].kind);
        EXPECT_FLOAT_EQ(seen[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(seen[i].y, expected[i].y);
    }
    ASSERT_EQ(posts["TurnOffTiming"].size(), 1u);
    EXPECT_NEAR(posts["TurnOffTiming"][0], 3.2, 1e-6);
    EXPECT_EQ(posts["TurnOffBtnHat"].size(), 2u);
    // No orange died; the pass comes 2 + 19 s after the last drop, the next level 5 s later.
    for (const auto& o : oranges) EXPECT_NE(o["state"], 0) << o;
    ASSERT_EQ(posts["SetLevelMessage"].size(), 1u);
    EXPECT_NEAR(posts["SetLevelMessage"][0], 3.2 + 2 + 19, 2.0 / 60);
    EXPECT_TRUE(posts["PlayAgain"].empty());
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["scene"], "GameScene");
    EXPECT_EQ(scenes[1]["level"], 3);
    EXPECT_NEAR(scenes[1]["t"].get<double>(), posts["SetLevelMessage"][0] + 5, 2.0 / 60);
}
