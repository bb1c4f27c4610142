// The first level's tips overlay: its look and slide, that it takes every
// touch, its two pages, "BeginGame" on closing, and its place in level 1.
#include <gtest/gtest.h>

#include "Game/GameScene/TipsLayer.h"
#include "engine/event/EventListener.h"
#include "engine/trace/Dump.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFileLoader.h"
#include "game/interface/LevelFixture.h"

using namespace engine;

namespace {

// Two witnesses lie under the overlay: a layer that counts touches and a button that counts its
// events. They sit at order 0 and the overlay at 5, so a touch that leaks through shows up in one
// of the counters. The tests then move the clock by hand and read positions, visibility and posted
// notifications.
class TipsLayerTest : public interface_test::LevelTest {
protected:
    /// A screen with a touch listener and a button beneath the overlay.
    void SetUp() override {
        LevelTest::SetUp();
        below = Layer::create();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touchesBelow;
            return true;
        };
        scene->addChild(below, 0);
        events().addEventListenerWithSceneGraphPriority(listener, below);
        buttonBelow = ui::Button::create("Game/Pic/Button.png");
        // Centred on (568, 320), this size spans 0 to 1136 and 0 to 640, so each point the tests
        // tap lies over the button.
        buttonBelow->setContentSize({1136, 640});
        buttonBelow->setPosition(568, 320);
        buttonBelow->addTouchEventListener([this](Ref*, ui::TouchEventType) { ++buttonEvents; });
        below->addChild(buttonBelow);
        tips = TipsLayer::create();
        ASSERT_NE(tips, nullptr);
        scene->addChild(tips, 5);
        frame(1.0 / 60);
    }
    // The interface content is expected as the overlay's first child. An overlay without content
    // gives null, which `tipsNode` passes on.
    Node* tipsRoot() const {
        return tips->getChildren().empty() ? nullptr : tips->getChildren()[0];
    }
    Node* tipsNode(const char* name) const {
        Node* root = tipsRoot();
        return root ? root->getChildByName(name) : nullptr;
    }

    // These pointers hold no reference. The nodes live as long as the scene graph keeps them, so a
    // test that closes the overlay and still reads it must take a RefPtr first.
    Layer* below = nullptr;
    ui::Button* buttonBelow = nullptr;
    TipsLayer* tips = nullptr;
    int touchesBelow = 0, buttonEvents = 0;
};

}  // namespace

TEST_F(TipsLayerTest, DimsTheWholeScreen) {
    EXPECT_EQ(tips->getColor(), (Color3B{76, 76, 76}));
    // 225 of 255 is about 88 % opaque, so the screen beneath still shows faintly.
    EXPECT_EQ(tips->getOpacity(), 225);
    EXPECT_EQ(tips->getContentSize().width, Director::instance().getVisibleSize().width);
    EXPECT_EQ(tips->getContentSize().height, Director::instance().getVisibleSize().height);
}

TEST_F(TipsLayerTest, ContentSlidesInFromAboveThenItsTimelineLoops) {
    Node* root = tipsRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getLocalZOrder(), 1);
    // The set-up's frame has already moved it once.
    double start = now() - 1.0 / 60;
    // The slide covers 640 pixels in one second at even speed, so one frame of 1/60 s leaves the
    // root at about 629.3.
    EXPECT_NEAR(root->getPositionY(), 640 - 640 / 60.0, 0.01);
    // Thirty frames after the start the root is at 640 - 30 * 640 / 60 = 320. One frame is worth
    // about 10.7 pixels, so the tolerance of 1 catches a slide that is a single frame off.
    runUntil(start + 0.5);
    EXPECT_NEAR(root->getPositionY(), 320, 1);
    Node* hand = tipsNode("Hand");
    ASSERT_NE(hand, nullptr);
    // The hand's position is relative to the root, so the slide doesn't change it. Any difference
    // at the end of the slide would come from the timeline starting too early.
    float handBefore = hand->getPositionX();
    runUntil(start + 1.0);
    EXPECT_NEAR(root->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(root->getPositionY(), 0, 1e-3);
    EXPECT_FLOAT_EQ(hand->getPositionX(), handBefore) << "the timeline starts after the slide";
    advance(0.25);
    EXPECT_NEAR(hand->getPositionX(), 350, 5);
    advance(1.0);  // the timeline is 1 s long: looping brings it back to the same place
    EXPECT_NEAR(hand->getPositionX(), 350, 5);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1) << "only the timeline is left";
}

TEST_F(TipsLayerTest, TakesEveryTouchWhileShown) {
    // Only the set-up's frame has passed, so these taps arrive while the content is still almost
    // wholly above the screen. The tap after 1.2 s covers the time when the slide is over.
    for (Vec2 p : {Vec2{10, 10}, Vec2{568, 320}, Vec2{1130, 630}}) tap(p);
    advance(1.2);
    tap({200, 500});
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(buttonEvents, 0);
}

TEST_F(TipsLayerTest, FirstPressShowsPageTwoSecondClosesWithBeginGame) {
    Node* button = tipsNode("button");
    Node* tipTwo = tipsNode("tipTwo");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(tipTwo, nullptr);
    EXPECT_FALSE(tipTwo->isVisible());
    advance(1.1);
    press(button);
    EXPECT_TRUE(tipTwo->isVisible());
    EXPECT_EQ(countPosts("BeginGame"), 0);
    EXPECT_EQ(tips->getParent(), scene);

    int observed = 0;
    bool overlayStillThere = false;
    // The observer samples the overlay's parent at the moment of the post, which a check after the
    // press could not do. It captures locals by reference, so it has to be removed before the test
    // ends.
    NotificationCenter::instance().addObserver(this, "BeginGame", [&](Ref*) {
        ++observed;
        overlayStillThere = tips->getParent() == scene;
    });
    // Closing takes the overlay out of the scene, which drops the scene's reference. Without this
    // one the checks on `keep` could read a destroyed node.
    RefPtr<TipsLayer> keep(tips);
    press(button);
    EXPECT_EQ(countPosts("BeginGame"), 1);
    EXPECT_EQ(observed, 1);
    EXPECT_TRUE(overlayStillThere) << "BeginGame arrives before the overlay goes";
    EXPECT_EQ(keep->getParent(), nullptr);
    EXPECT_FALSE(keep->isRunning());
    NotificationCenter::instance().removeAllObservers(this);

    // Gone: touches reach what is beneath again.
    tap({200, 500});
    EXPECT_EQ(touchesBelow, 0) << "the button beneath claims it first";
    EXPECT_GT(buttonEvents, 0);
}

TEST_F(TipsLayerTest, TheButtonWorksWhileTheContentSlidesIn) {
    // With the set-up's frame this is about 0.317 s into the slide, so the root is still some 437
    // pixels above its place and the button is hit on its way down.
    advance(0.3);
    press(tipsNode("button"));
    EXPECT_TRUE(tipsNode("tipTwo")->isVisible());
}

TEST_F(TipsLayerTest, ACancelledPressNeitherAdvancesNorCloses) {
    advance(1.1);
    Node* button = tipsNode("button");
    pressAndSlideOff(button);
    EXPECT_FALSE(tipsNode("tipTwo")->isVisible());
    // The callback is also called directly with the three event types other than a finished press,
    // and none of them may turn the page.
    tips->btnCallBack(button, ui::TouchEventType::BEGAN);
    tips->btnCallBack(button, ui::TouchEventType::MOVED);
    tips->btnCallBack(button, ui::TouchEventType::CANCELED);
    EXPECT_FALSE(tipsNode("tipTwo")->isVisible());
    press(button);
    // The page has been turned by now, so a completed press would close the overlay. Sliding off
    // must not.
    pressAndSlideOff(button);
    EXPECT_EQ(countPosts("BeginGame"), 0);
    EXPECT_EQ(tips->getParent(), scene);
}

TEST(TipsLayerFile, AMissingFileStillGivesABlockingOverlay) {
    // Its own asset root with no interface files at all.
    Director::instance().reset();
    auto& files = FileUtils::instance();
    std::string saved = files.getAssetRoot();
    // The root points deep inside the fixture tree, so paths that begin with "Game/GameScene" find
    // nothing beneath it.
    files.setAssetRoot(std::string(TEST_FIXTURES_DIR) + "/interface/Game/Pic");
    // A file parsed by an earlier test would be served from the loader's memory despite the
    // changed root, and the missing file could not be tested. The root is restored first because
    // the skip returns at once.
    if (RefPtr<Node> cached = ui::UiFileLoader::createNode("Game/GameScene/GameTipsLayer.csb")) {
        files.setAssetRoot(saved);
        GTEST_SKIP() << "the loader keeps files parsed earlier in this process";
    }
    setLogSink([](const std::string&) {});
    Scene* s = Scene::create();
    Director::instance().runWithScene(s);
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // The comma operator counts the touch and then claims it by returning true.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++below, true; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, s);
    TipsLayer* tips = TipsLayer::create();
    ASSERT_NE(tips, nullptr);
    s->addChild(tips, 5);
    Director::instance().mainLoop(0);
    Director::instance().getEventDispatcher().dispatchTouchBegan({100, 100});
    Director::instance().getEventDispatcher().dispatchTouchEnded({100, 100});
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(tips->getChildren().empty());
    // The listener holds `below` by reference, so the scene is torn down while that local still
    // exists.
    Director::instance().reset();
    setLogSink({});
    files.setAssetRoot(saved);
}

// In the level: the overlay of level 1 sits above the interface and blocks it.
class TipsInLevelTest : public interface_test::LevelTest {
protected:
    // Looks through the level's direct children and gives null once the overlay is closed. The
    // level itself must not be null.
    TipsLayer* overlay(GameSceneUIBase* level) const {
        for (Node* c : level->getChildren())
            if (auto* t = dynamic_cast<TipsLayer*>(c)) return t;
        return nullptr;
    }
};

TEST_F(TipsInLevelTest, LevelOneOpensWithTheOverlayOverTheInterface) {
    GameSceneUIBase* level = openLevel(1);
    ASSERT_NE(level, nullptr);
    TipsLayer* tips = overlay(level);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getLocalZOrder(), 5);
    advance(1.2);
    // The interface's buttons get nothing while it is shown.
    press(level->hatButton);
    press(node("btnRate"));
    press(node("btnHome"));
    // The hat count stays at 3 although the hat button was pressed. The same press takes it to 2
    // at the end, which shows that the overlay and not the helper stopped it.
    EXPECT_EQ(hatNum, 3);
    EXPECT_EQ(countPosts("PlayAgain"), 0);
    EXPECT_EQ(requested.size(), 1u);
    EXPECT_FALSE(level->touchListener->isEnabled());

    Node* button = screen_test::findNode(tips, "button");
    ASSERT_NE(button, nullptr);
    press(button);
    EXPECT_EQ(overlay(level), tips) << "the first press only turns the page";
    press(button);
    EXPECT_EQ(overlay(level), nullptr);
    EXPECT_EQ(countPosts("BeginGame"), 1);
    // The countdown's pulse starts at once.
    advance(0.2);
    EXPECT_GT(level->textScore->getScale(), 1.1f);
    advance(0.7);
    // 0.9 s after closing, the level's touch listener, which was off under the overlay, is on.
    EXPECT_TRUE(level->touchListener->isEnabled());
    // And the interface's buttons work now.
    press(level->hatButton);
    EXPECT_EQ(hatNum, 2);
}

TEST_F(TipsInLevelTest, OtherLevelsHaveNoOverlay) {
    for (int n : {2, 13, 24}) {
        GameSceneUIBase* level = openLevel(n);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(overlay(level), nullptr) << "level " << n;
    }
}

TEST_F(TipsInLevelTest, ReplayingLevelOneShowsItAgain) {
    GameSceneUIBase* first = openLevel(1);
    ASSERT_NE(overlay(first), nullptr);
    Node* button = screen_test::findNode(overlay(first), "button");
    press(button);
    // The pointer is still good for a second press because the first one only turns the page.
    // After this press it must not be used.
    press(button);
    ASSERT_EQ(overlay(first), nullptr);
    // The first overlay has been closed by now, so this one shows that closing it is not
    // remembered between plays.
    GameSceneUIBase* again = openLevel(1);
    EXPECT_NE(overlay(again), nullptr);
}
