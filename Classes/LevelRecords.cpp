// Reads of the player's stored progress. The store keeps whatever integer it was
// given (an older build, an edit, a damaged file): a value outside what the game
// ever writes is read as the nearest one it could have written, with one line.
#include "LevelRecords.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/store/Store.h"

int readPassedLevel() {
    const int stored = engine::Store().getInteger(GAME_PASS_LEVEL_KEY, 1);
    const int level = std::clamp(stored, 1, LAST_LEVEL);
    if (level != stored)
        engine::logWarning("records", "%s is %d, outside 1 to %d: read as %d", GAME_PASS_LEVEL_KEY,
                           stored, LAST_LEVEL, level);
    return level;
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
