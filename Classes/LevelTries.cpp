// The player's tries of the level being played.
#include "LevelTries.h"

// Keeps one static tally, cleared on a pass or a change of level, so entering the same level again
// keeps it.
int LevelTries::level_ = 0;
int LevelTries::failed_ = 0;
bool LevelTries::orangeDied_ = false;
bool LevelTries::hint_ = false;

void LevelTries::enter(int level) {
    if (level == level_) return;
    level_ = level;
    failed_ = 0;
    orangeDied_ = hint_ = false;
}

void LevelTries::failed(bool orangeDied) {
    ++failed_;
    // Once true, later tries cannot unset it.
    orangeDied_ = orangeDied_ || orangeDied;
}

void LevelTries::hintShown() {
    hint_ = true;
}

void LevelTries::passed() {
    failed_ = 0;
    orangeDied_ = hint_ = false;
}
