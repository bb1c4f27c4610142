// Event translation for the desktop window.
#include "engine/platform/desktop/DesktopInput.h"

#include <SDL2/SDL.h>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/desktop/DesktopGLView.h"

namespace engine::platform {

// Drains SDL's whole queue in one call, running handlers synchronously from inside the loop. A
// quit does not stop the loop, so events queued behind it are still handled.
void DesktopInput::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

// Runs the background hook at most once per absence: minimising can bring both a focus-lost and a
// minimised event, and `background_` swallows the second.
void DesktopInput::enterBackground() {
    if (background_) return;
    background_ = true;
    // Sampled before the hook runs, because the hook may itself pause the director and the pause
    // would then look like the player's own.
    pausedBeforeBackground_ = Director::instance().isPaused();
    if (pausedBeforeBackground_) return;
    if (auto* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void DesktopInput::enterForeground() {
    if (!background_) return;
    // Cleared before the pause check, so that the next loss of focus is noticed even when the
    // foreground hook is skipped.
    background_ = false;
    // NOTE: a game the player paused by hand waits for the player, not for the focus.
    if (pausedBeforeBackground_) return;
    if (auto* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void DesktopInput::handle(const SDL_Event& event) {
    auto& director = Director::instance();
    auto& events = director.getEventDispatcher();
    auto toDesign = [this, &director](int x, int y) {
        if (view_) return view_->windowToDesign(float(x), float(y));
        Size design = director.getVisibleSize();
        // Without a view, the frame is taken to be as large as the visible size; the call is still
        // needed to turn y from down to up.
        return GLView::frameToDesign({float(x), float(y)}, design);
    };
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            director.end();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A second press without a release between is ignored, so touches never overlap.
            if (event.button.button == SDL_BUTTON_LEFT && !touchDown_) {
                touchDown_ = true;
                // Kept because a window event carries no pointer position: a cancel on focus loss
                // reuses this point.
                lastTouch_ = toDesign(event.button.x, event.button.y);
                events.dispatchTouchBegan(lastTouch_);
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion with no button held is hovering, which a touch screen does not have.
            if (touchDown_) {
                lastTouch_ = toDesign(event.motion.x, event.motion.y);
                events.dispatchTouchMoved(lastTouch_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // After a cancel `touchDown_` is already false, so the late release of that button
            // sends no end for a touch that is over.
            if (event.button.button == SDL_BUTTON_LEFT && touchDown_) {
                touchDown_ = false;
                lastTouch_ = toDesign(event.button.x, event.button.y);
                events.dispatchTouchEnded(lastTouch_);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool pressed = event.type == SDL_KEYDOWN;
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                // Key repeats are dropped: holding the key gives one press and, on release, one
                // `false`.
                if (!event.key.repeat) events.dispatchKey(KeyCode::KEY_BACK, pressed);
            } else if (key == SDLK_F3) {
                if (!event.key.repeat) events.dispatchKey(KeyCode::KEY_F3, pressed);
            } else if (key == SDLK_p || key == SDLK_m) {
                if (!event.key.repeat)
                    events.dispatchKey(key == SDLK_p ? KeyCode::KEY_P : KeyCode::KEY_M, pressed);
            } else if (key == SDLK_F11 && pressed && !event.key.repeat && view_) {
                view_->toggleFullScreen();
            } else if (key == SDLK_F12 && pressed && !event.key.repeat) {
                screenshotAsked_ = true;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // A touch held when the screen goes away ends where it was.
                    if (touchDown_) {
                        touchDown_ = false;
                        events.dispatchTouchCancelled(lastTouch_);
                    }
                    // Comes after the cancel, so touch handlers finish before the application's
                    // hook runs.
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // SDL may also report a window shown or focused when it first opens;
                    // `enterForeground` ignores that, as no background came before.
                    enterForeground();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine::platform
