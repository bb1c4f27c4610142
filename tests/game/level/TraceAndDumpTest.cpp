// What the level scene writes to the run trace and to the end-of-run dump.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "LevelFixture.h"
#include "engine/trace/Dump.h"
#include "engine/trace/Trace.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

class TraceAndDump : public LevelFixture {
protected:
    void TearDown() override {
        Trace::instance().close();
        std::filesystem::remove(tracePath);
        LevelFixture::TearDown();
    }
    std::vector<nlohmann::json> traced(const std::string& ev) {
        Trace::instance().close();
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["ev"] == ev) out.push_back(j);
        }
        return out;
    }
    std::string tracePath = (std::filesystem::temp_directory_path() /
                             ("citrus-level-trace-" + std::to_string(::getpid()) + ".jsonl"))
                                .string();
};

}  // namespace

TEST_F(TraceAndDump, HoldsDropsAndOrangeStatesAreTraced) {
    ASSERT_TRUE(Trace::instance().open(tracePath));
    ASSERT_NE(startLevel(2), nullptr);
    layer->onTouchBegan(nullptr, nullptr);
    layer->fallSpt->setPosition(700, 480);
    layer->onTouchEnded(nullptr, nullptr);
    layer->physicalMap->oranges[0]->runFastDieAction();
    advance(0.5);
    const auto held = traced("held");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]["kind"], "cube");
    EXPECT_EQ(held[0]["x"], 568);
    EXPECT_EQ(held[0]["y"], 480);
    const auto drops = traced("drop");
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]["kind"], "cube");
    EXPECT_EQ(drops[0]["x"], 700);
    const auto states = traced("orange");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back()["index"], 0);
    EXPECT_EQ(states.back()["kind"], 1);
    EXPECT_EQ(states.back()["state"], 0);
}

TEST_F(TraceAndDump, TheDumpDescribesTheLevelScene) {
    ASSERT_NE(startLevel(2), nullptr);
    layer->fallSpt->setPosition(700, 480);
    layer->onTouchEnded(nullptr, nullptr);
    const auto dump = Dump::instance().snapshot();
    ASSERT_TRUE(dump.contains("scene"));
    const auto& s = dump["scene"];
    EXPECT_EQ(s["name"], "GameScene");
    EXPECT_EQ(s["level"], 2);
    EXPECT_EQ(s["minHeight"], 300);
    EXPECT_EQ(s["maxHeight"], 575);
    EXPECT_EQ(s["held"]["kind"], "cube");  // the second cube of the row
    EXPECT_EQ(s["held"]["x"], 700);
    EXPECT_EQ(s["held"]["z"], 2);
    ASSERT_EQ(s["waiting"].size(), 6u);
    EXPECT_EQ(s["waiting"][0]["kind"], "orange");
    EXPECT_EQ(s["waiting"][0]["x"], 60);
    EXPECT_FLOAT_EQ(s["waiting"][0]["scaleX"].get<float>(), 50 / 84.0f);
    ASSERT_EQ(s["fallen"].size(), 1u);
    EXPECT_EQ(s["fallen"][0]["w"], 100);
    EXPECT_EQ(s["cloud"]["x"], -150);
    EXPECT_EQ(s["cloud"]["y"], 610);
    ASSERT_EQ(s["lasers"].size(), 7u);
    ASSERT_EQ(s["sparks"].size(), 7u);
    EXPECT_EQ(s["lasers"][3]["y"], -500);
    ASSERT_EQ(s["oranges"].size(), 1u);
    EXPECT_EQ(s["oranges"][0]["kind"], 1);
    EXPECT_EQ(s["oranges"][0]["state"], 1);
    EXPECT_EQ(s["orangesAlive"], 1);
    // The world is the level's, with its bodies' kinds.
    int cubes = 0;
    for (const auto& b : dump["world"]["bodies"]) cubes += b["kind"] == "cube";
    EXPECT_EQ(cubes, 1);
    // Once the level is gone, so are its sections and its world.
    layer->removeFromParent();
    layer = nullptr;
    frame(1.0 / 60);
    const auto after = Dump::instance().snapshot();
    EXPECT_FALSE(after.contains("scene"));
    EXPECT_TRUE(after["world"]["bodies"].empty());
}
