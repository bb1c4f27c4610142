// Which level shows which card. NOTE: the one table to change when a level gains or
// loses an idea, or levels are reordered.
#include "Game/GameScene/LevelCards.h"

#include <algorithm>

#include "LevelRecords.h"
#include "engine/store/Store.h"

namespace {

// The names must match those in LevelCards::all(), and their order here is the order in which the
// cards are handed out.
struct LevelRow {
    int level;
    std::vector<const char*> cards;
};

// Built at the first call and kept, so it does not depend on the order in which static objects of
// other sources are set up.
const std::vector<LevelRow>& table() {
    static const std::vector<LevelRow> rows = {
        // Level 1 has its own tips overlay.
        {3, {"laser", "cracker", "blast"}},
        {4, {"hat"}},
        {5, {"dryer"}},
        {6, {"bomb", "blast"}},
        {7, {"laser", "cracker", "blast"}},
        {8, {"laser", "roof"}},
        {9, {"laser", "roof", "bomb", "blast"}},
        {10, {"laser", "bed", "cracker", "blast"}},
        {11, {"laser", "roof", "bomb", "blast"}},
        {12, {"laser", "roof", "glass"}},
        {13, {"laser", "roof", "mirror", "glass"}},
        {14, {"laser", "roof", "mirror", "glass", "bomb", "blast"}},
        {15, {"laser", "mirror", "glass", "board"}},
        {16, {"laser", "mirror", "glass", "cracker", "blast"}},
        {17, {"laser", "glass", "stillBomb", "blast"}},
        {18, {"laser", "glass", "board", "cracker", "blast"}},
        {19, {"board", "bomb", "blast"}},
        {20, {"cracker", "bomb", "blast"}},
        {21, {"laser", "cracker", "bomb", "blast"}},
        {22, {"laser", "board", "bomb", "blast"}},
        {23, {"cracker", "bomb", "blast"}},
        {24, {"laser", "car", "cracker", "bomb", "blast"}},
    };
    return rows;
}

}  // namespace

// The list is constant and lives until the program ends, so the pointers that find, of and unseen
// give out stay valid. A card's name also makes its picture path and its seen key: renaming one
// needs a renamed picture and makes the card count as unseen again.
const std::vector<IdeaCard>& LevelCards::all() {
    static const std::vector<IdeaCard> cards = {
        {"hat", {"A hat makes every orange immune.", "Three hats a game!"}},
        {"laser", {"The laser burns", "what its beam reaches."}},
        {"cracker", {"The rain, a beam or a blast", "lights a fire cracker."}},
        {"blast", {"Blasts push things away.", "On some levels they kill."}},
        {"dryer", {"The hair dryer blows oranges up.", "Soil on it stops it."}},
        {"bomb", {"A bomb goes off", "when it lands."}},
        {"roof", {"A beam over an orange", "is a roof against the rain."}},
        {"bed", {"Whatever falls on the bed", "bounces back up."}},
        {"glass", {"Soil and blasts break glass;", "iron and crates do not."}},
        {"mirror", {"Glass turns the beam", "of the second machine."}},
        {"board", {"The board turns", "on its nail."}},
        {"stillBomb", {"Here bombs lie still", "until the rain comes."}},
        {"car", {"The car rolls", "when something pushes it."}},
    };
    return cards;
}

// Compares the text of the names, not their addresses; null means that no card has this name.
const IdeaCard* LevelCards::find(const std::string& name) {
    for (const IdeaCard& c : all())
        if (name == c.name) return &c;
    return nullptr;
}

// Level 12 gives laser, roof and glass in that order; a level without a row, such as 2, gives an
// empty list. A name that find does not know is left out silently, so a typing error in the table
// shows up only as a missing card.
std::vector<const IdeaCard*> LevelCards::of(int level) {
    std::vector<const IdeaCard*> out;
    for (const LevelRow& row : table()) {
        if (row.level != level) continue;
        for (const char* name : row.cards)
            if (const IdeaCard* c = find(name)) out.push_back(c);
    }
    return out;
}

std::vector<const IdeaCard*> LevelCards::unseen(int level) {
    std::vector<const IdeaCard*> out = of(level);
    // The seen mark belongs to the card, not the level: once laser, cracker and blast are marked
    // at level 3, level 7 has nothing left to show. A key never stored reads as 0, hence unseen.
    // The marks are only read here.
    std::erase_if(out, [](const IdeaCard* c) {
        return engine::Store().getInteger(cardSeenKey(c->name), 0) != 0;
    });
    return out;
}

std::string LevelCards::pictureOf(const std::string& name) {
    return "Game/GameScene/Cards/" + name + ".png";
}

// Takes the highest level number rather than the last row's, so rows may stand in any order. With
// the present table the result is 24.
int LevelCards::lastLevel() {
    int last = 0;
    for (const LevelRow& row : table()) last = std::max(last, row.level);
    return last;
}
