// The level selection screen: unlocking from the stored progress, the labels,
// the total, level taps, sliding pages and the way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Game/GameScene/GameScene.h"
#include "Game/Screens/HomeScene.h"
#include "Game/Screens/SelectScene.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/trace/Dump.h"
#include "engine/ui/UiFileLoader.h"
#include "game/screens/ScreenFixture.h"

using namespace engine;
using screen_test::findNode;

namespace {

// Checks the selection screen in two ways: what it builds from the stored records, and how it
// answers taps and page buttons. The screen reads the store while it is being built, so records
// have to be written before open(), and a test with several cases gives each one a new store and a
// new screen. The helpers find icons, locks and labels by name or child order, and convert icon
// positions to screen points that can be tapped. Results are read from the nodes, the dump, the
// recorded requests and nowPlayLevelNum.
class SelectSceneTest : public screen_test::ScreenTest {
protected:
    // A wrong layer is reported here but does not stop the test, so callers that go on to use the
    // pointer assert on it themselves.
    SelectScene* open() {
        show(SelectScene::createScene());
        SelectScene* s = runningLayer<SelectScene>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Levels 1 to 12 stand on frontNode and 13 to 24 on behindNode.
    static Node* page(SelectScene* s, int level) {
        return level <= 12 ? s->frontNode : s->behindNode;
    }
    static Node* icon(SelectScene* s, int level) {
        return page(s, level)->getChildByName("LevelSptN_" + std::to_string(level));
    }
    static Node* lock(SelectScene* s, int level) {
        return page(s, level)->getChildByName("Lock_" + std::to_string(level));
    }
    /// Where the icon of `level` is on the screen now.
    static Vec2 iconOnScreen(SelectScene* s, int level) {
        // An icon's position is relative to its page, so converting through the page makes the
        // result follow a slide. The point is the middle of the icon's width, which the edge tests
        // build on.
        return page(s, level)->convertToWorldSpace(icon(s, level)->getPosition());
    }
    // Direct children only, in child order. On an open level's icon, index 0 is the level number
    // and index 1 the best score; a locked icon has just the number.
    static std::vector<const Label*> labelsOf(const Node* n) {
        std::vector<const Label*> labels;
        for (const Node* c : n->getChildren())
            if (auto* l = dynamic_cast<const Label*>(c)) labels.push_back(l);
        return labels;
    }
    /// The log lines about stored records (fonts and pictures may log their own).
    std::vector<std::string> recordLines() const {
        std::vector<std::string> out;
        for (const std::string& l : logLines)
            if (l.find("[records]") != std::string::npos) out.push_back(l);
        return out;
    }
    std::string totalText(SelectScene* s) {
        // The placeholder makes a missing label fail the text comparison instead of dereferencing
        // null.
        auto* text = dynamic_cast<Label*>(s->selectNode->getChildByName("scoreText"));
        return text ? text->getString() : "<no scoreText>";
    }
};

}  // namespace

TEST_F(SelectSceneTest, UnlocksTheLevelsUpToTheStoredProgress) {
    struct Case {
        int stored;  // 0: no record
        int unlocked;
    };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{13, 13}, Case{24, 24}}) {
        SCOPED_TRACE("GamePassLevelNum " + std::to_string(c.stored));
        // A new store for each case, so that no record of the case before can unlock anything.
        engine::setStore(std::make_unique<engine::store::MemoryStore>());
        // Zero leaves the key absent, which is a new player's state. A stored 0 is a different
        // case: it counts as damaged and is logged.
        if (c.stored) Store().setInteger("GamePassLevelNum", c.stored);
        SelectScene* s = open();
        ASSERT_NE(s, nullptr);
        for (int level = 1; level <= 24; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            ASSERT_NE(icon(s, level), nullptr);
            ASSERT_NE(lock(s, level), nullptr);
            // Hides the fixture's open() inside this loop; the screen has to be opened before it.
            bool open = level <= c.unlocked;
            EXPECT_EQ(lock(s, level)->isVisible(), !open);
            // A locked icon shows only its number, dimmed under the lock.
            EXPECT_EQ(labelsOf(icon(s, level)).size(), open ? 2u : 1u);
            if (open) {
                EXPECT_EQ(icon(s, level)->getTag(), level);
            }
        }
        std::vector<int> expected;
        for (int level = 1; level <= c.unlocked; ++level) expected.push_back(level);
        // The dump has to agree with the nodes: for a stored 13 it lists 1 to 13 in ascending
        // order.
        auto dump = Dump::instance().snapshot();
        EXPECT_EQ(dump["select"]["unlocked"].get<std::vector<int>>(), expected);
    }
}

TEST_F(SelectSceneTest, DamagedProgressIsReadAsTheNearestLevelWithOneLine) {
    struct Case {
        int stored;
        int unlocked;
    };
    // INT_MAX once meant hours of store reads; 0 and below locked even level 1.
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{INT_MIN, 1}, Case{25, 24}, Case{1000000, 24},
                   Case{INT_MAX, 24}}) {
        SCOPED_TRACE("GamePassLevelNum " + std::to_string(c.stored));
        engine::setStore(std::make_unique<engine::store::MemoryStore>());
        // Written even when it is 0, so each case has a record to be judged. Values are pulled
        // into 1 to 24: -3 becomes 1 and 25 becomes 24.
        Store().setInteger("GamePassLevelNum", c.stored);
        // The log grows over the whole test; clearing it per case is what lets the line count
        // below be exactly one.
        logLines.clear();
        SelectScene* s = open();
        ASSERT_NE(s, nullptr);
        for (int level = 1; level <= 24; ++level)
            EXPECT_EQ(lock(s, level)->isVisible(), level > c.unlocked) << "level " << level;
        const auto said = recordLines();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("GamePassLevelNum"), std::string::npos) << said[0];
    }
}

TEST_F(SelectSceneTest, ANegativeBestScoreShowsZeroWithOneLine) {
    // Levels 2 and 3 must be open, because a locked icon has no score label to look at.
    Store().setInteger("GamePassLevelNum", 3);
    Store().setInteger("LevelMaxScore2", -40);
    Store().setInteger("LevelMaxScore3", INT_MIN);
    logLines.clear();
    SelectScene* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(labelsOf(icon(s, 2))[1]->getString(), "0");
    EXPECT_EQ(labelsOf(icon(s, 3))[1]->getString(), "0");
    EXPECT_EQ(totalText(s), "TOTAL SCORE : 0");
    EXPECT_EQ(recordLines().size(), 2u) << "one line per damaged score, though each is shown twice";
}

TEST_F(SelectSceneTest, IconsShowTheLevelNumberAndItsBestScore) {
    // Opens levels on both pages: 1 and 3 are looked up on the first, 14 on the second.
    Store().setInteger("GamePassLevelNum", 14);
    Store().setInteger("LevelMaxScore3", 41);
    Store().setInteger("LevelMaxScore14", 7);
    SelectScene* s = open();
    for (int level : {1, 3, 14}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Node* i = icon(s, level);
        auto labels = labelsOf(i);
        ASSERT_EQ(labels.size(), 2u);
        const Size& size = i->getContentSize();
        EXPECT_EQ(labels[0]->getString(), std::to_string(level));
        EXPECT_EQ(labels[0]->getFontFile(), "Game/Fornt/NUM.ttf");
        EXPECT_FLOAT_EQ(labels[0]->getFontSize(), 50);
        EXPECT_FLOAT_EQ(labels[0]->getPositionX(), size.width / 2);
        EXPECT_FLOAT_EQ(labels[0]->getPositionY(), size.height / 2 + 10);
        // Level 1 has no stored score, so it stands for the case where an open level shows 0.
        int best = level == 3 ? 41 : level == 14 ? 7 : 0;
        EXPECT_EQ(labels[1]->getString(), std::to_string(best));
        EXPECT_EQ(labels[1]->getFontFile(), "Game/Fornt/NUM.ttf");
        EXPECT_FLOAT_EQ(labels[1]->getFontSize(), 25);
        // The number sits 10 above the icon's middle and the score 25 below it, so the two do not
        // share a line.
        EXPECT_FLOAT_EQ(labels[1]->getPositionY(), size.height / 2 - 25);
    }
}

TEST_F(SelectSceneTest, LockedIconsShowTheirNumberDimmedAndPassedLevelsAreMarked) {
    struct Case {
        const char* what;
        int progress;  // "GamePassLevelNum", 0: none
        std::vector<std::pair<std::string, int>> records;
        // Kept in ascending order: back() is taken as the last level passed, and the whole list is
        // compared with the dump.
        std::vector<int> passed;
    };
    const Case cases[] = {
        {"a new player", 0, {}, {}},
        {"earlier levels are passed, the newest is not yet", 4, {}, {1, 2, 3}},
        {"a best score shows a pass, and unlocks the next", 1, {{"LevelMaxScore1", 12}}, {1}},
        {"the last level passed with nothing left on the countdown",
         24,
         {{"LevelPassed24", 1}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::setStore(std::make_unique<engine::store::MemoryStore>());
        if (c.progress) Store().setInteger("GamePassLevelNum", c.progress);
        for (const auto& [key, value] : c.records) Store().setInteger(key, value);
        SelectScene* s = open();
        ASSERT_NE(s, nullptr);
        // Never below the level after the last one passed.
        const int unlocked =
            std::max({c.progress, 1, c.passed.empty() ? 1 : std::min(c.passed.back() + 1, 24)});
        // For the third case the bound is max(1, 1, min(1 + 1, 24)) = 2, so a best score on level
        // 1 opens level 2 although the stored progress is 1. In the last case 24 + 1 is capped at
        // 24.
        for (int level = 1; level <= 24; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            Node* i = icon(s, level);
            const bool marked = std::count(c.passed.begin(), c.passed.end(), level) > 0;
            Node* badge = i->getChildByName("Passed");
            // Compared both ways, so a badge on a level that is not passed fails as well as a
            // missing one.
            EXPECT_EQ(badge != nullptr, marked);
            // The remaining checks are for locked icons; with all 24 levels open they never run.
            if (level <= unlocked) continue;
            auto labels = labelsOf(i);
            ASSERT_EQ(labels.size(), 1u);
            EXPECT_EQ(labels[0]->getString(), std::to_string(level));
            EXPECT_FLOAT_EQ(labels[0]->getFontSize(), 50);
            EXPECT_NE(labels[0]->getColor(), (Color3B{255, 255, 255})) << "dimmed";
            EXPECT_TRUE(lock(s, level)->isVisible()) << "still locked";
        }
        auto dump = Dump::instance().snapshot();
        EXPECT_EQ(dump["select"]["passed"].get<std::vector<int>>(), c.passed);
    }
}

TEST_F(SelectSceneTest, TotalIsTheHighestBestScoreOfTheUnlockedLevels) {
    struct Case {
        const char* what;
        // Stored as GamePassLevelNum; 0 writes no record.
        int passed;
        std::vector<std::pair<int, int>> scores;  // level, best
        const char* text;
    };
    const Case cases[] = {
        {"no records", 0, {}, "TOTAL SCORE : 0"},
        {"highest, not the sum", 2, {{1, 30}, {2, 25}}, "TOTAL SCORE : 30"},
        {"a later level can hold it", 3, {{1, 12}, {3, 44}}, "TOTAL SCORE : 44"},
        // The stored progress is never below what the levels' records show.
        {"a best on a later level unlocks it, and counts",
         2,
         {{1, 30}, {2, 25}, {3, 99}},
         "TOTAL SCORE : 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::setStore(std::make_unique<engine::store::MemoryStore>());
        if (c.passed) Store().setInteger("GamePassLevelNum", c.passed);
        for (auto [level, best] : c.scores)
            Store().setInteger("LevelMaxScore" + std::to_string(level), best);
        // The last case stores progress 2 with a best of 99 on level 3. That record raises the
        // progress to 3 before the maximum is taken, so 99 wins over 30.
        SelectScene* s = open();
        EXPECT_EQ(totalText(s), c.text);
        EXPECT_EQ(Dump::instance().snapshot()["select"]["totalText"], c.text);
    }
}

TEST_F(SelectSceneTest, BuildingStopsSoundEffectsAndLeavesTheMusic) {
    audio.clear();
    open();
    // Comparing the whole list also proves that no music call was made, so music started by an
    // earlier screen plays on.
    EXPECT_EQ(audio, std::vector<std::string>{"stopAllEffects"});
}

TEST_F(SelectSceneTest, TappingAnUnlockedIconStartsItsLevelThroughAFade) {
    // Opens both 3 and 4, so that the later taps on 4 are refused because a level is already
    // starting and not because of a lock.
    Store().setInteger("GamePassLevelNum", 5);
    // No tap here could write 9, so a change to 3 must come from the first tap.
    nowPlayLevelNum = 9;
    SelectScene* s = open();
    requested.clear();
    // Inside the icon's rectangle, near its edge.
    Vec2 p = iconOnScreen(s, 3);
    // Half the width less 1 is still inside; the test for taps beside the icons uses half the
    // width plus 1.
    p.x += icon(s, 3)->getContentSize().width / 2 - 1;
    tap(p);
    EXPECT_EQ(nowPlayLevelNum, 3);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_NE(layerOf<GameScene>(requested[0]), nullptr);
    // A second tap before the fade has even begun starts nothing more.
    tap(iconOnScreen(s, 4));
    EXPECT_EQ(nowPlayLevelNum, 3);
    EXPECT_EQ(requested.size(), 1u);

    frame(1.0 / 60);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->getKind(), TransitionScene::Kind::Fade);
    // Unlike the tap before the frame, this one meets a running transition.
    tap(iconOnScreen(s, 4));  // the fade swallows input
    EXPECT_EQ(requested.size(), 1u);
    advance(0.5);
    EXPECT_NE(runningLayer<GameScene>(), nullptr);
}

TEST_F(SelectSceneTest, TappingALockedIconOrBesideTheIconsDoesNothing) {
    // Makes level 3 the first locked one, right after the last open level.
    Store().setInteger("GamePassLevelNum", 2);
    nowPlayLevelNum = 9;
    SelectScene* s = open();
    requested.clear();
    tap(iconOnScreen(s, 3));  // locked
    tap(iconOnScreen(s, 12));
    // Level 1 is open, so only the position of the tap can keep it from starting.
    Vec2 justOutside = iconOnScreen(s, 1);
    justOutside.x += icon(s, 1)->getContentSize().width / 2 + 1;
    tap(justOutside);
    EXPECT_EQ(nowPlayLevelNum, 9);
    EXPECT_TRUE(requested.empty());
}

TEST_F(SelectSceneTest, ALevelTapLetsTheTouchThroughToWhatIsBeneath) {
    SelectScene* s = open();
    int seenBelow = 0;
    auto* below = EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed; the listener only counts what reaches it.
    below->onTouchBegan = [&](Touch*, Event*) {
        ++seenBelow;
        return false;
    };
    // The scene node itself is drawn before the screen's layer: it is asked after it.
    events().addEventListenerWithSceneGraphPriority(below, running());
    tap(iconOnScreen(s, 1));
    EXPECT_EQ(nowPlayLevelNum, 1);
    EXPECT_EQ(requested.size(), 2u);  // the screen, then the level
    // Would be 0 if the level icons' listener swallowed the touch.
    EXPECT_EQ(seenBelow, 1);
}

TEST_F(SelectSceneTest, PageButtonsSlideBothPagesOnceAtATime) {
    Store().setInteger("GamePassLevelNum", 24);
    SelectScene* s = open();
    const float w = Director::instance().getVisibleSize().width;
    EXPECT_FLOAT_EQ(s->frontNode->getPositionX(), 0);
    // The second page waits one screen width to the right, so a slide by -w brings it to 0 and the
    // first page to -w.
    EXPECT_FLOAT_EQ(s->behindNode->getPositionX(), w);

    Node* go = s->frontNode->getChildByName("btnGo");
    Node* back = s->behindNode->getChildByName("btnBack");
    ASSERT_NE(go, nullptr);
    ASSERT_NE(back, nullptr);
    press(go);
    advance(0.1);
    press(go);  // still sliding: ignored
    advance(0.2);
    // 0.3 s after the first press the pages are still between their two resting places.
    EXPECT_LT(s->frontNode->getPositionX(), 0);
    EXPECT_GT(s->frontNode->getPositionX(), -w);
    advance(0.7);
    // A second slide started by the ignored press would have left the page somewhere other than
    // exactly -w.
    EXPECT_FLOAT_EQ(s->frontNode->getPositionX(), -w);
    EXPECT_FLOAT_EQ(s->behindNode->getPositionX(), 0);

    // Page 2 is on screen: its icons can be tapped, page 1's are off the screen.
    EXPECT_LT(iconOnScreen(s, 1).x, 0);
    press(back);
    advance(0.2);
    press(back);
    advance(0.8);
    EXPECT_FLOAT_EQ(s->frontNode->getPositionX(), 0);
    EXPECT_FLOAT_EQ(s->behindNode->getPositionX(), w);
}

TEST_F(SelectSceneTest, ASecondPagePressIgnoredWhileTheOtherPageButtonSlides) {
    SelectScene* s = open();
    const float w = Director::instance().getVisibleSize().width;
    // This slide starts from the resting position, with frontNode at 0.
    press(s->frontNode->getChildByName("btnGo"));
    advance(0.1);
    // btnBack is moving in with page 2; pressing it now must not reverse the slide.
    s->btnCallBack(s->behindNode->getChildByName("btnBack"), ui::TouchEventType::ENDED);
    // 0.6 s after the press in all, enough for the slide to end; a reversed slide would bring
    // frontNode back towards 0.
    advance(0.5);
    EXPECT_FLOAT_EQ(s->frontNode->getPositionX(), -w);
    EXPECT_FLOAT_EQ(s->behindNode->getPositionX(), 0);
}

TEST_F(SelectSceneTest, ALevelOnPageTwoIsTappedAfterSliding) {
    // Level 13 has to be open for the tap at the end to start it.
    Store().setInteger("GamePassLevelNum", 15);
    SelectScene* s = open();
    requested.clear();
    // Taken before the slide, since the same call afterwards gives a point off the screen.
    Vec2 spot = iconOnScreen(s, 1);
    press(s->frontNode->getChildByName("btnGo"));
    advance(0.6);
    // Level 13 now stands where level 1 stood.
    EXPECT_NEAR(iconOnScreen(s, 13).x, spot.x, 1e-3);
    EXPECT_NEAR(iconOnScreen(s, 13).y, spot.y, 1e-3);
    EXPECT_LT(iconOnScreen(s, 1).x, 0);
    tap(spot);
    // The same screen point would have started level 1 before the slide, so hits follow where the
    // icons stand now.
    EXPECT_EQ(nowPlayLevelNum, 13);
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(SelectSceneTest, OnlyTheEndOfATouchActs) {
    SelectScene* s = open();
    Node* go = s->frontNode->getChildByName("btnGo");
    for (auto type :
         {ui::TouchEventType::BEGAN, ui::TouchEventType::MOVED, ui::TouchEventType::CANCELED})
        s->btnCallBack(go, type);
    pressAndSlideOff(go);
    // A slide is an action on the page node, so a count of 0 means that none of the earlier events
    // started one.
    EXPECT_EQ(s->frontNode->getNumberOfRunningActions(), 0);
    // The same button and handler do act on ENDED, which shows that the zero above came from the
    // event types.
    s->btnCallBack(go, ui::TouchEventType::ENDED);
    EXPECT_EQ(s->frontNode->getNumberOfRunningActions(), 1);
}

TEST_F(SelectSceneTest, HomeButtonCrossFadesToTheHomeScreen) {
    SelectScene* s = open();
    requested.clear();
    press(s->selectNode->getChildByName("btnHome"));
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_NE(layerOf<HomeScene>(requested[0]), nullptr);
    frame(1.0 / 60);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->getKind(), TransitionScene::Kind::CrossFade);
    advance(0.5);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
}

TEST_F(SelectSceneTest, MissingInterfaceFilesGiveAnEmptyScreenNotACrash) {
    // From this deeper root the screen's interface files do not resolve. The check below skips the
    // test if an earlier one in this process already had the loader parse them.
    FileUtils::instance().setAssetRoot(std::string(TEST_FIXTURES_DIR) + "/interface/Game/Pic");
    if (RefPtr<Node> cached = ui::UiFileLoader::createNode("Game/SelectScene/FrontNode.csb"))
        GTEST_SKIP() << "the loader keeps files parsed earlier in this process";
    // With progress 3 stored, an empty unlocked list can only come from the missing icons.
    Store().setInteger("GamePassLevelNum", 3);
    SelectScene* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Dump::instance().snapshot()["select"]["unlocked"].empty());
    EXPECT_FALSE(logLines.empty());
    tap({568, 320});
    // The screen itself is passed as the sender, a node that is none of its buttons.
    s->btnCallBack(s, ui::TouchEventType::ENDED);
    // The single request is the one made by open(), as the list was not cleared; neither the tap
    // nor the handler call added another.
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(SelectSceneTest, EachOpenLevelShowsItsBestStarsAndTheTotalIsTheirSum) {
    Store().setInteger("GamePassLevelNum", 4);
    Store().setInteger("LevelStars1", 3);
    Store().setInteger("LevelStars2", 1);
    Store().setInteger("LevelStars3", 7);  // damaged: read as 3, with one line
    Store().setInteger("LevelStars5", 2);  // a locked level's stars are not counted
    logLines.clear();
    SelectScene* s = open();
    ASSERT_NE(s, nullptr);
    // Counts direct children by name, as an icon holds several nodes with the same one.
    auto count = [](const Node* n, const std::string& name) {
        return int(std::count_if(n->getChildren().begin(), n->getChildren().end(),
                                 [&](const Node* c) { return c->getName() == name; }));
    };
    // Indexed by level - 1. Level 4 is open but has no stars record, so it expects 0.
    const int expected[] = {3, 1, 3, 0};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(count(icon(s, level), "Star"), expected[level - 1]);
        // Stars and empty slots add up to 3 on an open level: level 2 has 1 star and 2 slots.
        EXPECT_EQ(count(icon(s, level), "StarSlot"), 3 - expected[level - 1]);
    }
    // A stars record does not unlock its level, whereas a best score does; level 5 stays locked
    // and shows neither stars nor slots.
    EXPECT_EQ(count(icon(s, 5), "Star") + count(icon(s, 5), "StarSlot"), 0) << "locked";
    auto* stars = dynamic_cast<Label*>(s->selectNode->getChildByName("starsText"));
    ASSERT_NE(stars, nullptr);
    // 3 + 1 + 3 + 0 = 7, with the damaged 7 counted as 3 and level 5 left out; 72 is 24 levels of
    // 3 stars.
    EXPECT_EQ(stars->getString(), "STARS 7 / 72");
    // One entry for each open level, in order, so the unrecorded level 4 appears as 0.
    EXPECT_EQ(Dump::instance().snapshot()["select"]["stars"], (nlohmann::json{3, 1, 3, 0}));
    EXPECT_EQ(recordLines().size(), 1u);
    EXPECT_EQ(totalText(s), "TOTAL SCORE : 0") << "the score total stays as it was";
}
