// How the player's tries of the level being played have gone since they came to it:
// the failed tries (an orange died, or replay was pressed once the cloud had come),
// whether an orange died at all and whether a hint was shown. Kept for the run, not
// stored: a new level starts them afresh.
#pragma once

class LevelTries {
public:
    /// A scene of `level` is built: the tries start afresh when it is another level.
    static void enter(int level);
    /// A try of the level failed; `orangeDied` when an orange's death ended it.
    static void failed(bool orangeDied);
    /// The hint's demonstration was shown for the level.
    static void hintShown();
    /// The level was passed: the next tries of it start afresh.
    static void passed();

    static int level() { return level_; }
    static int failedTries() { return failed_; }
    static bool orangeDied() { return orangeDied_; }
    static bool hintUsed() { return hint_; }
    /// Failed tries after which the hint is offered.
    static constexpr int TRIES_BEFORE_HINT = 2;

private:
    static int level_, failed_;
    static bool orangeDied_, hint_;
};
