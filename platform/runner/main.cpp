// citrus-storm: the game on a desktop window, or headless with a virtual clock.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "GameApplication.h"
#include "engine/base/Log.h"
#include "platform/runner/DesktopLoop.h"
#include "platform/runner/Options.h"
#include "platform/runner/Runner.h"

namespace {

// `text` on the standard output; a write that fails there (a full disk) fails the run.
int printOut(const std::string& text) {
    if (fputs(text.c_str(), stdout) >= 0 && fflush(stdout) == 0 && !ferror(stdout)) return 0;
    fprintf(stderr, "citrus-storm: cannot write to the standard output: %s\n", strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = runner::parseOptions(argc, argv);
    if (!options) {
        fprintf(stderr, "citrus-storm: %s\n", options.error().c_str());
        return 2;
    }
    if (options->help) return printOut(runner::usage());
    if (options->version) return printOut(runner::versionText());
    engine::setLogLevel(options->logLevel);
    runner::Runner run(options.value());
    if (int code = run.setUp()) return code;
    if (options->level) GameApplication::setStartLevel(*options->level);
    GameApplication app;
    return options->headless ? run.runHeadless(app) : runner::runDesktop(run, app);
}
