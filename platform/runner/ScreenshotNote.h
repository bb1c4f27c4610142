// The line that tells the player where an F12 screenshot went, shown at the
// bottom of the screen for a few seconds (a player who started the game from the
// desktop's menu has no terminal to read the log line in).
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"

namespace runner {

class ScreenshotNote {
public:
    /// Seconds the note stays up (game clock, which also runs while paused).
    static constexpr double SHOWN_FOR = 4.0;

    /// Shows "Screenshot saved in PATH" (the home folder written ~) over the running screen.
    void show(const std::string& path, const std::string& home);
    /// Takes the note down once its time is up or its screen has gone; call every frame.
    void update();
    /// The text shown for `path`, with `home` at its start written ~.
    static std::string textFor(const std::string& path, const std::string& home);

private:
    engine::RefPtr<engine::Label> label_;
    double until_ = 0;
};

}  // namespace runner
