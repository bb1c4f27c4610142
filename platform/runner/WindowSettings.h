// The window as the player left it: its size out of full screen and whether it
// was in full screen, kept in the records store beside the sound setting, and
// the window the next start opens from that and the command line.
#pragma once

#include "platform/runner/Options.h"

namespace runner {

struct WindowSettings {
    /// Record keys; absent or out of range means the default.
    static constexpr const char* WIDTH_KEY = "WindowWidth";
    static constexpr const char* HEIGHT_KEY = "WindowHeight";
    static constexpr const char* FULL_SCREEN_KEY = "WindowFullScreen";

    int width = 1136, height = 640;
    bool fullScreen = false;

    /// What the records store holds (the defaults where it holds nothing usable).
    static WindowSettings load();
    /// Writes these settings to the records store.
    void save() const;
    /// The window to open: --window and --fullscreen/--windowed win over what was
    /// remembered.
    static WindowSettings forStart(const Options& options, const WindowSettings& remembered);
};

}  // namespace runner
