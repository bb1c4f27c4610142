// Many headless plays at once: each on its own thread's game process, in its own
// folder, the outcomes in the order the plays were given.
#pragma once

#include <string>
#include <vector>

#include "GameRun.h"

namespace levels {

struct PlayJob {
    int level = 0;
    Play play;
};

/// Runs every job with `runner` on `jobs` threads; the runs' files go under `workDir`.
std::vector<RunOutcome> runAll(const GameRunner& runner, const std::vector<PlayJob>& plays,
                               int jobs, const std::string& workDir);

}  // namespace levels
