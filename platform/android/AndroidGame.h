// The game behind the host activity's native calls, one per process (the
// phone's counterpart of the desktop loop): it launches a run of the game on
// the first surface with the activity's command line, runs one frame a
// drawFrame, hands touches and the back key to the next frame, freezes the game
// in the background and ends the run when the activity goes away. The host
// calls it from its GL thread; a run may follow another in the same process.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "engine/base/Ref.h"
#include "engine/platform/android/AndroidGLView.h"
#include "engine/platform/android/AndroidInput.h"
#include "platform/android/AndroidSurface.h"
#include "platform/runner/Runner.h"

namespace android_app {

class AndroidGame {
public:
    using TouchPhase = engine::platform::AndroidInput::TouchPhase;

    /// The one game of the process, made (with its application object) on first use.
    static AndroidGame& instance();

    /// The frame buffer the game asks for: bits of red, green, blue, alpha, depth, stencil.
    std::array<int, 6> contextAttrs();
    /// The host's surface exists, `width` x `height` pixels, with a current GL context.
    /// The first call of a run launches the game with `args` (the command-line options of
    /// citrus-storm, without the program name); later calls only set up drawing again.
    /// False when the run could not start (bad options, no assets, a failed launch).
    bool create(const std::vector<std::string>& args, int width, int height);
    /// The surface changed size.
    void resize(int width, int height);
    /// Runs one frame `dt` seconds after the last one (the first is at 0). False once the
    /// game has ended or never started: the host should finish.
    bool drawFrame(double dt);
    /// A touch of the host's first pointer, in surface pixels (y down).
    void touch(TouchPhase phase, float x, float y);
    /// The device's back key.
    void keyBack();
    /// The activity lost the screen / got it back.
    void pause();
    void resume();
    /// Ends the run: the trace and dump are written and everything is let go. The host's
    /// GL context may be gone already; nothing is asked of it.
    void destroy();
    /// The frame interval the game asked for, in seconds.
    double animationInterval() const;

private:
    AndroidGame() = default;
    /// Launches a run; false (logged) when it cannot.
    bool launch(const std::vector<std::string>& args, int width, int height);

    GameApplication app_;
    std::unique_ptr<runner::Runner> runner_;
    engine::RefPtr<engine::platform::AndroidGLView> view_;
    std::unique_ptr<engine::platform::AndroidInput> input_;
    AndroidSurface surface_;
    bool ended_ = false;
    unsigned frames_ = 0;
};

}  // namespace android_app
