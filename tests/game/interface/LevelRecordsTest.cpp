// The records a passed level writes: the progress and the level's best score,
// as a table of cases. Every write to the store is watched.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LevelRecords.h"
#include "game/interface/LevelFixture.h"

using namespace engine;

namespace {

// Checks which keys a pass writes to the store, with which values and in which order. The usual
// round puts in a new memory store, seeds it, opens the level, stops the countdown, sets scoreNum,
// empties the list of writes and posts SetLevelMessage. The list is emptied last because seeding
// and openLevel write to the store too. Other tests follow the score from the countdown into the
// store, or check how progress and marks are read when a key is damaged or absent.
class LevelRecordsTest : public interface_test::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The stars a pass earns are written beside these; StarsTest watches them.
        setStoreWriteObserver([this](const std::string& key, int value) {
            // With position 0, rfind can match only at the start of the key, which makes this a
            // prefix test.
            if (key.rfind("LevelStars", 0) != 0) writes.emplace_back(key, value);
        });
    }
    void TearDown() override {
        // The observer captures this, so it is removed before the fixture goes; a later write
        // would otherwise reach a destroyed object.
        setStoreWriteObserver({});
        LevelTest::TearDown();
    }
    // Kept in the order made, repeats included, so comparing whole vectors catches a wrong order
    // or a double write as well as a wrong value.
    std::vector<std::pair<std::string, int>> writes;
};

// The optionals keep an absent key apart from a stored 0: for nullopt the test does not write the
// key at all.
struct RecordCase {
    const char* what;
    int level;
    std::optional<int> storedPass;  // "GamePassLevelNum" before, if any
    std::optional<int> storedBest;  // "LevelMaxScore<level>" before, if any
    int score;
    std::vector<std::pair<std::string, int>> expectedWrites;
};

}  // namespace

// Three rules meet in the table: progress rises by one when the level passed is the current
// progress and is below 24, the best is written only when beaten, and the mark only when not yet
// set. Level 12 with progress 12 and a score of 5 writes 13, 5 and 1, in that order.
TEST_F(LevelRecordsTest, PassingALevelWritesExactlyWhatIsDue) {
    // Every pass also marks its level passed, once; the other records as they are due.
    const RecordCase cases[] = {
        {"score 0 writes no score", 3, 9, std::nullopt, 0, {{"LevelPassed3", 1}}},
        {"a best of 30 passed with 30 stays", 3, 9, 30, 30, {{"LevelPassed3", 1}}},
        {"a best of 30 passed with 31 is raised",
         3,
         9,
         30,
         31,
         {{"LevelMaxScore3", 31}, {"LevelPassed3", 1}}},
        {"a first score is stored",
         3,
         9,
         std::nullopt,
         12,
         {{"LevelMaxScore3", 12}, {"LevelPassed3", 1}}},
        {"a lower score is not", 3, 9, 40, 12, {{"LevelPassed3", 1}}},
        {"level 1 with no progress unlocks 2",
         1,
         std::nullopt,
         std::nullopt,
         0,
         {{"GamePassLevelNum", 2}, {"LevelPassed1", 1}}},
        {"level 1 again unlocks nothing", 1, 2, std::nullopt, 0, {{"LevelPassed1", 1}}},
        {"the newest level unlocks the next",
         12,
         12,
         std::nullopt,
         5,
         {{"GamePassLevelNum", 13}, {"LevelMaxScore12", 5}, {"LevelPassed12", 1}}},
        {"level 23 unlocks the last",
         23,
         23,
         std::nullopt,
         0,
         {{"GamePassLevelNum", 24}, {"LevelPassed23", 1}}},
        {"level 24 with 24 stored unlocks nothing",
         24,
         24,
         std::nullopt,
         0,
         {{"LevelPassed24", 1}}},
        {"an older level leaves the progress",
         5,
         9,
         10,
         11,
         {{"LevelMaxScore5", 11}, {"LevelPassed5", 1}}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case, so that a record left by one, such as the 31 for level 3,
        // cannot decide the next.
        setStore(std::make_unique<store::MemoryStore>());
        if (c.storedPass) Store().setInteger("GamePassLevelNum", *c.storedPass);
        std::string bestKey = "LevelMaxScore" + std::to_string(c.level);
        if (c.storedBest) Store().setInteger(bestKey, *c.storedBest);
        GameSceneUIBase* level = openLevel(c.level);
        ASSERT_NE(level, nullptr);
        level->turnOffTiming(nullptr);  // the countdown would change the score
        level->scoreNum = c.score;
        writes.clear();
        NotificationCenter::instance().postNotification("SetLevelMessage");
        EXPECT_EQ(writes, c.expectedWrites);
        int pass = Store().getInteger("GamePassLevelNum", 1);
        int best = Store().getInteger(bestKey, 0);
        // Passing level 24 must not push the progress to 25. An absent best counts as 0, and the
        // larger number wins: 40 stored and 12 scored leave 40.
        EXPECT_LE(pass, 24);
        EXPECT_EQ(best, std::max(c.storedBest.value_or(0), c.score));
    }
}

// Values out of range are brought into it when read, progress to 1 through 24 and the best to at
// least 0. INT_MIN thus counts as progress 1 and passing level 1 writes 2, while 1000000 counts as
// 24, which has no next level to unlock.
TEST_F(LevelRecordsTest, APassRepairsDamagedProgress) {
    struct Case {
        const char* what;
        int level, storedPass, storedBest, score;
        std::vector<std::pair<std::string, int>> expectedWrites;
        const char* bestShown;
    };
    const Case cases[] = {
        {"progress 0 is read as 1: passing level 1 unlocks 2",
         1,
         0,
         0,
         0,
         {{"GamePassLevelNum", 2}, {"LevelPassed1", 1}},
         "0"},
        {"negative progress likewise",
         1,
         INT_MIN,
         0,
         0,
         {{"GamePassLevelNum", 2}, {"LevelPassed1", 1}},
         "0"},
        {"progress past the last level is read as 24",
         24,
         1000000,
         0,
         0,
         {{"LevelPassed24", 1}},
         "0"},
        {"a negative best is read as 0, so a score of 0 writes no score",
         4,
         9,
         -5,
         0,
         {{"LevelPassed4", 1}},
         "0"},
        {"and a score of 1 beats it",
         4,
         9,
         -5,
         1,
         {{"LevelMaxScore4", 1}, {"LevelPassed4", 1}},
         "0"},
        {"a best of INT_MIN shows 0",
         4,
         9,
         INT_MIN,
         3,
         {{"LevelMaxScore4", 3}, {"LevelPassed4", 1}},
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setStore(std::make_unique<store::MemoryStore>());
        Store().setInteger("GamePassLevelNum", c.storedPass);
        Store().setInteger("LevelMaxScore" + std::to_string(c.level), c.storedBest);
        GameSceneUIBase* level = openLevel(c.level);
        ASSERT_NE(level, nullptr);
        // Read before the pass, because a pass that beats the record changes this label too.
        EXPECT_EQ(text("TextHeightScore"), c.bestShown);
        level->turnOffTiming(nullptr);
        level->scoreNum = c.score;
        writes.clear();
        NotificationCenter::instance().postNotification("SetLevelMessage");
        EXPECT_EQ(writes, c.expectedWrites);
    }
}

TEST_F(LevelRecordsTest, ACountdownAtTheIntLimitDoesNotOverflow) {
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    // Taking one from INT_MIN is undefined for a signed int, so the number and the text have to
    // stay where they are.
    level->textScore->setString("-2147483648");
    // The ticks fall at 1.6 s and 2.4 s; the extra 0.01 s keeps rounding from ending the run
    // before the second.
    advance(0.8 + 0.8 * 2 + 0.01);  // pulse, then two ticks
    EXPECT_EQ(level->scoreNum, INT_MIN);
    EXPECT_EQ(level->textScore->getString(), "-2147483648");
}

// No reason to write is left: level 3 lies behind progress 9, a score of 0 beats nothing, and the
// mark is already 1.
TEST_F(LevelRecordsTest, ALevelMarkedPassedIsNotMarkedAgain) {
    Store().setInteger("GamePassLevelNum", 9);
    Store().setInteger("LevelPassed3", 1);
    GameSceneUIBase* level = openLevel(3);
    ASSERT_NE(level, nullptr);
    level->turnOffTiming(nullptr);
    level->scoreNum = 0;
    writes.clear();
    NotificationCenter::instance().postNotification("SetLevelMessage");
    EXPECT_TRUE(writes.empty());
}

// scoreNum has to hold the starting number as soon as the level is built. If the first tick were
// what filled it, a pass this early would not store 60.
TEST_F(LevelRecordsTest, APassBeforeTheFirstTickScoresTheStartingNumber) {
    // Everything dropped before the countdown first ticks: the countdown still shows 60.
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->textScore->getString(), "60");
    advance(0.5);
    NotificationCenter::instance().postNotification("TurnOffTiming");
    NotificationCenter::instance().postNotification("SetLevelMessage");
    EXPECT_EQ(Store().getInteger("LevelMaxScore2", 0), 60);
}

TEST_F(LevelRecordsTest, TheScoreIsTheCountdownWhenThePassComes) {
    GameSceneUIBase* level = openLevel(1);
    ASSERT_NE(level, nullptr);
    level->textScore->setString("60");
    NotificationCenter::instance().postNotification("BeginGame");
    advance(0.8 + 0.8 * 3 + 0.01);  // pulse, then three ticks
    ASSERT_EQ(level->textScore->getString(), "57");
    NotificationCenter::instance().postNotification("TurnOffTiming");
    // With the countdown stopped these seconds cost nothing; running on, it would have ticked
    // three more times, down to 54.
    advance(3);
    NotificationCenter::instance().postNotification("SetLevelMessage");
    EXPECT_EQ(Store().getInteger("LevelMaxScore1", 0), 57);
    EXPECT_EQ(Store().getInteger("GamePassLevelNum", 1), 2);
    // The next build of any level shows the record.
    openLevel(1);
    EXPECT_EQ(text("TextHeightScore"), "57");
}

// readPassedLevel gives the larger of the key and the level after the highest one with a mark of 1
// or a best score, up to 24. A score on level 5 makes 6 out of a key of 2, and LevelPassed24 gives
// 24, not 25.
TEST_F(LevelRecordsTest, TheLevelsPassedKeepProgressAKeyDamagedOrMissingWouldHide) {
    // A damaged "GamePassLevelNum" reads as 1 (or as absent); the levels' own records
    // still show how far the player came.
    struct Case {
        const char* what;
        std::optional<int> storedPass;
        std::vector<std::pair<std::string, int>> stored;
        int unlocked;
    };
    std::vector<std::pair<std::string, int>> nine;
    for (int n = 1; n <= 9; ++n) nine.emplace_back("LevelPassed" + std::to_string(n), 1);
    const Case cases[] = {
        {"levels 1 to 9 passed, the key gone", std::nullopt, nine, 10},
        {"levels 1 to 9 passed, the key read as 1", 1, nine, 10},
        {"a best score shows a pass too", 2, {{"LevelMaxScore5", 7}}, 6},
        {"the last level passed", 1, {{"LevelPassed24", 1}}, 24},
        {"a LevelPassed other than 1 shows no pass", 1, {{"LevelPassed3", 5}}, 1},
        {"a key above the records stays", 12, {{"LevelPassed3", 1}}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setStore(std::make_unique<store::MemoryStore>());
        if (c.storedPass) Store().setInteger("GamePassLevelNum", *c.storedPass);
        for (const auto& [key, value] : c.stored) Store().setInteger(key, value);
        EXPECT_EQ(readPassedLevel(), c.unlocked);
    }

    // Passing level 1 again writes no lower progress over the key.
    setStore(std::make_unique<store::MemoryStore>());
    // The progress key is left out on purpose. Judged by its default of 1, level 1 would be the
    // newest level and its pass would write 2, although level 10 is already open.
    for (const auto& [key, value] : nine) Store().setInteger(key, value);
    GameSceneUIBase* level = openLevel(1);
    ASSERT_NE(level, nullptr);
    level->turnOffTiming(nullptr);
    level->scoreNum = 0;
    writes.clear();
    NotificationCenter::instance().postNotification("SetLevelMessage");
    EXPECT_TRUE(writes.empty()) << ::testing::PrintToString(writes);
    EXPECT_EQ(readPassedLevel(), 10);
}

// Only a mark of 1 counts as passed. The 7 reads as not passed and leaves a log line, while 0 and
// an absent key read the same way in silence, so four reads give one line.
TEST_F(LevelRecordsTest, StoredMarksOtherThanZeroAndOneAreSaidOnce) {
    setStore(std::make_unique<store::MemoryStore>());
    Store().setInteger("LevelPassed1", 1);
    Store().setInteger("LevelPassed2", 7);
    Store().setInteger("LevelPassed3", 0);
    logLines.clear();
    EXPECT_TRUE(readLevelPassed(1));
    EXPECT_FALSE(readLevelPassed(2));
    EXPECT_FALSE(readLevelPassed(3));
    EXPECT_FALSE(readLevelPassed(4));
    ASSERT_EQ(logLines.size(), 1u) << ::testing::PrintToString(logLines);
    EXPECT_NE(logLines[0].find("LevelPassed2 is 7"), std::string::npos) << logLines[0];
}
