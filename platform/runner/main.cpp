// citrus-storm: the game on a desktop window, or headless with a virtual clock.
#include <cstdio>

#include "GameApplication.h"
#include "engine/base/Log.h"
#include "platform/runner/DesktopLoop.h"
#include "platform/runner/Options.h"
#include "platform/runner/Runner.h"

// Parses the command line, then hands the game to the headless or the desktop loop, whose result
// becomes the exit code. Help and version are answered before any setup, and a bad command line or
// a failed setUp() returns before a GameApplication is created.
int main(int argc, char** argv) {
    auto options = runner::parseOptions(argc, argv);
    if (!options) {
        fprintf(stderr, "citrus-storm: %s\n", options.error().c_str());
        return 2;
    }
    if (options->help) {
        fputs(runner::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        fputs(runner::versionText().c_str(), stdout);
        return 0;
    }
    engine::setLogLevel(options->logLevel);
    runner::Runner run(options.value());
    if (int code = run.setUp()) return code;
    // Goes through a static method because the application object does not exist until the next
    // line.
    if (options->level) GameApplication::setStartLevel(*options->level);
    GameApplication app;
    return options->headless ? run.runHeadless(app) : runner::runDesktop(run, app);
}
