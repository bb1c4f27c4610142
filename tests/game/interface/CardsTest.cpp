// The new-idea cards: the table of which level shows which card, the first showing of
// each marked in the records and traced, the level held still under them until a tap,
// and "?" showing a level's cards again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "Game/GameScene/CardLayer.h"
#include "Game/GameScene/LevelCards.h"
#include "LevelRecords.h"
#include "engine/store/Store.h"
#include "engine/trace/Trace.h"
#include "game/interface/LevelFixture.h"

using namespace engine;

namespace {

// Adds to the level fixture a view of the card layer on screen and of the trace file, so that
// tests can compare what is shown with what is recorded.
class CardsTest : public interface_test::LevelTest {
protected:
    void TearDown() override {
        // Closed before the file is removed, and so that the shared Trace does not write on into
        // the next test. Removing a file that was never made is no error, so tests without a trace
        // can pass through here.
        Trace::instance().close();
        std::filesystem::remove(tracePath);
        LevelTest::TearDown();
    }
    // Looks at the direct children of the running scene. Null means no scene or no cards; ask
    // again after a tap, since the tap closes the layer.
    CardLayer* cardsShown() const {
        Scene* s = running();
        if (!s) return nullptr;
        for (Node* c : s->getChildren())
            if (auto* layer = dynamic_cast<CardLayer*>(c)) return layer;
        return nullptr;
    }
    // A null layer gives an empty list, so callers can loop over a level without cards.
    std::vector<std::string> names(const CardLayer* layer) const {
        std::vector<std::string> out;
        if (layer)
            for (const IdeaCard* c : layer->cards()) out.push_back(c->name);
        return out;
    }
    // Closes the trace first so that its lines are complete in the file; whatever happens later is
    // not traced until it is opened again. Returns the card names in the order they were written.
    std::vector<std::string> tracedCards() {
        Trace::instance().close();
        std::vector<std::string> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["ev"] == "card") out.push_back(j["name"]);
        }
        return out;
    }
    // The process id keeps test programs running side by side from sharing one file.
    std::string tracePath = (std::filesystem::temp_directory_path() /
                             ("citrus-cards-trace-" + std::to_string(::getpid()) + ".jsonl"))
                                .string();
};

}  // namespace

// Checks the table both ways: the levels name no card twice, and each card in the full list is
// used by some level.
TEST(LevelCardsTable, EveryNamedCardExistsHasAPictureAndSaysSomething) {
    std::set<std::string> used;
    for (int level = 1; level <= LAST_LEVEL; ++level) {
        // Made anew for each level: a card may return on a later level, as "laser" does on 3 and
        // 8, but not twice on one.
        std::set<std::string> once;
        for (const IdeaCard* c : LevelCards::of(level)) {
            EXPECT_TRUE(once.insert(c->name).second) << "level " << level << " twice " << c->name;
            used.insert(c->name);
        }
    }
    for (const IdeaCard& c : LevelCards::all()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(used.count(c.name)) << "no level shows it";
        EXPECT_TRUE(std::filesystem::exists(std::string(CITRUS_ASSET_DIR) + "/" +
                                            LevelCards::pictureOf(c.name)));
        EXPECT_GT(std::string(c.lines[0]).size(), 3u);
    }
    EXPECT_LE(LevelCards::lastLevel(), LAST_LEVEL);
    EXPECT_TRUE(LevelCards::of(1).empty()) << "level 1 has its tips";
    EXPECT_EQ(LevelCards::find("nothing"), nullptr);
}

TEST_F(CardsTest, PlayedInOrderEachCardShowsOnceOnTheFirstLevelThatUsesIt) {
    ASSERT_TRUE(Trace::instance().open(tracePath));
    // emplace keeps the entry already there, and the levels go upwards, so each card stays with
    // the lowest level that lists it.
    std::map<std::string, int> firstLevel;
    for (int level = 2; level <= LAST_LEVEL; ++level)
        for (const IdeaCard* c : LevelCards::of(level)) firstLevel.emplace(c->name, level);
    std::map<std::string, int> shownAt;
    for (int level = 2; level <= LAST_LEVEL; ++level) {
        SCOPED_TRACE(level);
        openLevel(level, true);
        CardLayer* layer = cardsShown();
        for (const std::string& name : names(layer)) {
            // emplace reports false for a name already present. "laser" is shown on level 3, so
            // level 8 must leave it out although its table lists it.
            EXPECT_TRUE(shownAt.emplace(name, level).second) << name << " shown again";
            // Read before the tap: the mark is made when the card is shown, not when it is closed.
            EXPECT_EQ(Store().getInteger(cardSeenKey(name), 0), 1);
        }
        // Tap only when cards are up; otherwise the tap would go to the level itself.
        if (layer) tap({568, 320});
        EXPECT_EQ(cardsShown(), nullptr) << "a tap closes them";
    }
    // Comparing the whole maps also catches a card that came too late or never came.
    EXPECT_EQ(shownAt, firstLevel);
    EXPECT_EQ(tracedCards().size(), LevelCards::all().size());
    // A second run with the same records shows none.
    for (int level = 2; level <= LAST_LEVEL; ++level) {
        openLevel(level, true);
        EXPECT_EQ(cardsShown(), nullptr) << level;
    }
}

TEST_F(CardsTest, TheLevelWaitsUnderItsCardsAndATapLetsItBegin) {
    GameSceneUIBase* level = openLevel(3, true);
    ASSERT_NE(level, nullptr);
    CardLayer* layer = cardsShown();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(names(layer), (std::vector<std::string>{"laser", "cracker", "blast"}));
    EXPECT_TRUE(level->isPaused());
    // Far longer than the first second of the countdown needs, so a level running under the cards
    // would show less than 60.
    runUntil(opened + 10);
    EXPECT_EQ(level->textScore->getString(), "60") << "the countdown is still";
    EXPECT_FALSE(level->touchListener->isEnabled());
    const double tapped = now();
    tap({100, 100});  // anywhere
    EXPECT_FALSE(level->isPaused());
    runUntil(tapped + 0.8);
    EXPECT_TRUE(level->touchListener->isEnabled()) << "play begins as it would have at once";
    // The level 8 test reads "59" at 1.6 seconds after opening; here the same 1.6 seconds count
    // from the tap, so the ten seconds under the cards cost no time.
    runUntil(tapped + 1.6);
    EXPECT_EQ(level->textScore->getString(), "59");
}

TEST_F(CardsTest, HelpShowsTheLevelsCardsAgainAndHoldsTheLevelUntilATap) {
    GameSceneUIBase* level = openLevel(8);  // every card seen: none at the start
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(cardsShown(), nullptr);
    Node* help = node("btnHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    runUntil(opened + 1.6);
    ASSERT_EQ(level->textScore->getString(), "59");
    // Opened after the level has begun, so the file holds just the cards that the button brings
    // up.
    ASSERT_TRUE(Trace::instance().open(tracePath));
    press(help);
    ASSERT_NE(cardsShown(), nullptr);
    EXPECT_EQ(names(cardsShown()), (std::vector<std::string>{"laser", "roof"}));
    runUntil(now() + 5);
    EXPECT_EQ(level->textScore->getString(), "59") << "held under the cards";
    tap({568, 320});
    EXPECT_EQ(cardsShown(), nullptr);
    // The countdown goes on from where it was held: 59 becomes 58 within 0.8 seconds, and the five
    // seconds under the cards are not taken off.
    runUntil(now() + 0.8);
    EXPECT_EQ(level->textScore->getString(), "58");
    // Cards shown again on request are traced too, although the records already count them as
    // seen.
    EXPECT_EQ(tracedCards(), (std::vector<std::string>{"laser", "roof"}));

    openLevel(2);  // a level with no cards has no "?"
    EXPECT_FALSE(node("btnHelp")->isVisible());
}
