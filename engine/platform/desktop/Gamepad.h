// SDL game controllers (a Steam Deck's controls, any pad SDL knows) as the
// player's finger and keys. On a screen with an object to drag, the left stick
// and the d-pad move it as a finger drags it (a touch held down, moved a little
// each frame), and A lifts the finger: the object drops where it is. Elsewhere
// the d-pad (or a flick of the stick) walks the screen's buttons (MenuFocus) and
// A presses the one in the ring. B is the back key, Start the pause key, Y presses the hat button.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/ui/MenuFocus.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine::platform {

/// What the pad needs to know of the game, from the platform that knows it.
struct GamepadHooks {
    /// Where the object to drag is, while the screen has one that takes a finger (a
    /// level before the storm); nothing on menus.
    std::function<std::optional<Vec2>()> heldObject;
    /// The name of the button Y presses (the hat button, as the interface file names it).
    std::string hatButton = "btnHate";
};

class Gamepad {
public:
    /// Design pixels a second at full tilt of the stick (a quick finger's drag), and
    /// along the d-pad.
    static constexpr float STICK_SPEED = 900, DPAD_SPEED = 360;
    /// The part of the stick's travel around the middle that counts as no tilt.
    static constexpr float DEAD_ZONE = 0.2f;
    /// On a menu, the stick leant this far is one step; it steps again once back
    /// under STICK_REARM.
    static constexpr float STICK_STEP = 0.6f, STICK_REARM = 0.4f;

    explicit Gamepad(GamepadHooks hooks) : hooks_(std::move(hooks)) {}
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    /// Starts SDL's game controller support and opens every pad there is; false (one
    /// log line) when SDL cannot. Pads plugged in later open when their event comes.
    bool open();
    /// Handles one event (controller events; the rest are ignored).
    void handle(const SDL_Event& event);
    /// Drags the held object by `dt` seconds of the stick's or d-pad's tilt and keeps
    /// the focus ring up to date; call once a frame.
    void update(double dt);

    /// The pads open now.
    size_t padCount() const { return pads_.size(); }
    /// True while the pad holds the touch down (dragging).
    bool dragging() const { return touchDown_; }
    const ui::MenuFocus& focus() const { return focus_; }

    /// The drag speed for a stick at `tilt` (0 to 1 of its travel): none inside the dead
    /// zone, then growing with the square of the tilt beyond it, for fine placing.
    static float stickSpeed(float tilt);

private:
    void press(int button);
    void release(int button);
    void drop(std::optional<Vec2> held);
    void tapButtonNamed(const std::string& name);
    void cancelDrag();
    void walkByStick();

    GamepadHooks hooks_;
    std::vector<_SDL_GameController*> pads_;
    bool opened_ = false;
    float stickX_ = 0, stickY_ = 0;  // -1 to 1, y up
    bool up_ = false, down_ = false, left_ = false, right_ = false;
    bool touchDown_ = false, stickArmed_ = true;
    Vec2 finger_;
    ui::MenuFocus focus_;
};

}  // namespace engine::platform
