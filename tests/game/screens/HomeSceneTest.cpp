// The home screen: music, the play button's cross-fade to the selection
// screen, the feedback and rating calls, and the back key.
#include <gtest/gtest.h>

#include "Game/Screens/HomeScene.h"
#include "Game/Screens/SelectScene.h"
#include "engine/ui/UiFileLoader.h"
#include "game/screens/ScreenFixture.h"

using namespace engine;
using screen_test::findNode;

namespace {

// Drives the home screen through whole frames and dispatched input, then checks the sounds, scene
// requests, log lines and end of the app that result. Opening the screen is itself a scene
// request, so tests that count requests clear `requested` once the screen is up. A press on the
// play button records its request at once, the next frame puts the transition on the director, and
// only after the fade does the new layer become the running one.
class HomeSceneTest : public screen_test::ScreenTest {
protected:
    // Null when the running scene's first child is not a HomeScene; the frame inside show() has
    // already applied the replacement by then.
    HomeScene* open() {
        show(HomeScene::createScene());
        return runningLayer<HomeScene>();
    }
};

}  // namespace

TEST_F(HomeSceneTest, BuildingStopsEffectsThenLoopsTheMusic) {
    audio.clear();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(audio, (std::vector<std::string>{"stopAllEffects", "music Game/Sounds/BG.mp3 loop"}));
    // Shown again (from any screen) it asks for the music again.
    open();
    // Two entries per build and no clearing in between: 2 + 2 = 4.
    EXPECT_EQ(audio.size(), 4u);
    EXPECT_EQ(audio.back(), "music Game/Sounds/BG.mp3 loop");
}

TEST_F(HomeSceneTest, PlayCrossFadesToTheSelectionScreen) {
    HomeScene* home = open();
    ASSERT_NE(home, nullptr);
    requested.clear();
    Node* play = findNode(running(), "btnPlay");
    ASSERT_NE(play, nullptr);
    press(play);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_NE(layerOf<SelectScene>(requested[0]), nullptr);
    // The request is recorded before any transition runs; this frame lets the director take it up,
    // so transition() can be checked only from here on.
    frame(1.0 / 60);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->getKind(), TransitionScene::Kind::CrossFade);
    advance(0.25);
    EXPECT_NE(transition(), nullptr) << "still fading half way";
    // With the frame above this makes about 0.52 s, by which time the fade must be over and the
    // layer itself running.
    advance(0.25);
    EXPECT_NE(runningLayer<SelectScene>(), nullptr);
}

TEST_F(HomeSceneTest, OnlyTheEndOfAPressActs) {
    open();
    requested.clear();
    Node* play = findNode(running(), "btnPlay");
    ASSERT_NE(play, nullptr);
    pressAndSlideOff(play);
    events().dispatchTouchBegan(centreOf(play));
    events().dispatchTouchCancelled(centreOf(play));
    EXPECT_TRUE(requested.empty());
}

TEST_F(HomeSceneTest, HandlerActsByTagOnTouchEnd) {
    HomeScene* home = open();
    requested.clear();
    // Feedback and rating reach the host; without one they do nothing.
    Node* feedback = Node::create();
    feedback->setTag(2);
    Node* rating = Node::create();
    rating->setTag(3);
    Node* other = Node::create();
    other->setTag(7);
    // Bare nodes passed straight to the handler show that the tag picks the action: 1 plays, 2 and
    // 3 call the host, 7 matches nothing.
    for (Node* n : {feedback, rating, other}) home->btnCallBack(n, ui::TouchEventType::ENDED);
    EXPECT_TRUE(requested.empty());
    Node* play = Node::create();
    play->setTag(1);
    home->btnCallBack(play, ui::TouchEventType::BEGAN);
    home->btnCallBack(play, ui::TouchEventType::MOVED);
    home->btnCallBack(play, ui::TouchEventType::CANCELED);
    EXPECT_TRUE(requested.empty());
    home->btnCallBack(play, ui::TouchEventType::ENDED);
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(HomeSceneTest, FeedbackAndRatingButtonsStayOnTheHomeScreen) {
    // They call the host (checked against a real JVM in bridge_tests); no screen changes.
    open();
    requested.clear();
    for (const char* name : {"btnFeedback", "btnRating"}) {
        Node* b = findNode(running(), name);
        ASSERT_NE(b, nullptr) << name;
        press(b);
    }
    EXPECT_TRUE(requested.empty());
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
}

TEST_F(HomeSceneTest, BackKeyEndsTheAppOnTheHomeScreenOnly) {
    open();
    events().dispatchKey(KeyCode::KEY_BACK, true);
    EXPECT_FALSE(Director::instance().hasEnded()) << "the release ends it, not the press";
    events().dispatchKey(KeyCode::KEY_F11, false);
    EXPECT_FALSE(Director::instance().hasEnded());
    events().dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_TRUE(Director::instance().hasEnded());
}

TEST_F(HomeSceneTest, BackKeyDoesNothingOnTheSelectionScreen) {
    open();
    press(findNode(running(), "btnPlay"));
    // Longer than the fade, so the key meets the finished selection screen and not the transition.
    advance(0.6);
    ASSERT_NE(runningLayer<SelectScene>(), nullptr);
    events().dispatchKey(KeyCode::KEY_BACK, true);
    events().dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_FALSE(Director::instance().hasEnded());
}

TEST_F(HomeSceneTest, BackKeyDuringTheCrossFadeDoesNothing) {
    open();
    press(findNode(running(), "btnPlay"));
    advance(0.2);
    events().dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_FALSE(Director::instance().hasEnded());
}

TEST_F(HomeSceneTest, AMissingInterfaceFileGivesAnEmptyScreenThatStillEnds) {
    // This root lies deeper in the fixture tree, so Game/HomeScene/HomeScene.csb no longer
    // resolves from it.
    FileUtils::instance().setAssetRoot(std::string(TEST_FIXTURES_DIR) + "/interface/Game/Pic");
    if (RefPtr<Node> cached = ui::UiFileLoader::createNode("Game/HomeScene/HomeScene.csb"))
        GTEST_SKIP() << "the loader keeps files parsed earlier in this process";
    logLines.clear();
    HomeScene* home = open();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(logLines.empty());
    EXPECT_EQ(findNode(running(), "btnPlay"), nullptr);
    events().dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_TRUE(Director::instance().hasEnded());
}

TEST_F(HomeSceneTest, WithoutAHostTheFeedbackAndRatingButtonsAreHidden) {
    // These tests run with no Java VM, as the desktop game does.
    open();
    int seen = 0;
    // Scene, then layer, then interface root: the loop looks at the root's direct children only.
    for (Node* child : running()->getChildren().front()->getChildren().front()->getChildren()) {
        auto* b = dynamic_cast<ui::Button*>(child);
        if (!b) continue;
        if (b->getTag() == 2 || b->getTag() == 3) {
            EXPECT_FALSE(b->isVisible()) << b->getName();
            ++seen;
        } else {
            EXPECT_TRUE(b->isVisible()) << b->getName();
        }
    }
    // Both buttons must have been met; without the count the loop would also pass on a screen that
    // has neither.
    EXPECT_EQ(seen, 2);
}
