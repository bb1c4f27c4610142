// The command line of citrus-storm. These options are a contract: tests and
// tools drive the game with them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Result.h"

namespace runner {

struct Options {
    bool help = false;
    bool headless = false;
    int fps = 60;
    std::optional<double> seconds;
    std::optional<int> level;
    std::optional<uint32_t> seed;
    std::string records, assets, script, trace, dump, screenshot;
    std::optional<double> screenshotAt;
};

/// Reads argv; an unknown option or a bad value gives a one-line message.
engine::Result<Options> parseOptions(int argc, char** argv);
/// What --help prints.
std::string usage();

}  // namespace runner
