// One play of a level by the built game, headless, at a fixed frame rate (60 fps unless
// asked) with a fixed seed: the script is fed to it and its trace tells how the level went.
#pragma once

#include <cstdint>
#include <string>

#include "Plays.h"

namespace levels {

struct RunOutcome {
    bool ran = false;         // the game ran and wrote its trace
    bool passed = false;      // "SetLevelMessage": every orange lived through the cloud
    bool orangeDied = false;  // an orange died, or the level started again
    bool hatWorn = false;     // an orange wore the player's hat
    int drops = 0;            // objects dropped
    std::string trace;        // the run's trace
    std::string failure;      // why the game did not run, or what it printed then
};

struct GameRunner {
    std::string game;   // the citrus-storm program
    std::string res;    // the asset folder
    uint32_t seed = 1;  // the game's random draws
    int fps = 60;       // frames a second of game time
    /// Plays `play` on `level`; the files of the run go into `workDir`, which must exist.
    RunOutcome run(int level, const Play& play, const std::string& workDir) const;
};

/// What a trace (one JSON event a line) tells of a level run.
RunOutcome readTrace(const std::string& traceText);

}  // namespace levels
