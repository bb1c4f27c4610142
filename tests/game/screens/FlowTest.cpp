// Whole runs of the built game, headless, with the shipped assets: from the
// home screen through the selection screen into level 1 and its tips, and back
// home. Read back through the run's trace, dump and records.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Types.h"
#include "support/GameProcess.h"

using Json = nlohmann::json;

namespace {

class FlowTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return scratch.path(name); }

    /// Runs the game headless with `script`; returns its exit code.
    int run(const std::string& script, double seconds, const std::string& records = "r.db") {
        std::ofstream(path("s.txt")) << script;
        std::string cmd = std::string(INTERFACE_FLOW_GAME_BIN) + " --headless --seconds " +
                          std::to_string(seconds) + " --script " + path("s.txt") + " --records " +
                          path(records) + " --trace " + path("t.jsonl") + " --dump " +
                          path("d.json") + " > " + path("out.txt") + " 2>&1";
        int status = std::system(cmd.c_str());
        trace.clear();
        std::ifstream in(path("t.jsonl"));
        for (std::string line; std::getline(in, line);) trace.push_back(Json::parse(line));
        std::ifstream d(path("d.json"));
        dump = d ? Json::parse(d) : Json();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// The trace lines of kind `ev`.
    std::vector<Json> events(const std::string& ev) const {
        std::vector<Json> out;
        for (const Json& j : trace)
            if (j["ev"] == ev) out.push_back(j);
        return out;
    }
    // The shipped interface files are read here as plain XML, not through the engine's
    // loader, which keeps what it parsed for the rest of this process.
    static pugi::xml_node shippedNode(pugi::xml_document& doc, const std::string& file,
                                      const std::string& name) {
        doc.load_file((std::string(CITRUS_ASSET_DIR) + "/" + file).c_str());
        return doc.child("interface")
            .child("node")
            .find_child_by_attribute("node", "name", name.c_str());
    }
    /// Where a named node of a shipped interface file stands on the screen (its root at 0, 0).
    static engine::Vec2 placeOf(const std::string& file, const std::string& name) {
        pugi::xml_document doc;
        pugi::xml_node n = shippedNode(doc, file, name);
        if (!n) return {-1, -1};
        return {n.attribute("x").as_float(), n.attribute("y").as_float()};
    }
    static std::string textOf(const std::string& file, const std::string& name) {
        pugi::xml_document doc;
        return shippedNode(doc, file, name).attribute("text").as_string();
    }

    testing_support::ScratchDir scratch{"citrus-flow"};
    std::vector<Json> trace;
    Json dump;
};

std::string tapLine(double t, engine::Vec2 p) {
    return std::to_string(t) + " tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

}  // namespace

TEST_F(FlowTest, HomeThroughSelectionIntoLevelOneAndItsTips) {
    engine::Vec2 level1 = placeOf("Game/SelectScene/FrontNode.csb", "LevelSptN_1");
    ASSERT_GE(level1.x, 0) << "the shipped selection screen has no LevelSptN_1";
    int start =
        std::atoi(textOf("Game/GameScene/GameSceneUI/GameSceneUI.csb", "TextScore").c_str());
    ASSERT_GT(start, 5);

    std::string script = "0.2 button btnPlay\n" + tapLine(1.0, level1) +
                         "2.0 button btnHate\n"  // under the tips: nothing
                         "2.5 button button\n"
                         "3.0 button button\n";
    const double end = 7.0;
    ASSERT_EQ(run(script, end), 0) << path("out.txt");

    std::vector<std::string> scenes;
    for (const Json& s : events("scene")) scenes.push_back(s["scene"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"HomeScene", "SelectScene", "GameScene"}));
    EXPECT_EQ(events("scene").back()["level"], 1);
    auto music = events("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["file"], "Game/Sounds/BG.mp3");

    auto posts = events("post");
    ASSERT_EQ(posts.size(), 1u) << "only the closing of the tips posts";
    EXPECT_EQ(posts[0]["name"], "BeginGame");
    double begun = posts[0]["t"];
    EXPECT_GE(begun, 3.0);
    EXPECT_LT(begun, 3.1);

    // The countdown: a 0.8 s pulse, then a tick every 0.8 s.
    int ticks = int(std::floor((end - begun - 1.6) / 0.8 + 1e-6)) + 1;
    ASSERT_TRUE(dump.contains("hud")) << dump.dump();
    EXPECT_EQ(dump["hud"]["score"], std::to_string(start - ticks));
    EXPECT_EQ(dump["hud"]["hatNum"], 3) << "the hat button was under the tips";
    EXPECT_EQ(dump["hud"]["hatButtonEnabled"], true);
    EXPECT_EQ(dump["hud"]["levelText"], "1");
    EXPECT_EQ(dump["hud"]["bestText"], "0");
    EXPECT_TRUE(events("store").empty());
}

TEST_F(FlowTest, TheSelectionScreenShowsTheStoredProgress) {
    ASSERT_EQ(run("0.2 button btnPlay\n", 1.5), 0);
    ASSERT_TRUE(dump.contains("select")) << dump.dump();
    EXPECT_EQ(dump["select"]["unlocked"], Json::array({1}));
    EXPECT_EQ(dump["select"]["totalText"], "TOTAL SCORE : 0");
}

TEST_F(FlowTest, HomeFromALevelAndTheBackKeyEndsTheRun) {
    engine::Vec2 level1 = placeOf("Game/SelectScene/FrontNode.csb", "LevelSptN_1");
    std::string script = "0.2 button btnPlay\n" + tapLine(1.0, level1) +
                         "2.0 button button\n"
                         "2.5 button button\n"
                         "3.5 key back\n"  // in the level: nothing
                         "4.0 button btnHome\n"
                         "5.0 key back\n";
    ASSERT_EQ(run(script, 20), 0);
    std::vector<std::string> scenes;
    for (const Json& s : events("scene")) scenes.push_back(s["scene"]);
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"HomeScene", "SelectScene", "GameScene", "HomeScene"}));
    EXPECT_EQ(events("music").size(), 2u) << "the home screen asks for its music again";
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back()["ev"], "end");
    EXPECT_NEAR(trace.back()["t"].get<double>(), 5.0, 1e-6) << "ended by the back key";
}

TEST_F(FlowTest, ANewPlayerPassesLevelOneAndLevelTwoOpens) {
    // Level 1: an orange in a hut whose roof is a funnel, two cubes to drop. The first
    // lands on the funnel and slides into the hole at its bottom, the second goes aside;
    // the cloud comes 2 s after the last drop, and 19 s later the orange is still alive.
    engine::Vec2 level1 = placeOf("Game/SelectScene/FrontNode.csb", "LevelSptN_1");
    ASSERT_GE(level1.x, 0);
    std::string script = "0.2 button btnPlay\n" + tapLine(1.0, level1) +
                         "2.5 button button\n"
                         "3.0 button button\n"
                         "4.5 down 568 480\n"
                         "4.6 move 560 480\n"
                         "4.7 up 560 480\n"
                         "6.0 down 560 480\n"
                         "6.1 move 900 480\n"
                         "6.2 up 900 480\n";
    ASSERT_EQ(run(script, 33), 0) << path("out.txt");

    // The story of the run, in order.
    std::vector<std::string> story;
    for (const Json& j : trace) {
        const std::string ev = j["ev"];
        if (ev == "scene")
            story.push_back(std::string(j["scene"]) + " " + std::to_string(int(j["level"])));
        else if (ev == "post" && j["name"] != "TurnOffBtnHat")
            story.push_back(j["name"]);
        else if (ev == "sound" && j["file"] == "Game/Sounds/Cloud.mp3")
            story.push_back("cloud sound");
        else if (ev == "store")
            story.push_back(std::string(j["key"]) + "=" + std::to_string(int(j["value"])));
    }
    ASSERT_GE(story.size(), 9u) << path("t.jsonl");
    EXPECT_EQ(story, (std::vector<std::string>{"HomeScene 1", "SelectScene 1", "GameScene 1",
                                               "BeginGame", "TurnOffTiming", "cloud sound",
                                               "SetLevelMessage", "GamePassLevelNum=2", story[8],
                                               "LevelPassed1=1", "LevelStars1=3", "GameScene 2"}));
    EXPECT_EQ(story[8].rfind("LevelMaxScore1=", 0), 0u) << story[8];
    for (const Json& o : events("orange")) EXPECT_NE(o["state"], 0) << o;
}
