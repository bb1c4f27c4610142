// Reads of the player's stored progress. The store keeps whatever integer it was
// given (an older build, an edit, a damaged file): a value outside what the game
// ever writes is read as the nearest one it could have written, with one line.
#include "LevelRecords.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/store/Store.h"

int readPassedLevel() {
    auto& store = engine::Store();
    const int stored = store.getInteger(GAME_PASS_LEVEL_KEY, 1);
    int level = std::clamp(stored, 1, LAST_LEVEL);
    if (level != stored)
        engine::logWarning("records", "%s is %d, outside 1 to %d: read as %d", GAME_PASS_LEVEL_KEY,
                           stored, LAST_LEVEL, level);
    // NOTE: a damaged key ("abc", 1.5) reads as 1; what the levels' own records show
    // passed stays unlocked, so a damaged key neither hides progress nor is overwritten
    // by a lower one at the next pass.
    int shown = 1;
    for (int n = 1; n <= LAST_LEVEL; ++n)
        if (store.getInteger(levelPassedKey(n), 0) == 1 ||
            store.getInteger(levelMaxScoreKey(n), 0) > 0)
            shown = std::min(n + 1, LAST_LEVEL);
    if (shown > level) {
        engine::logWarning("records", "%s is %d, below the levels passed: read as %d",
                           GAME_PASS_LEVEL_KEY, level, shown);
        level = shown;
    }
    return level;
}

bool readLevelPassed(int level) {
    const std::string key = levelPassedKey(level);
    const int stored = engine::Store().getInteger(key, 0);
    if (stored != 0 && stored != 1)
        engine::logWarning("records", "%s is %d, neither 0 nor 1: read as 0", key.c_str(), stored);
    return stored == 1;
}

int readLevelMaxScore(int level) {
    const std::string key = levelMaxScoreKey(level);
    const int stored = engine::Store().getInteger(key, 0);
    if (stored >= 0) return stored;
    engine::logWarning("records", "%s is %d, below 0: read as 0", key.c_str(), stored);
    return 0;
}

int readLevelStars(int level) {
    const std::string key = levelStarsKey(level);
    const int stored = engine::Store().getInteger(key, 0);
    const int stars = std::clamp(stored, 0, MOST_STARS);
    if (stars != stored)
        engine::logWarning("records", "%s is %d, outside 0 to %d: read as %d", key.c_str(), stored,
                           MOST_STARS, stars);
    return stars;
}
