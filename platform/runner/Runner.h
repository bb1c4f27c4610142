// Runs the game under options: sets up assets, records, seeds and the trace,
// launches the application, feeds scripted input frame by frame, and writes
// the end of the trace and the dump. The headless loop lives here; the desktop
// loop drives the same Runner from its window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runner/Options.h"
#include "platform/runner/ProfileWriter.h"
#include "platform/runner/Script.h"

namespace engine {
class Application;
}

namespace runner {

class Runner {
public:
    explicit Runner(Options options) : options_(std::move(options)) {}

    /// Everything before the first frame; returns 0, or the exit code of a failure: 2 for
    /// an input named on the command line that cannot be used, 1 for an output that
    /// cannot be written.
    int setUp();
    /// Launches `app`: its context attributes, then its launch hook.
    bool launch(engine::Application& app);
    /// Call before each frame's Director::beginFrame (the --profile line starts there).
    void startFrame() {
        if (profile_) profile_->startFrame();
    }
    /// The frame's picture took `us` to show (windowed runs, for --profile).
    void framePresented(double us) {
        if (profile_) profile_->presented(us);
    }
    /// Delivers the scripted events due in the frame starting at `now`.
    void deliverInput(double now);
    /// True when the run should stop after the frame that started at `now`.
    bool shouldStop(double now) const;
    /// The end: trace line, dump; returns the exit code (1 when an output failed).
    int finish();

    /// The fixed-clock loop of --headless.
    int runHeadless(engine::Application& app);

    const Options& options() const { return options_; }

    /// The centre of the running scene's button `name` in design pixels (where a script's
    /// `button` event presses it), or nothing.
    static std::optional<engine::Vec2> buttonCentre(const std::string& name);

private:
    void deliver(const ScriptEvent& e);

    Options options_;
    std::unique_ptr<ProfileWriter> profile_;
    std::vector<ScriptEvent> script_;
    size_t next_ = 0;
    bool pendingButtonUp_ = false;
    engine::Vec2 buttonPoint_;
};

/// The level scene's level number for trace lines (set by the game).
int currentLevelForTrace();

}  // namespace runner
