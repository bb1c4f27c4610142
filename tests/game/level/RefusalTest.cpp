// A refused drop says why: the reason the check found, the sentence beside the held
// object while it is held there, and the trace's word at each refused release.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "LevelFixture.h"
#include "engine/trace/Trace.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

// Puts a level's held object at chosen spots and checks that one placement test,
// updateCheckAllowFall, agrees with all that reports it: the reason, the red tint, the sign and
// the trace. Each case runs in order: open the trace, start the level, let it settle, place the
// object, check, release. The trace is one shared instance writing to this fixture's file, so it
// has to be closed before that file is read or removed.
class Refusal : public LevelFixture {
protected:
    // Closes before removing, as the trace may still hold the file. Tests that never opened it
    // pass through here too: removing a missing file is no error.
    void TearDown() override {
        Trace::instance().close();
        std::filesystem::remove(tracePath);
        LevelFixture::TearDown();
    }
    // Closing first puts every written line on disk, but it also ends the recording: releases
    // after this call leave no word, and each case has to open the trace again.
    std::vector<std::string> refusedWords() {
        Trace::instance().close();
        std::vector<std::string> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["ev"] == "refused") out.push_back(j["reason"]);
        }
        return out;
    }
    // The process id keeps test processes running side by side out of each other's file.
    std::string tracePath = (std::filesystem::temp_directory_path() /
                             ("citrus-refusal-trace-" + std::to_string(::getpid()) + ".jsonl"))
                                .string();
};

}  // namespace

TEST_F(Refusal, EachRefusedDropSaysWhyBesideTheObjectAndInTheTrace) {
    struct Case {
        const char* what;
        int level;
        std::function<void(GameScene*)> place;  // puts the held object somewhere refused
        DropRefusal reason;
        const char* word;
        const char* text;
    };
    const Case cases[] = {
        {"over the shelf's orange", 2, [](GameScene* l) { l->fallSpt->setPosition(300, 480); },
         DropRefusal::Orange, "orange", "Too close to an orange"},
        {"over the object just dropped", 2,
         [](GameScene* l) {
             // No frame runs between this drop and the check, so the dropped object is still at
             // 700, 480, right where the next one is held.
             l->fallSpt->setPosition(700, 480);
             l->onTouchEnded(nullptr, nullptr);  // dropped; the next is held at the same place
         },
         DropRefusal::Room, "room", "No room here"},
        {"partly below the line (the cube is 100 high, the line at 300)", 2,
         [](GameScene* l) { l->fallSpt->setPosition(800, 320); }, DropRefusal::Line, "line",
         "Only above the line"},
        {"over level 19's board on its nail", 19,
         [](GameScene* l) { l->fallSpt->setPosition(576, 420); }, DropRefusal::Circle, "circle",
         "Not here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Trace::instance().open(tracePath));
        ASSERT_NE(startLevel(c.level), nullptr);
        advance(0.5);  // the oranges settle
        c.place(layer);
        // Read only after placing, since the second case drops the first object and another
        // becomes the held one.
        Sprite* held = layer->fallSpt;
        ASSERT_NE(held, nullptr);
        EXPECT_FALSE(layer->updateCheckAllowFall());
        EXPECT_EQ(layer->dropRefusal, c.reason);
        EXPECT_EQ(held->getColor(), GameTouchBase::BLOCKED_TINT) << "the red stays";
        ASSERT_NE(layer->refusalSign, nullptr);
        EXPECT_TRUE(layer->refusalSign->isVisible());
        EXPECT_EQ(layer->refusalSign->getString(), c.text);
        // Beside the object: over it, within its width.
        const Vec2 sign = layer->refusalSign->getPosition();
        EXPECT_NEAR(sign.x, held->getPositionX(), held->getContentSize().width / 2);
        EXPECT_GT(sign.y, held->getPositionY());

        layer->onTouchEnded(nullptr, nullptr);
        EXPECT_EQ(layer->fallSpt, held) << "still held";
        layer->onTouchEnded(nullptr, nullptr);
        // Exactly two words for two releases: the direct check above wrote none, and nothing is
        // left over from the case before.
        EXPECT_EQ(refusedWords(), (std::vector<std::string>{c.word, c.word}))
            << "one line a refused release";

        // Moved somewhere free, the sign goes; the drop is made.
        held->setPosition(950, 500);
        EXPECT_TRUE(layer->updateCheckAllowFall());
        EXPECT_EQ(layer->dropRefusal, DropRefusal::None);
        // The sign is hidden, not destroyed, so the pointer stays usable.
        EXPECT_FALSE(layer->refusalSign->isVisible());
        layer->removeFromParent();
    }
}

TEST_F(Refusal, GlassAndLaserMachinesLeaveNoRoom) {
    // With nothing else in the level, the refusal can only come from the machine placed here, 100
    // to the left of the held object at the same height.
    ASSERT_NE(startLevel(21), nullptr);  // an empty level
    Sprite* machine = Sprite::createWithSpriteFrameName("object_1_1.png");
    machine->setPosition(300, 500);
    layer->physicalMap->addChild(machine);
    layer->physicalMap->laserMachine1 = machine;
    Sprite* held = Sprite::createWithSpriteFrameName("object_1_1.png");
    layer->addChild(held, 2);
    layer->fallSpt = held;
    held->setPosition(400, 500);
    EXPECT_FALSE(layer->updateCheckAllowFall());
    EXPECT_EQ(layer->dropRefusal, DropRefusal::Room);
    // The plain sprite only stood in as a machine for the check; the map still owns it as a child.
    layer->physicalMap->laserMachine1 = nullptr;
}

TEST_F(Refusal, NoSignIsMadeForAPlayThatIsNeverRefused) {
    ASSERT_NE(startLevel(2), nullptr);
    advance(0.5);
    layer->fallSpt->setPosition(950, 500);
    EXPECT_TRUE(layer->updateCheckAllowFall());
    // Null, not just invisible: the sign is first made when a drop is refused.
    EXPECT_EQ(layer->refusalSign, nullptr);
}
