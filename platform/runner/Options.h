// The command line of citrus-storm. These options are a contract: tests and
// tools drive the game with them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Result.h"

namespace runner {

/// A window size in screen pixels.
struct WindowSize {
    int width = 0, height = 0;
};

struct Options {
    bool help = false;
    bool version = false;
    /// -q: errors and warnings only; -v: debug lines too.
    engine::LogLevel logLevel = engine::LogLevel::Info;
    bool headless = false;
    bool debugDraw = false;
    int fps = 60;
    std::optional<double> seconds;
    std::optional<int> level;
    std::optional<uint32_t> seed;
    std::string records, assets, script, trace, dump, screenshot, profile;
    std::optional<double> screenshotAt;
    /// --window: the window's size; screenshots are then taken at that size too.
    std::optional<WindowSize> window;
    /// --fullscreen (true) or --windowed (false); unset: as the player left it last time.
    std::optional<bool> fullScreen;
};

/// Reads argv (`--name value` or `--name=value`, short options grouped, `--` ending them);
/// an unknown option, a bad value or a stray word gives a one-line message.
engine::Result<Options> parseOptions(int argc, char** argv);
/// What --help prints.
std::string usage();
/// What --version prints.
std::string versionText();

}  // namespace runner
