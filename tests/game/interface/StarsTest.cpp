// Stars: one for a pass, a second with no hat used, a third with no hint and no orange
// dead since the player came to the level; kept as the best ever, shown on the pass
// banner and traced. The failed tries that lead to the hint are counted here too.
#include <gtest/gtest.h>

#include "LevelRecords.h"
#include "LevelTries.h"
#include "engine/store/Store.h"
#include "game/interface/LevelFixture.h"

using namespace engine;

namespace {

class StarsTest : public interface_test::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        LevelTries::enter(0);  // every test comes to its level afresh
    }
    int goldShown() const {
        int n = 0;
        for (int i = 1; i <= 3; ++i) {
            Node* star = node("PassStar" + std::to_string(i));
            Node* gold = star ? star->getChildByName("Gold") : nullptr;
            n += gold && gold->isVisible();
        }
        return n;
    }
};

}  // namespace

TEST(StarsOfAPass, OneForThePassOneWithoutAHatOneWithoutHintOrDeath) {
    struct Case {
        bool hat, hint, died;
        int stars;
    };
    const Case cases[] = {
        {false, false, false, 3}, {true, false, false, 2}, {false, true, false, 2},
        {false, false, true, 2},  {true, true, false, 1},  {true, false, true, 1},
        {false, true, true, 2},   {true, true, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(starsOfPass(c.hat, c.hint, c.died), c.stars)
            << "hat " << c.hat << " hint " << c.hint << " died " << c.died;
}

TEST_F(StarsTest, APassStoresItsStarsAsTheBestEverAndShowsThem) {
    struct Case {
        const char* what;
        int stored;
        bool hat;
        int failedWithDeath;
        int shown, kept;
    };
    const Case cases[] = {
        {"a clean first pass", 0, false, 0, 3, 3},
        {"with a hat", 0, true, 0, 2, 2},
        {"after an orange died", 0, false, 1, 2, 2},
        {"a worse pass keeps the better record", 3, true, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setStore(std::make_unique<store::MemoryStore>());
        Store().setInteger(levelStarsKey(5), c.stored);
        LevelTries::enter(0);
        GameSceneUIBase* level = openLevel(5);
        ASSERT_NE(level, nullptr);
        for (int i = 0; i < c.failedWithDeath; ++i) LevelTries::failed(true);
        level->hatUsed = c.hat;
        level->setLevelMessage(nullptr);
        EXPECT_EQ(goldShown(), c.shown);
        EXPECT_EQ(Store().getInteger(levelStarsKey(5), -1), c.kept);
        EXPECT_FALSE(node("PassHinted")->isVisible());
        EXPECT_EQ(LevelTries::failedTries(), 0) << "a pass starts the tries afresh";
    }
}

TEST_F(StarsTest, APassAfterAHintIsMarkedAndEarnsNoThirdStar) {
    GameSceneUIBase* level = openLevel(6);
    ASSERT_NE(level, nullptr);
    LevelTries::hintShown();
    level->setLevelMessage(nullptr);
    EXPECT_EQ(goldShown(), 2);
    EXPECT_TRUE(node("PassHinted")->isVisible());
    EXPECT_EQ(Store().getInteger(levelHintedKey(6), 0), 1);
    // A later pass without the hint takes the mark away.
    openLevel(6);
    runningLayer<GameSceneUIBase>()->setLevelMessage(nullptr);
    EXPECT_EQ(goldShown(), 3);
    EXPECT_EQ(Store().getInteger(levelHintedKey(6), -1), 0);
}

TEST_F(StarsTest, ADeathOrAReplayAfterTheCloudIsAFailedTryOnceAnEarlyReplayIsNot) {
    GameSceneUIBase* level = openLevel(3);
    ASSERT_NE(level, nullptr);
    Node* replay = node("btnRate");
    ASSERT_NE(replay, nullptr);
    press(replay);  // before the cloud: no try was lost
    EXPECT_EQ(LevelTries::failedTries(), 0);
    level->appearCloud();
    press(replay);
    press(replay);  // the same try, counted once
    EXPECT_EQ(LevelTries::failedTries(), 1);
    EXPECT_FALSE(LevelTries::orangeDied());

    level = openLevel(3);  // the same level again keeps the count
    EXPECT_EQ(LevelTries::failedTries(), 1);
    level = openLevel(4);  // another level starts afresh
    EXPECT_EQ(LevelTries::failedTries(), 0);
}
