// Game controllers as the finger, the keys and the menu focus.
#include "engine/platform/desktop/Gamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace engine::platform {
namespace {

// A node counts as shown when neither it nor an ancestor is hidden, so the walk climbs to the
// root. A null node gives true; callers check for null first.
bool shown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// SDL's range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back to -1.
float axis(Sint16 value) {
    return std::clamp(float(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

Gamepad::~Gamepad() {
    // The pads are closed before the subsystem that owns them is shut down.
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    focus_.clear();
    if (opened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepad::open() {
    // SDL counts the starts of a subsystem, and the destructor undoes one, so a second call must
    // not start it again.
    if (opened_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logWarning("gamepad", "no game controller support: %s", SDL_GetError());
        return false;
    }
    opened_ = true;
    // `i` is a device index, valid for opening only. Joysticks without a controller mapping are
    // skipped, as is a pad that fails to open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_.push_back(pad);
    return true;
}

float Gamepad::stickSpeed(float tilt) {
    // Tilt is rescaled so that speed rises from 0 at the edge of the dead zone: 0.6 gives (0.6 -
    // 0.2) / 0.8 = 0.5, then 900 * 0.25 = 225 pixels a second. A stick pushed into a corner can
    // exceed 1, which the clamp cuts off.
    float t = std::clamp((std::fabs(tilt) - DEAD_ZONE) / (1 - DEAD_ZONE), 0.0f, 1.0f);
    return STICK_SPEED * t * t;
}

void Gamepad::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is a device index; in the removal event below it is an instance id,
            // hence the different lookup. Opening a pad already open returns the same pointer with
            // one more reference.
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            // The pads present at open() come again as events: each is opened once.
            if (pad && std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) {
                pads_.push_back(pad);
                logInfo("gamepad", "%s", SDL_GameControllerName(pad));
            } else if (pad) {
                SDL_GameControllerClose(pad);  // the extra reference just taken
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // Erasing invalidates `it`, so the loop is left at once.
            for (auto it = pads_.begin(); it != pads_.end(); ++it) {
                SDL_Joystick* stick = SDL_GameControllerGetJoystick(*it);
                if (stick && SDL_JoystickInstanceID(stick) == event.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    pads_.erase(it);
                    break;
                }
            }
            // A pad pulled out mid-drag leaves the object held where it was.
            if (pads_.empty()) {
                cancelDrag();
                stickX_ = stickY_ = 0;
                up_ = down_ = left_ = right_ = false;
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Each event carries one axis; the other keeps its last value until its own event
            // comes.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = axis(event.caxis.value);
            // The pad's y grows downwards; the design's upwards.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -axis(event.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            press(event.cbutton.button);
            break;
        case SDL_CONTROLLERBUTTONUP:
            release(event.cbutton.button);
            break;
        default:
            break;
    }
}

void Gamepad::press(int button) {
    auto& events = Director::instance().getEventDispatcher();
    // Asked afresh at each press, since the same buttons drag or drop an object when there is one
    // and drive the menu focus otherwise. An unset hook counts as no object.
    std::optional<Vec2> held = hooks_.heldObject ? hooks_.heldObject() : std::nullopt;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: {
            bool& state = button == SDL_CONTROLLER_BUTTON_DPAD_UP     ? up_
                          : button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? down_
                          : button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? left_
                                                                      : right_;
            // Set on menus too: if an object appears while the direction is still down, update()
            // drags it without a new press.
            state = true;
            if (held) break;  // it drags, in update()
            using D = ui::MenuFocus::Direction;
            focus_.walk(button == SDL_CONTROLLER_BUTTON_DPAD_UP     ? D::Up
                        : button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? D::Down
                        : button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? D::Left
                                                                    : D::Right);
            break;
        }
        case SDL_CONTROLLER_BUTTON_A:
            if (held)
                drop(held);
            else
                focus_.press();
            break;
        case SDL_CONTROLLER_BUTTON_B:
            events.dispatchKey(KeyCode::KEY_BACK, true);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            events.dispatchKey(KeyCode::KEY_P, true);
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            tapButtonNamed(hooks_.hatButton);
            break;
        default:
            break;
    }
}

void Gamepad::release(int button) {
    auto& events = Director::instance().getEventDispatcher();
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            up_ = false;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            down_ = false;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            left_ = false;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            right_ = false;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            events.dispatchKey(KeyCode::KEY_BACK, false);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            events.dispatchKey(KeyCode::KEY_P, false);
            break;
        // A and Y do all their work on the press, so their release needs nothing.
        default:
            break;
    }
}

// `held` must have a value unless a drag is under way, because it is read when no touch is down;
// press() checks this.
void Gamepad::drop(std::optional<Vec2> held) {
    auto& events = Director::instance().getEventDispatcher();
    if (!touchDown_) {
        // Not moved yet: a tap, so it drops where it waits.
        if (events.isTouchDown()) return;  // the mouse has the touch
        finger_ = *held;
        events.dispatchTouchBegan(finger_);
    }
    // Cleared before the dispatch, so that cancelDrag() called from a touch handler finds nothing
    // left to cancel.
    touchDown_ = false;
    events.dispatchTouchEnded(finger_);
}

void Gamepad::cancelDrag() {
    if (!touchDown_) return;
    touchDown_ = false;
    Director::instance().getEventDispatcher().dispatchTouchCancelled(finger_);
}

void Gamepad::tapButtonNamed(const std::string& name) {
    ui::Button* button = ui::findButton(Director::instance().getRunningScene(), name);
    // This comes before cancelDrag(), so pressing Y with no usable button leaves a drag
    // undisturbed.
    if (!button || !shown(button) || !button->isTouchEnabled()) return;
    // The finger that drags is lifted off the object first, without dropping it.
    cancelDrag();
    Vec2 at = ui::MenuFocus::middleOf(button);
    auto& events = Director::instance().getEventDispatcher();
    events.dispatchTouchBegan(at);
    events.dispatchTouchEnded(at);
}

void Gamepad::walkByStick() {
    // A flick of the stick is one step of the d-pad: it must come back towards the
    // middle before it steps again.
    float tilt = std::sqrt(stickX_ * stickX_ + stickY_ * stickY_);
    // Two thresholds keep a trembling stick from repeating: after a step at 0.6, falling to 0.5
    // and rising to 0.7 does nothing, while falling to 0.3 first allows another step.
    if (tilt < STICK_REARM) stickArmed_ = true;
    if (!stickArmed_ || tilt < STICK_STEP) return;
    stickArmed_ = false;
    using D = ui::MenuFocus::Direction;
    // The longer axis decides, and a tie goes sideways: (-0.5, 0.7) walks up, (0.6, -0.6) walks
    // right.
    if (std::fabs(stickX_) >= std::fabs(stickY_))
        focus_.walk(stickX_ > 0 ? D::Right : D::Left);
    else
        focus_.walk(stickY_ > 0 ? D::Up : D::Down);
}

void Gamepad::update(double dt) {
    std::optional<Vec2> held = hooks_.heldObject ? hooks_.heldObject() : std::nullopt;
    if (!held) {
        // The object went (dropped, the screen changed): the finger is lifted.
        cancelDrag();
        walkByStick();
        focus_.update();
        return;
    }
    // While there is an object to drag, the pad moves it and no button keeps the focus.
    focus_.clear();
    Vec2 move;
    float tilt = std::sqrt(stickX_ * stickX_ + stickY_ * stickY_);
    // A speed above 0 means the tilt is beyond the dead zone, so the division never meets zero.
    // Dividing leaves the direction alone: (0.6, 0.8) has tilt 1 and moves at (540, 720).
    if (float speed = stickSpeed(tilt); speed > 0) move = Vec2{stickX_, stickY_} / tilt * speed;
    Vec2 pad{float(right_) - float(left_), float(up_) - float(down_)};
    // The d-pad overrides the stick. Opposite directions cancel out, and normalizing keeps a
    // diagonal at 360 in all, about 255 along each axis.
    if (pad.x != 0 || pad.y != 0) move = pad.normalized() * DPAD_SPEED;
    // With no movement a touch already down stays down, so the player can pause mid-drag, and a
    // new one does not begin.
    if (move.x == 0 && move.y == 0) return;
    auto& events = Director::instance().getEventDispatcher();
    if (!touchDown_) {
        if (events.isTouchDown()) return;  // the mouse has the touch
        // The finger goes down on the object, where no button is.
        finger_ = *held;
        events.dispatchTouchBegan(finger_);
        // The drag counts as begun only if the dispatcher now reports a touch; otherwise the next
        // frame with movement tries again.
        touchDown_ = events.isTouchDown();
        if (!touchDown_) return;
    }
    // Scaling by `dt` makes the distance independent of the frame rate: the d-pad's 360 a second
    // is 6 pixels in a sixtieth of a second.
    finger_ += move * float(dt);
    events.dispatchTouchMoved(finger_);
}

}  // namespace engine::platform
