// The player's stored progress: the record keys the level interface writes and
// the selection screen reads, the "%d" text formatting both use, and the reads
// that keep a damaged or edited value from locking levels or freezing a screen.
#pragma once

#include <cstdio>
#include <string>

/// The highest level the player may play (1 when absent).
inline constexpr const char* GAME_PASS_LEVEL_KEY = "GamePassLevelNum";
/// The levels of the game, 1 to this.
inline constexpr int LAST_LEVEL = 24;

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

/// The stored "GamePassLevelNum", kept to 1..LAST_LEVEL and never below the level after
/// the last one whose LevelPassed or LevelMaxScore record shows it passed; a value
/// outside or below logs one line.
int readPassedLevel();
/// Whether `level`'s LevelPassed record is 1; a value other than 0 and 1 logs one line.
bool readLevelPassed(int level);
/// The stored best score of `level`, 0 or more; a negative value logs one line.
int readLevelMaxScore(int level);
/// The key marking a level passed at least once (1), whatever its score; 0 when absent.
inline std::string levelPassedKey(int level) {
    return formatNumber("LevelPassed%d", level);
}

/// The most stars a pass earns.
inline constexpr int MOST_STARS = 3;
/// The key of a level's best stars ever, 0 to MOST_STARS (0 when absent).
inline std::string levelStarsKey(int level) {
    return formatNumber("LevelStars%d", level);
}
/// The stored best stars of `level`, kept to 0..MOST_STARS; a value outside logs one line.
int readLevelStars(int level);
/// The stars of a pass: one; a second with no hat used; a third with no hint used and no
/// orange dead since the player came to the level.
inline int starsOfPass(bool hatUsed, bool hintUsed, bool orangeDied) {
    return 1 + (hatUsed ? 0 : 1) + (hintUsed || orangeDied ? 0 : 1);
}
/// The key marking that a level's last pass came after its hint (1), or not (0 or absent).
inline std::string levelHintedKey(int level) {
    return formatNumber("LevelHinted%d", level);
}
/// The key marking that the new-idea card `name` has been shown (1); absent before.
inline std::string cardSeenKey(const std::string& name) {
    return "CardSeen" + name;
}
