// What the level says about its outcome: the pass banner with the score, the
// best and "NEW BEST" when it is one, and the storm bar that empties from the
// cloud's appearance to the pass test.
#include <gtest/gtest.h>

#include "LevelRecords.h"
#include "engine/scene/Label.h"
#include "engine/store/Store.h"
#include "game/interface/LevelFixture.h"

using namespace engine;

namespace {

class LevelBannersTest : public interface_test::LevelTest {
protected:
    bool shown(const std::string& name) const {
        Node* n = node(name);
        return n && n->isVisible();
    }
};

}  // namespace

TEST_F(LevelBannersTest, APassShowsTheLevelTheScoreTheBestAndNewBestWhenItIsOne) {
    struct Case {
        int storedBest, score;
        int shownBest;
        bool newBest;
    };
    const Case cases[] = {
        {0, 45, 45, true},    // the first pass
        {30, 30, 30, false},  // equal is not better
        {30, 31, 31, true},  {50, 20, 50, false},
        {0, 0, 0, false},  // passed with nothing left on the countdown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedBest) + " then " + std::to_string(c.score));
        Store().setInteger(levelMaxScoreKey(7), c.storedBest);
        GameSceneUIBase* level = openLevel(7);
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->levelBanners, nullptr);
        EXPECT_FALSE(shown("PassBanner"));
        level->scoreNum = c.score;
        level->setLevelMessage(nullptr);
        EXPECT_TRUE(shown("PassBanner"));
        EXPECT_EQ(text("PassTitle"), "LEVEL 7 PASSED");
        EXPECT_EQ(text("PassScore"), "SCORE " + std::to_string(c.score));
        EXPECT_EQ(text("PassBest"), "BEST " + std::to_string(c.shownBest));
        EXPECT_EQ(shown("NewBest"), c.newBest);
        EXPECT_EQ(text("TextHeightScore"), std::to_string(c.shownBest))
            << "the HUD's best says what the banner says";
        EXPECT_EQ(level->levelBanners->shownBanner(), "passed");
        EXPECT_FALSE(shown("RestartBanner"));
        EXPECT_EQ(Store().getInteger(levelMaxScoreKey(7), -1), c.shownBest)
            << "the records are written as before";
    }
}

TEST_F(LevelBannersTest, TheStormBarEmptiesFromTheCloudsAppearanceToThePassTest) {
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    runUntil(opened + 1);
    EXPECT_FALSE(shown("StormBar"));
    EXPECT_FLOAT_EQ(level->levelBanners->stormLeft(), -1);
    level->appearCloud();
    const double cloud = now();
    EXPECT_TRUE(shown("StormBar"));
    EXPECT_FLOAT_EQ(level->levelBanners->stormLeft(), 1);
    runUntil(cloud + 9.5);
    EXPECT_NEAR(level->levelBanners->stormLeft(), 0.5, 0.01);
    runUntil(cloud + 19 - 1.0 / 60);
    EXPECT_GT(level->levelBanners->stormLeft(), 0);
    EXPECT_LT(level->levelBanners->stormLeft(), 0.01) << "all but empty";
    EXPECT_FALSE(shown("PassBanner"));
    // This playing field has no orange to lose: the pass test passes it, and the pass
    // banner takes the bar's place in the same frame.
    runUntil(cloud + 19);
    EXPECT_TRUE(shown("PassBanner"));
    EXPECT_FALSE(shown("StormBar"));
}
