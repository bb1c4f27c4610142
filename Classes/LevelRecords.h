// The player's stored progress: the record keys the level interface writes and
// the selection screen reads, and the "%d" text formatting both use.
#pragma once

#include <cstdio>
#include <string>

/// The highest level the player may play (1 when absent).
inline constexpr const char* GAME_PASS_LEVEL_KEY = "GamePassLevelNum";

/// `pattern` (one "%d") filled with `value`.
inline std::string formatNumber(const char* pattern, int value) {
    char text[64];
    snprintf(text, sizeof text, pattern, value);
    return text;
}

/// The key of a level's best score (0 when absent).
inline std::string levelMaxScoreKey(int level) {
    return formatNumber("LevelMaxScore%d", level);
}
