// Window events into the engine: the left mouse button is the single touch
// (design pixels), Escape is the back key, F3, P and M go to the game as keys, F11
// toggles full screen, F12 asks for a screenshot, closing the window ends the game,
// and losing or regaining the screen calls the application's background and
// foreground hooks.
#pragma once

#include "engine/base/Types.h"

union SDL_Event;

namespace engine::platform {

class DesktopGLView;

class DesktopInput {
public:
    /// `view` maps mouse positions and takes F11; it may be null (no mapping: window = design).
    explicit DesktopInput(DesktopGLView* view) : view_(view) {}

    /// Handles every pending window event.
    void pollEvents();
    /// Handles one event.
    void handle(const SDL_Event& event);

    /// True once the window was asked to close.
    bool quitRequested() const { return quit_; }
    /// True between losing the screen and getting it back.
    bool inBackground() const { return background_; }
    /// True while the left button holds the touch down.
    bool touchDown() const { return touchDown_; }
    /// True once after each press of F12 (the loop takes the screenshot).
    bool takeScreenshotRequest() {
        bool asked = screenshotAsked_;
        screenshotAsked_ = false;
        return asked;
    }

private:
    void enterBackground();
    void enterForeground();

    DesktopGLView* view_;
    bool quit_ = false, background_ = false, touchDown_ = false, screenshotAsked_ = false;
    // The game was already paused (by hand) when the screen went: it stays paused.
    bool pausedBeforeBackground_ = false;
    Vec2 lastTouch_;
};

}  // namespace engine::platform
