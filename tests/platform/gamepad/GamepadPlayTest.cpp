// The game played with a gamepad only: SDL's virtual game controller (no device,
// no window) walks the menus with the d-pad, drags level 2's objects with the
// left stick, drops them with A and waits for the pass; Y spends a hat, Start
// pauses, B is the back key. The game runs in this process on a fixed frame time.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "GameGlobals.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/desktop/Gamepad.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "platform/runner/HeldObject.h"

using namespace engine;
using engine::platform::Gamepad;

namespace {

constexpr double DT = 1.0 / 60;

class GamepadPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index)) << "SDL maps a virtual pad of this type";
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();

        auto& director = Director::instance();
        director.reset();
        director.setOpenGLView(nullptr);
        NotificationCenter::instance().clear();
        setStore(nullptr);
        Store().setInteger("GamePassLevelNum", 2);  // levels 1 and 2 open
        hatNum = 3;
        FileUtils::instance().setAssetRoot(CITRUS_ASSET_DIR);
        FileUtils::instance().setSearchPaths({});
        NotificationCenter::instance().onPost = [this](const std::string& n) {
            posts.push_back(n);
            if (n == "SetLevelMessage") passedAt = Director::instance().getGameTime();
        };
        pad = std::make_unique<Gamepad>(platform::GamepadHooks{runner::heldObjectToDrag});
        ASSERT_TRUE(pad->open());
        frame();
        ASSERT_EQ(pad->padCount(), 1u);
    }
    void TearDown() override {
        pad.reset();
        if (joystick) {
            SDL_JoystickClose(joystick);
            SDL_JoystickDetachVirtual(0);
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        NotificationCenter::instance().onPost = nullptr;
        auto& director = Director::instance();
        director.reset();
        director.setOpenGLView(nullptr);
        NotificationCenter::instance().clear();
        GameApplication::setStartLevel(0);
        setStore(nullptr);
    }

    /// One frame: the pad's events, the drag, then the game.
    void frame() {
        auto& director = Director::instance();
        director.beginFrame(frames++ == 0 ? 0.0 : DT);
        SDL_JoystickUpdate();
        for (SDL_Event e; SDL_PollEvent(&e);) pad->handle(e);
        pad->update(DT);
        director.finishFrame();
    }
    void frames_(double seconds) {
        for (int i = 0, n = int(std::lround(seconds / DT)); i < n; ++i) frame();
    }
    /// Presses and lets go of a button, a frame each.
    void tap(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joystick, b, 1);
        frame();
        SDL_JoystickSetVirtualButton(joystick, b, 0);
        frame();
    }
    void stick(float x, float y) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x * 32767));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, Sint16(-y * 32767));
    }
    std::string screen() const {
        Scene* s = Director::instance().getRunningScene();
        return s && !s->getChildren().empty() ? s->getChildren().front()->typeName() : "";
    }
    /// Walks the focus with the d-pad towards the node named `name`, as a player looks
    /// where the ring is and presses the way to go; true once it is in the ring.
    bool focusOn(const std::string& name) {
        for (int step = 0; step < 16; ++step) {
            Node* f = pad->focus().focused();
            if (f && f->getName() == name) return true;
            Node* target = findNamed(Director::instance().getRunningScene(), name);
            if (!f || !target) {
                tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                continue;
            }
            Vec2 d = ui::MenuFocus::middleOf(target) - ui::MenuFocus::middleOf(f);
            if (std::fabs(d.x) >= std::fabs(d.y))
                tap(d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            else
                tap(d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        }
        return false;
    }
    static Node* findNamed(Node* n, const std::string& name) {
        if (!n) return nullptr;
        if (n->getName() == name) return n;
        for (Node* c : n->getChildren())
            if (Node* f = findNamed(c, name)) return f;
        return nullptr;
    }
    /// Drags the held object with the stick until its x is `x` (within 3 pixels):
    /// full tilt when far, a gentle one when near, as a player eases in.
    void dragTo(float x) {
        for (int i = 0; i < 600; ++i) {
            std::optional<Vec2> held = runner::heldObjectToDrag();
            ASSERT_TRUE(held);
            float dx = x - held->x;
            if (std::fabs(dx) <= 3) break;
            float tilt = std::fabs(dx) > 60 ? 1.0f : 0.45f;
            stick(dx > 0 ? tilt : -tilt, 0);
            frame();
        }
        stick(0, 0);
        frame();
        EXPECT_NEAR(runner::heldObjectToDrag()->x, x, 3);
    }

    SDL_Joystick* joystick = nullptr;
    std::unique_ptr<Gamepad> pad;
    std::vector<std::string> posts;
    double passedAt = -1;
    unsigned frames = 0;
};

TEST_F(GamepadPlay, FromTheHomeScreenThroughTheMenusToAPassOfLevelTwo) {
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frame();
    ASSERT_EQ(screen(), "HomeScene");
    // The first press of the d-pad rings the button nearest the middle: play.
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_NE(pad->focus().focused(), nullptr);
    EXPECT_EQ(pad->focus().focused()->getName(), "btnPlay");
    ASSERT_NE(pad->focus().ring(), nullptr);
    EXPECT_EQ(pad->focus().ring()->getSegments().size(), 4u) << "a ring of four sides";
    tap(SDL_CONTROLLER_BUTTON_A);
    frames_(1.0);  // the cross-fade
    ASSERT_EQ(screen(), "SelectScene");
    EXPECT_EQ(pad->focus().focused(), nullptr) << "a new screen starts without a ring";
    ASSERT_TRUE(focusOn("LevelSptN_2"));
    tap(SDL_CONTROLLER_BUTTON_A);
    frames_(1.0);  // the fade
    ASSERT_EQ(screen(), "GameScene");
    EXPECT_EQ(nowPlayLevelNum, 2);

    // The crate aside, the ball onto the slope (the solution's drags, by the stick),
    // once the countdown has come in.
    frames_(1.5);
    std::optional<Vec2> start = runner::heldObjectToDrag();
    ASSERT_TRUE(start);
    dragTo(start->x + 392);
    EXPECT_TRUE(pad->dragging());
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(pad->dragging());
    frames_(0.5);
    dragTo(start->x - 138);
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(runner::heldObjectToDrag()) << "both dropped";
    for (int i = 0;
         i < 40 * 60 && posts.end() == std::find(posts.begin(), posts.end(), "SetLevelMessage");
         ++i)
        frame();
    EXPECT_NE(std::find(posts.begin(), posts.end(), "SetLevelMessage"), posts.end());
    // 19 s after the cloud, which comes 2 s after the last drop.
    double lastDrop = Director::instance().getGameTime();
    EXPECT_GT(passedAt, 21) << "passed at " << passedAt << ", now " << lastDrop;
    EXPECT_EQ(std::find(posts.begin(), posts.end(), "PlayAgain"), posts.end());
    EXPECT_EQ(hatNum, 3) << "passed without a hat";
}

TEST_F(GamepadPlay, OnAMenuAFlickOfTheStickIsOneStep) {
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frame();
    auto focused = [this] {
        Node* f = pad->focus().focused();
        return f ? f->getName() : std::string("-");
    };
    stick(0, -1);  // down: the first step, onto the button nearest the middle
    frame();
    EXPECT_EQ(focused(), "btnPlay");
    stick(1, -0.2f);  // still leant, now right: no step until it comes back
    frames_(0.2);
    EXPECT_EQ(focused(), "btnPlay");
    stick(0, 0);
    frame();
    stick(1, 0.3f);  // a flick right (and a little up): the loudspeaker
    frames_(0.2);
    EXPECT_EQ(focused(), "btnSound");
    stick(0.3f, 0);  // back under the re-arm line, not in the dead zone
    frame();
    stick(-0.9f, 0);
    frame();
    EXPECT_EQ(focused(), "btnPlay");
    stick(0, 0);
    frame();
}

TEST_F(GamepadPlay, StartPausesYSpendsAHatAndBIsTheBackKey) {
    GameApplication::setStartLevel(2);
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frames_(1.5);
    ASSERT_EQ(screen(), "GameScene");
    ASSERT_TRUE(runner::heldObjectToDrag());

    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Director::instance().isPaused());
    EXPECT_FALSE(runner::heldObjectToDrag()) << "a paused level takes no finger";
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Director::instance().isPaused());

    tap(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(hatNum, 2);
    frames_(0.2);
    EXPECT_FALSE(runner::heldObjectToDrag()) << "the hat ends the dropping";

    // Back to the home screen, where B (the back key) ends the game.
    Director::instance().reset();
    GameApplication::setStartLevel(0);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frame();
    ASSERT_EQ(screen(), "HomeScene");
    EXPECT_FALSE(Director::instance().hasEnded());
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(Director::instance().hasEnded());
}

TEST_F(GamepadPlay, TheDpadDragsAtItsOwnSpeedAndTheHatIsOffOnceTheObjectIsTaken) {
    GameApplication::setStartLevel(2);
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frames_(1.5);
    ASSERT_TRUE(runner::heldObjectToDrag());
    Vec2 before = *runner::heldObjectToDrag();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    frames_(0.5);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    frame();
    Vec2 after = *runner::heldObjectToDrag();
    EXPECT_NEAR(before.x - after.x, Gamepad::DPAD_SPEED * 0.5, 12);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_TRUE(pad->dragging());
    EXPECT_EQ(pad->focus().focused(), nullptr) << "no ring while an object is dragged";
    // As with a finger: once the object is taken, the hat button is off.
    tap(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(hatNum, 3);
    ASSERT_TRUE(runner::heldObjectToDrag()) << "Y lifted the finger without a drop";
    EXPECT_FLOAT_EQ(runner::heldObjectToDrag()->x, after.x);
}

TEST(GamepadStick, TheDragSpeedGrowsWithTheTiltPastTheDeadZone) {
    EXPECT_EQ(Gamepad::stickSpeed(0), 0);
    EXPECT_EQ(Gamepad::stickSpeed(Gamepad::DEAD_ZONE), 0) << "a resting stick drifts nowhere";
    EXPECT_FLOAT_EQ(Gamepad::stickSpeed(1), Gamepad::STICK_SPEED);
    EXPECT_FLOAT_EQ(Gamepad::stickSpeed(-1), Gamepad::STICK_SPEED);
    float half = Gamepad::stickSpeed(0.6f);
    EXPECT_NEAR(half, Gamepad::STICK_SPEED * 0.25f, 1) << "half-way past the dead zone: a quarter";
    float last = 0;
    for (float t = 0.2f; t <= 1.0f; t += 0.05f) {
        EXPECT_GE(Gamepad::stickSpeed(t), last);
        last = Gamepad::stickSpeed(t);
    }
}

}  // namespace
