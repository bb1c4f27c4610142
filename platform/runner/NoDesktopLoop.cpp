// Builds without the desktop backends can only run headless.
#include <cstdio>

#include "platform/runner/DesktopLoop.h"

namespace runner {

int runDesktop(Runner&, engine::Application&) {
    fprintf(stderr, "citrus-storm: this build has no window support; run with --headless\n");
    return 2;
}

}  // namespace runner
