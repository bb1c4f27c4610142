// The new-idea cards: which level shows which card, and what each card says. A level
// lists every idea it uses, in the order the levels bring them in; a card is shown by
// the first level that lists it (and again by any level, from its "?" button).
#pragma once

#include <string>
#include <vector>

struct IdeaCard {
    const char* name;      // the records key's and the trace's name; its picture's file name
    const char* lines[2];  // the sentence, on two lines
};

class LevelCards {
public:
    /// The cards level `level` uses, in order (none for a level without a table row).
    static std::vector<const IdeaCard*> of(int level);
    /// Those of them the player has not yet seen (no `CardSeen<name>` record).
    static std::vector<const IdeaCard*> unseen(int level);
    /// The card called `name`, or null.
    static const IdeaCard* find(const std::string& name);
    /// Every card, in the order the levels bring them in.
    static const std::vector<IdeaCard>& all();
    /// The picture of card `name` (drawn by assetgen, no text in it).
    static std::string pictureOf(const std::string& name);
    /// The highest level the table names.
    static int lastLevel();
};
