// The in-game interface: the countdown, the hat button, replay and home, the
// texts shown at the start, the dump section, and the observers' lifetime.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game/Screens/HomeScene.h"
#include "engine/trace/Dump.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFileLoader.h"
#include "game/interface/LevelFixture.h"
#include "support/GameProcess.h"

using namespace engine;

namespace {

// Drives the level interface frame by frame and checks what the player would see. A test opens a
// level, which builds a new scene and notes its start time in opened, then runs to a chosen moment
// or sends a press or a notification, and reads back labels, buttons, hatNum or the requested
// scenes. The countdown tests share one timeline: a pulse of 0.8 s, the first tick at 1.6 s, then
// a tick every 0.8 s.
class HudTest : public interface_test::LevelTest {};

// The same step runUntil takes, so a target of t - kFrame stops on the last frame before t and
// pins an event to one exact frame.
constexpr double kFrame = 1.0 / 60;

}  // namespace

TEST_F(HudTest, InterfaceIsLaidOverThePlayingField) {
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->textScore, nullptr);
    Node* root = level->textScore->getParent();
    EXPECT_EQ(root->getParent(), level);
    EXPECT_EQ(root->getLocalZOrder(), 4);
    EXPECT_EQ(level->textScore, node("TextScore"));
    EXPECT_EQ(level->textHatNum, node("TextHatNum"));
    EXPECT_EQ(level->hatButton, node("btnHate"));
    EXPECT_EQ(level->scoreNum, std::atoi(level->textScore->getString().c_str()))
        << "the countdown's starting number until the first tick";
}

TEST_F(HudTest, ShowsLevelHatsAndBestScore) {
    // The record and hatNum are set before the level opens, because the labels are filled while
    // the scene is built.
    Store().setInteger("LevelMaxScore7", 23);
    hatNum = 2;
    GameSceneUIBase* level = openLevel(7);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(text("TextLevelNum"), "7");
    EXPECT_EQ(text("TextHatNum"), "2");
    EXPECT_EQ(text("TextHeightScore"), "23");
    auto hud = Dump::instance().snapshot()["hud"];
    EXPECT_EQ(hud["score"], "60");
    EXPECT_EQ(hud["hatNum"], 2);
    EXPECT_EQ(hud["hatButtonEnabled"], true);
    EXPECT_EQ(hud["levelText"], "7");
    EXPECT_EQ(hud["bestText"], "23");

    openLevel(8);  // no record: 0
    EXPECT_EQ(text("TextHeightScore"), "0");
}

TEST_F(HudTest, CountdownPulsesThenTicksEveryEightTenths) {
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    // A tick takes its number from the label's text, so setting the text chooses the start;
    // scoreNum follows at the next tick.
    level->textScore->setString("60");
    ASSERT_NE(level->touchListener, nullptr);

    runUntil(opened + 0.4);
    EXPECT_NEAR(level->textScore->getScale(), 1.5f, 1e-4);
    EXPECT_FALSE(level->touchListener->isEnabled());
    runUntil(opened + 0.8 - kFrame);
    EXPECT_FALSE(level->touchListener->isEnabled());
    runUntil(opened + 0.8);
    EXPECT_NEAR(level->textScore->getScale(), 1.0f, 1e-4);
    EXPECT_TRUE(level->touchListener->isEnabled()) << "touches come with the end of the pulse";

    runUntil(opened + 1.6 - kFrame);
    EXPECT_EQ(level->textScore->getString(), "60");
    runUntil(opened + 1.6);
    EXPECT_EQ(level->textScore->getString(), "59");
    EXPECT_EQ(level->scoreNum, 59);
    runUntil(opened + 2.4 - kFrame);
    EXPECT_EQ(level->textScore->getString(), "59");
    runUntil(opened + 2.4);
    EXPECT_EQ(level->textScore->getString(), "58");
    // Ten intervals after the first tick make eleven ticks, 60 - 11 = 49. A countdown that lost a
    // frame at each tick would still show 50 here.
    runUntil(opened + 1.6 + 0.8 * 10);
    EXPECT_EQ(level->textScore->getString(), "49");
    EXPECT_EQ(level->scoreNum, 49);
}

TEST_F(HudTest, CountdownStopsAtZero) {
    GameSceneUIBase* level = openLevel(3);
    ASSERT_NE(level, nullptr);
    level->textScore->setString("2");
    runUntil(opened + 1.6);
    EXPECT_EQ(level->textScore->getString(), "1");
    runUntil(opened + 2.4);
    EXPECT_EQ(level->textScore->getString(), "0");
    EXPECT_FALSE(level->isScheduled("updateTime"));
    // Five seconds hold six more intervals, so a countdown still running would have reached -6.
    advance(5);
    EXPECT_EQ(level->textScore->getString(), "0");
    EXPECT_EQ(level->scoreNum, 0);
}

TEST_F(HudTest, TurnOffTimingFreezesTheCountdown) {
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    level->textScore->setString("60");
    runUntil(opened + 2.4);
    ASSERT_EQ(level->textScore->getString(), "58");
    NotificationCenter::instance().postNotification("TurnOffTiming");
    advance(4);
    EXPECT_EQ(level->textScore->getString(), "58");
    EXPECT_EQ(level->scoreNum, 58);
}

// Level 1 waits at rest: pulse, ticks and touches do not start with the scene, where five seconds
// would otherwise have brought five ticks and left 55. BeginGame then starts the timeline that
// level 2 starts on opening, so the later times count from the notification and not from opened.
TEST_F(HudTest, OnLevelOneNothingTicksUntilBeginGame) {
    GameSceneUIBase* level = openLevel(1);
    ASSERT_NE(level, nullptr);
    level->textScore->setString("60");
    advance(5);
    EXPECT_EQ(level->textScore->getString(), "60");
    EXPECT_FALSE(level->touchListener->isEnabled());
    EXPECT_FLOAT_EQ(level->textScore->getScale(), 1.0f);

    NotificationCenter::instance().postNotification("BeginGame");
    double begun = now();
    runUntil(begun + 0.8);
    EXPECT_TRUE(level->touchListener->isEnabled());
    runUntil(begun + 1.6 - kFrame);
    EXPECT_EQ(level->textScore->getString(), "60");
    runUntil(begun + 1.6);
    EXPECT_EQ(level->textScore->getString(), "59");
}

TEST_F(HudTest, OtherLevelsDoNotListenForBeginGame) {
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(NotificationCenter::instance().observerCount("BeginGame"), 0);
    level->textScore->setString("60");
    runUntil(opened + 1.6);
    EXPECT_EQ(level->textScore->getString(), "59");
}

TEST_F(HudTest, HatButtonSpendsOneHatAndGoesDimAndDead) {
    GameSceneUIBase* level = openLevel(4);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->hatButton, nullptr);
    EXPECT_EQ(level->cloudSpt->getNumberOfRunningActions(), 0);
    press(level->hatButton);
    EXPECT_EQ(hatNum, 2);
    EXPECT_EQ(level->textHatNum->getString(), "2");
    EXPECT_FALSE(level->hatButton->isBright());
    EXPECT_FALSE(level->hatButton->isTouchEnabled());
    // The level's hat call brings the cloud 2 s later.
    advance(2.1);
    EXPECT_GT(level->cloudSpt->getNumberOfRunningActions(), 0);

    // The press takes the touch path; the direct call skips it and shows that BEGAN alone spends
    // nothing.
    press(level->hatButton);
    level->btnCallBack(level->hatButton, ui::TouchEventType::BEGAN);
    EXPECT_EQ(hatNum, 2) << "a dead button spends nothing";
    EXPECT_EQ(Dump::instance().snapshot()["hud"]["hatButtonEnabled"], false);
    // Using the hat does not stop the countdown.
    EXPECT_TRUE(level->isScheduled("updateTime"));
}

TEST_F(HudTest, AfterThreeHatsTheNextLevelsButtonIgnoresTouches) {
    // hatNum lives outside the level scene, so the count carries over, while each new scene brings
    // a fresh button. The rounds open levels 3, 4 and 5 and leave 2, 1 and 0 hats.
    for (int used = 1; used <= 3; ++used) {
        SCOPED_TRACE("hat " + std::to_string(used));
        GameSceneUIBase* level = openLevel(2 + used);
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->hatButton->isTouchEnabled());
        press(level->hatButton);
        EXPECT_EQ(hatNum, 3 - used);
        EXPECT_EQ(level->textHatNum->getString(), std::to_string(3 - used));
    }
    GameSceneUIBase* level = openLevel(6);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->textHatNum->getString(), "0");
    EXPECT_FALSE(level->hatButton->isTouchEnabled());
    // With no hats at build time only the touches are off. A button used up or hit by
    // TurnOffBtnHat is dimmed as well, so the two states need separate checks.
    EXPECT_TRUE(level->hatButton->isBright()) << "it keeps its normal look";
    press(level->hatButton);
    EXPECT_EQ(hatNum, 0);
    EXPECT_EQ(level->textHatNum->getString(), "0");
}

TEST_F(HudTest, TurnOffBtnHatDisablesTheButtonWithoutSpendingAHat) {
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    NotificationCenter::instance().postNotification("TurnOffBtnHat");
    EXPECT_FALSE(level->hatButton->isBright());
    EXPECT_FALSE(level->hatButton->isTouchEnabled());
    press(level->hatButton);
    EXPECT_EQ(hatNum, 3);
}

TEST_F(HudTest, ReplayPostsPlayAgainAndStaysTouchable) {
    GameSceneUIBase* level = openLevel(5);
    ASSERT_NE(level, nullptr);
    Node* replay = node("btnRate");
    ASSERT_NE(replay, nullptr);
    // Emptied here, so that the first entry is the scene this press asks for.
    requested.clear();
    press(replay);
    EXPECT_EQ(countPosts("PlayAgain"), 1);
    EXPECT_TRUE(dynamic_cast<ui::Button*>(replay)->isTouchEnabled());
    // The level scene restarts the same level.
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_NE(layerOf<GameScene>(requested[0]), nullptr);
    EXPECT_EQ(nowPlayLevelNum, 5);
}

TEST_F(HudTest, HomeFadesToTheHomeScreen) {
    GameSceneUIBase* level = openLevel(5);
    ASSERT_NE(level, nullptr);
    auto* home = dynamic_cast<ui::Button*>(node("btnHome"));
    ASSERT_NE(home, nullptr);
    requested.clear();
    press(home);
    // Unlike replay, home goes dead at the first press, so a second press during the fade cannot
    // ask for another scene.
    EXPECT_FALSE(home->isTouchEnabled());
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_NE(layerOf<HomeScene>(requested[0]), nullptr);
    // The request takes effect on a frame, not inside the press; only then is the transition there
    // to look at. The half second below lets the fade finish.
    frame(kFrame);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->getKind(), TransitionScene::Kind::Fade);
    advance(0.5);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
}

TEST_F(HudTest, ACancelledOrUnfinishedPressDoesNothing) {
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    requested.clear();
    // Sliding off tests the touch path, the direct calls test the callback with the phases other
    // than ENDED. The checks after the loop cover the three buttons together: the hats, the
    // PlayAgain post and the requested scenes.
    for (const char* name : {"btnHate", "btnRate", "btnHome"}) {
        SCOPED_TRACE(name);
        Node* b = node(name);
        ASSERT_NE(b, nullptr);
        pressAndSlideOff(b);
        for (auto type :
             {ui::TouchEventType::BEGAN, ui::TouchEventType::MOVED, ui::TouchEventType::CANCELED})
            level->btnCallBack(b, type);
    }
    EXPECT_EQ(hatNum, 3);
    EXPECT_TRUE(level->hatButton->isTouchEnabled());
    EXPECT_EQ(countPosts("PlayAgain"), 0);
    EXPECT_TRUE(requested.empty());
    // A button of another tag does nothing either.
    RefPtr<Node> stranger = Node::create();
    // ENDED is the phase that counts for the real buttons, so here it is the tag alone that keeps
    // the callback from acting.
    stranger->setTag(12);
    level->btnCallBack(stranger.get(), ui::TouchEventType::ENDED);
    EXPECT_EQ(hatNum, 3);
    EXPECT_TRUE(requested.empty());
}

TEST_F(HudTest, TheLevelScenesObserversGoWithIt) {
    // Level 1 is needed because it listens for BeginGame; level 2 would give 0 for that name.
    ASSERT_NE(openLevel(1), nullptr);
    auto& center = NotificationCenter::instance();
    for (const char* name :
         {"BeginGame", "TurnOffBtnHat", "TurnOffTiming", "SetLevelMessage", "PlayAgain"})
        EXPECT_EQ(center.observerCount(name), 1) << name;
    // An empty scene takes the level's place, and a frame lets the old one go. An observer left
    // behind would be called on a destroyed node at the next post.
    show(Scene::create());
    frame(kFrame);
    for (const char* name :
         {"BeginGame", "TurnOffBtnHat", "TurnOffTiming", "SetLevelMessage", "PlayAgain"})
        EXPECT_EQ(center.observerCount(name), 0) << name;
    EXPECT_FALSE(Dump::instance().snapshot().contains("hud"));
}

TEST_F(HudTest, AMissingInterfaceFileLeavesAPlayableLevel) {
    // The level's map and nothing else.
    testing_support::ScratchDir dir("citrus-hud");
    std::filesystem::create_directories(dir.path("Game/GameScene"));
    std::filesystem::copy_file(TEST_FIXTURES_DIR "/interface/Game/GameScene/Level_2.tmx",
                               dir.path("Game/GameScene/Level_2.tmx"));
    FileUtils::instance().setAssetRoot(dir.path(""));
    // The asset root no longer holds the interface file, so a node returned here can only come
    // from the loader's cache, and the missing file could not be tested.
    if (RefPtr<Node> cached = ui::UiFileLoader::createNode(GameSceneUIBase::UI_FILE))
        GTEST_SKIP() << "the loader keeps files parsed earlier in this process";
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->textScore, nullptr);
    // There is no label to pulse, yet touches must still come on at 0.8 s, or the level could not
    // be played.
    runUntil(opened + 0.8);
    EXPECT_TRUE(level->touchListener->isEnabled());
    advance(2);
    NotificationCenter::instance().postNotification("SetLevelMessage");
    // A pass raises the progress only when the level passed is the progress itself. It counts as 1
    // here, so passing level 2 leaves it at 1.
    EXPECT_EQ(Store().getInteger("GamePassLevelNum", 1), 1) << "level 2 is not the progress";
}
