// What the level scene writes to the run trace and to the end-of-run dump.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "LevelFixture.h"
#include "engine/physics/BodyNode.h"
#include "engine/trace/Dump.h"
#include "engine/trace/Trace.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

// Drives a level scene by calling its handlers directly, then compares what it reported with the
// state it was put in. There are two outputs: the trace, a file of one JSON object per line that
// is open only while a test records, and the dump, a JSON snapshot taken in memory at the moment
// of the call. A trace test opens the file before it starts the level, lets frames run, and reads
// the lines back through traced(), which ends the recording. The dump tests never open the trace.
class TraceAndDump : public LevelFixture {
protected:
    void TearDown() override {
        Trace::instance().close();
        // The trace is closed before its file is deleted. A test that never opened it has no file,
        // and remove() then just returns false.
        std::filesystem::remove(tracePath);
        LevelFixture::TearDown();
    }
    // Returns the lines whose "ev" is `ev`, in file order. It closes the trace first, so that the
    // whole file can be read, and nothing more is recorded until the trace is opened again. The
    // file stays in place, so several calls in a row can each pick out another kind of event.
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
    // The process id keeps test processes that run side by side from sharing a file; tests within
    // one process use the same path in turn.
    std::string tracePath = (std::filesystem::temp_directory_path() /
                             ("citrus-level-trace-" + std::to_string(::getpid()) + ".jsonl"))
                                .string();
};

}  // namespace

TEST_F(TraceAndDump, HoldsDropsAndOrangeStatesAreTraced) {
    ASSERT_TRUE(Trace::instance().open(tracePath));
    ASSERT_NE(startLevel(2), nullptr);
    layer->onTouchBegan(nullptr, nullptr);
    // Moving the sprite by hand takes the place of a drag. The hold was reported before the move
    // and the drop after it, hence x 568 in "held" and 700 in "drop".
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
    // Only the last line is checked, since the orange may have reported other states before it
    // reached 0.
    EXPECT_EQ(states.back()["index"], 0);
    EXPECT_EQ(states.back()["kind"], 1);
    EXPECT_EQ(states.back()["state"], 0);
}

TEST_F(TraceAndDump, TheDumpDescribesTheLevelScene) {
    ASSERT_NE(startLevel(2), nullptr);
    layer->fallSpt->setPosition(700, 480);
    layer->onTouchEnded(nullptr, nullptr);
    const auto dump = Dump::instance().snapshot();
    // Must stop the test if it fails: the snapshot is const, and operator[] on a const JSON object
    // may not be used with a missing key.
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
    // Each comparison adds 0 or 1. The held piece is a cube too, yet the expected count is 1: only
    // the dropped cube has a body in the world.
    for (const auto& b : dump["world"]["bodies"]) cubes += b["kind"] == "cube";
    EXPECT_EQ(cubes, 1);
    // Once the level is gone, so are its sections and its world.
    layer->removeFromParent();
    // The fixture's pointer is cleared along with the removal, so nothing later reaches the level
    // through it.
    layer = nullptr;
    frame(1.0 / 60);
    const auto after = Dump::instance().snapshot();
    // The two parts end differently: the "scene" section disappears altogether, while "world"
    // remains with an empty list of bodies.
    EXPECT_FALSE(after.contains("scene"));
    EXPECT_TRUE(after["world"]["bodies"].empty());
}

TEST_F(TraceAndDump, BlastsShatteredPanesAndLaserHitsAreTraced) {
    useMechanismMaps("explosives");
    ASSERT_TRUE(Trace::instance().open(tracePath));
    ASSERT_NE(startLevel(17), nullptr);
    advance(0.3);
    LoadingPhysicalMap* map = layer->physicalMap;
    // Copied before the explosion, so the comparison below does not depend on the body still being
    // there.
    const Vec2 bomb = getBodyNode(map->bombBodies[0])->getPosition();
    layer->runBombExplosion(map->bombBodies[0], "fast");
    advance(0.3);
    // The bomb, then the first fire cracker it set off, then the pane it broke.
    const auto blasts = traced("blast");
    ASSERT_EQ(blasts.size(), 2u);
    EXPECT_EQ(blasts[0]["kind"], "bomb");
    EXPECT_EQ(blasts[0]["mode"], "fast");
    EXPECT_FLOAT_EQ(blasts[0]["x"].get<float>(), bomb.x);
    EXPECT_FLOAT_EQ(blasts[0]["y"].get<float>(), bomb.y);
    EXPECT_EQ(blasts[1]["kind"], "fireCracker");
    EXPECT_EQ(blasts[1]["mode"], "fast");
    const auto panes = traced("glass");
    ASSERT_EQ(panes.size(), 1u);
    EXPECT_EQ(panes[0]["pane"], 0);
    EXPECT_EQ(panes[0]["mode"], "fast");

    // A laser that catches an orange: one line, not one a frame.
    ASSERT_TRUE(Trace::instance().open(tracePath));
    // The first level is taken down before the maps are switched, so that only the second one runs
    // while the reopened trace records.
    layer->removeFromParent();
    useMechanismMaps("beam");
    ASSERT_NE(startLevel(2), nullptr);
    // An orange is put at (600, 300) by hand, in the beam's way, so the test need not wait for one
    // to roll there.
    layer->physicalMap->createOrange(1, {600, 300});
    advance(0.5);
    const auto lasers = traced("laser");
    ASSERT_EQ(lasers.size(), 1u);
    EXPECT_EQ(lasers[0]["what"], "orange");
}

TEST_F(TraceAndDump, TheDumpDescribesMachinesPanesAndJoints) {
    useMechanismMaps("reflection");
    ASSERT_NE(startLevel(2), nullptr);
    frame(1.0 / 60);
    auto dump = Dump::instance().snapshot();
    const auto& machines = dump["scene"]["machines"];
    ASSERT_EQ(machines.size(), 2u);
    EXPECT_EQ(machines[0]["number"], 1);
    EXPECT_EQ(machines[0]["direction"], "left");
    EXPECT_EQ(machines[0]["x"], 1060);
    EXPECT_EQ(machines[0]["y"], 200);
    EXPECT_EQ(machines[0]["scaleX"], 1);
    EXPECT_EQ(machines[0]["rotation"], 0);
    EXPECT_EQ(machines[1]["number"], 2);
    const auto& glass = dump["scene"]["glass"];
    ASSERT_EQ(glass.size(), 2u);
    // The pane's own number is not its place in the list: the second entry is pane 4.
    EXPECT_EQ(glass[1]["pane"], 4);
    // The pane is upright, centred on x 962 and 24 wide, so its left face is at 962 - 12 = 950.
    // That is where the spark checked below has to sit.
    EXPECT_EQ(glass[1]["x"], 962);
    EXPECT_EQ(glass[1]["y"], 320);
    EXPECT_EQ(glass[1]["rotation"], 0);
    EXPECT_EQ(glass[1]["w"], 24);
    EXPECT_EQ(glass[1]["h"], 440);
    // The beams' real places: the second machine's first reflection ends on the right pane.
    EXPECT_NEAR(dump["scene"]["sparks"][2]["x"].get<float>(), 950, 1e-2);
    EXPECT_EQ(dump["scene"]["debugDraw"], false);

    layer->removeFromParent();
    useMechanismMaps("machines");
    ASSERT_NE(startLevel(7), nullptr);
    // Assigning the new snapshot replaces the value that `machines` and `glass` refer to, so
    // neither may be read from here on.
    dump = Dump::instance().snapshot();
    const auto& joints = dump["world"]["joints"];
    const auto& bodies = dump["world"]["bodies"];
    ASSERT_EQ(joints.size(), 3u);
    int wheels = 0;
    for (const auto& j : joints) {
        // indexA and indexB are positions in the dump's own list of bodies. They are asserted, not
        // just expected, because the next lines index with them.
        ASSERT_GE(j["indexA"].get<int>(), 0);
        ASSERT_GE(j["indexB"].get<int>(), 0);
        const auto& a = bodies[j["indexA"].get<int>()];
        const auto& b = bodies[j["indexB"].get<int>()];
        if (j["type"] == "revolute") {
            EXPECT_EQ(a["node"], "Sprite");  // the board
            EXPECT_EQ(b["type"], "static");  // the nail
            // The anchor is not in pixels: x 570 is expected as 570 / 64 = 8.90625.
            EXPECT_NEAR(j["anchorB"][0].get<float>(), 570 / 64.0f, 1e-5);
            EXPECT_FALSE(j.contains("stiffness"));
        } else {
            // Every joint that is not revolute lands here and must be a wheel. With 3 joints in
            // all and 2 wheels counted at the end, exactly one revolute joint is left, the board
            // on its nail.
            ++wheels;
            EXPECT_EQ(j["type"], "wheel");
            EXPECT_EQ(a["type"], "dynamic");
            EXPECT_EQ(b["fixtures"][0]["shape"], "circle");
            EXPECT_GT(j["stiffness"].get<float>(), 0);
            EXPECT_GT(j["damping"].get<float>(), 0);
            EXPECT_EQ(j["axis"].get<std::vector<float>>(), (std::vector<float>{0, 1}));
        }
    }
    EXPECT_EQ(wheels, 2);
}
