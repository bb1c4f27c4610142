// Window events into the engine: the left button as the single touch in design
// pixels, Escape as the back key, P and M as keys, closing the window, and the
// background and foreground hooks on focus changes. No window is needed: events
// are made here.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "support/HeadlessScene.h"

using namespace engine;
using platform::DesktopGLView;
using platform::DesktopInput;

namespace {

// Stands in for the game and notes each hook in call order. The tests never pass it to the input:
// building one on the stack is enough for the hooks to reach it.
struct RecordingApp : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// Coordinates are window pixels as SDL reports them, with y growing downwards. The empty
// initialiser leaves all other fields zero.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The motion's button mask stays zero, so a drag in these tests is known only from the button
// press handled before it.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL sets the repeat flag on the extra key-downs it sends while a key is held, so a test can tell
// those from a fresh press.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Puts touch and key listeners on the scene that write what reaches them as text. A test feeds raw
// SDL events to the input and compares the text, so the whole way through the dispatcher is
// covered. The base set-up runs first because the listeners are attached to its scene.
class DesktopInputTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            log.push_back("began " + point(t->getLocation()));
            // Taking the touch here is what lets its later moves and its end come to this listener
            // too.
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) {
            log.push_back("moved " + point(t->getLocation()));
        };
        touches->onTouchEnded = [this](Touch* t, Event*) {
            log.push_back("ended " + point(t->getLocation()));
        };
        touches->onTouchCancelled = [this](Touch*, Event*) { log.push_back("cancelled"); };
        auto& events = Director::instance().getEventDispatcher();
        events.addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, Event*) {
            log.push_back("pressed " + std::to_string(int(k)));
        };
        keys->onKeyReleased = [this](KeyCode k, Event*) {
            log.push_back("released " + std::to_string(int(k)));
        };
        events.addEventListenerWithSceneGraphPriority(keys, scene);
    }
    // Rounds to the nearest pixel, so float noise from the conversion can't change the text:
    // 599.9999 gives 600, where a plain cast would give 599.
    static std::string point(Vec2 p) {
        return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
    }

    DesktopInput input{nullptr};  // window = design size
    // Touches and keys share one list, so a comparison checks their order and that nothing else
    // arrived.
    std::vector<std::string> log;
};

// With the design area 640 high, window y 40 becomes 640 - 40 = 600. The end carries the position
// of the button's release (120,580), not that of the last motion (110,590), and the second press
// in between leaves no trace.
TEST_F(DesktopInputTest, TheLeftButtonIsTheTouchWithYUp) {
    input.handle(mouseMotion(5, 5));  // no button: no touch
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 40));
    EXPECT_TRUE(input.touchDown());
    input.handle(mouseMotion(110, 50));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 60));  // no second touch
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 60));
    input.handle(mouseMotion(130, 70));
    EXPECT_FALSE(input.touchDown());
    EXPECT_EQ(log, (std::vector<std::string>{"began 100,600", "moved 110,590", "ended 120,580"}));
}

// A right press starts no touch, so the motion after it is silent, and a left release with no
// press before it must not report an end.
TEST_F(DesktopInputTest, OtherButtonsAreNoTouch) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 40));
    input.handle(mouseMotion(110, 50));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 110, 50));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 50));  // up without down
    EXPECT_TRUE(log.empty());
}

// The key code is compared as the bare number 6, so renumbering the enum breaks this test. The A
// key has no entry in the log because it isn't passed on.
TEST_F(DesktopInputTest, EscapeIsTheBackKeyPressedAndReleased) {
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // auto-repeat is not a new press
    input.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    input.handle(key(SDL_KEYDOWN, SDLK_a));
    EXPECT_EQ(log, (std::vector<std::string>{"pressed 6", "released 6"}));
}

TEST_F(DesktopInputTest, ClosingTheWindowEndsTheGame) {
    // The Director is shared by the whole process, so this makes sure the end seen below comes
    // from the quit event and not from an earlier test.
    EXPECT_FALSE(Director::instance().hasEnded());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.handle(quit);
    EXPECT_TRUE(input.quitRequested());
    EXPECT_TRUE(Director::instance().hasEnded());
}

// Losing focus and being minimized both mean background, and whichever comes first calls the hook;
// the second changes nothing. The same holds for restored and focus gained on the way back. The
// last event shows that minimizing alone is enough.
TEST_F(DesktopInputTest, LosingAndRegainingTheScreenCallTheHooksOnceEach) {
    RecordingApp app;
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // already in front: nothing
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(input.inBackground());
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(input.inBackground());
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground", "background"}));
}

// The cancel finishes the touch, so the release that arrives afterwards must not add an end to it.
TEST_F(DesktopInputTest, ATouchHeldWhenTheScreenGoesAwayIsCancelled) {
    RecordingApp app;
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"began 10,630", "cancelled"}));
}

// The M release is passed on though no press came before it: unlike the mouse button, a key-up
// needs no matching key-down.
TEST_F(DesktopInputTest, PAndMReachTheGameAsKeys) {
    input.handle(key(SDL_KEYDOWN, SDLK_p));
    input.handle(key(SDL_KEYDOWN, SDLK_p, true));
    input.handle(key(SDL_KEYUP, SDLK_p));
    input.handle(key(SDL_KEYUP, SDLK_m));
    const std::string p = std::to_string(int(KeyCode::KEY_P));
    const std::string m = std::to_string(int(KeyCode::KEY_M));
    EXPECT_EQ(log, (std::vector<std::string>{"pressed " + p, "released " + p, "released " + m}));
}

// The request waits until it is asked for, even past the key's release, and asking clears it.
TEST_F(DesktopInputTest, F12AsksForOneScreenshotAPress) {
    EXPECT_FALSE(input.takeScreenshotRequest());
    input.handle(key(SDL_KEYDOWN, SDLK_F12));
    input.handle(key(SDL_KEYDOWN, SDLK_F12, true));  // held down: still one
    input.handle(key(SDL_KEYUP, SDLK_F12));
    EXPECT_TRUE(input.takeScreenshotRequest());
    EXPECT_FALSE(input.takeScreenshotRequest()) << "taken once";
    EXPECT_TRUE(log.empty()) << "not a key of the game's";
}

// While the Director is already paused, neither going away nor coming back calls a hook or resumes
// it. The recording app's hooks don't touch the Director, so the pause checked is the one made
// here. After the resume, the same two events call both hooks again, so the skipping doesn't
// stick.
TEST_F(DesktopInputTest, AGamePausedByHandStaysPausedWhenTheScreenComesBack) {
    RecordingApp app;
    Director::instance().pause();  // the player pressed P
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(app.calls.empty()) << "neither hook: the player resumes it";
    EXPECT_TRUE(Director::instance().isPaused());
    Director::instance().resume();
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST(DesktopWindow, OpensWithTheRequestedSizeAndAGlEsContext) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no DISPLAY: the window tests need an X server (scripts/test starts Xvfb)";
    platform::WindowOptions options;
    options.hidden = true;
    RefPtr<DesktopGLView> view = DesktopGLView::create(options);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isOpenGLReady());
    // Only the hidden flag was set, so this size is the options' default.
    EXPECT_EQ(view->getFrameSize(), Size(1136, 640));
    EXPECT_EQ(view->getWindowSize(), Size(1136, 640));
    EXPECT_EQ(view->getViewName(), "Citrus Storm");
    EXPECT_TRUE(SDL_GL_GetCurrentContext() != nullptr);
    int profile = 0, major = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    EXPECT_EQ(profile, int(SDL_GL_CONTEXT_PROFILE_ES));
    EXPECT_EQ(major, 2);
    int stencil = 0;
    // SDL reads the stencil size from the current context, so this has to come before the view is
    // closed.
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    EXPECT_EQ(stencil, 8);
    view->close();
    EXPECT_FALSE(view->isOpenGLReady());
    EXPECT_TRUE(SDL_GL_GetCurrentContext() == nullptr);
    // No main loop runs here to empty the pool, so it is drained by hand.
    AutoreleasePool::instance().drain();
}

TEST(DesktopWindow, TheMouseLandsWhereThePictureShowsTheDesignArea) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no DISPLAY: the window tests need an X server (scripts/test starts Xvfb)";
    platform::WindowOptions options;
    options.hidden = true;
    options.resizable = false;
    // The scale is the smaller of 900/1136 = 0.792 and 700/640 = 1.094. The picture is then 640 *
    // 0.792 = 507 rows high, which leaves bars of about 96 rows above and below.
    options.width = 900, options.height = 700;  // the design area is rows 97 to 603
    RefPtr<DesktopGLView> view = DesktopGLView::create(options);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->getWindowSize(), Size(900, 700));
    auto& director = Director::instance();
    director.setDesignResolutionSize({1136, 640}, ResolutionPolicy::SHOW_ALL);
    struct Case {
        Vec2 window, design;
    };
    // In order: the window's centre, the picture's bottom left and top right corners, and a point
    // in the upper bar. For the last, x scales as usual (300 / 0.792 = 378.7) while y is held at
    // the design area's top edge, 640, instead of running past it.
    for (Case c : {Case{{450, 350}, {568, 320.6f}}, Case{{0, 604}, {0, 0}},
                   Case{{900, 97}, {1136, 640}}, Case{{300, 20}, {378.7f, 640}}}) {
        Vec2 got = view->windowToDesign(c.window.x, c.window.y);
        // One window pixel is 1136/900 = 1.26 design pixels, so a tolerance of 0.5 still catches a
        // shift by a single row or column.
        EXPECT_NEAR(got.x, c.design.x, 0.5) << c.window.x << "," << c.window.y;
        EXPECT_NEAR(got.y, c.design.y, 0.5) << c.window.x << "," << c.window.y;
    }
    // Puts the shared Director back to its default policy, so later tests don't inherit the bars.
    director.setDesignResolutionSize({1136, 640});
    view->close();
    AutoreleasePool::instance().drain();
}

TEST(DesktopWindow, FullScreenAndBackLandOnTheRightSizeEveryTime) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no DISPLAY: the window tests need an X server (scripts/test starts Xvfb)";
    platform::WindowOptions options;
    options.width = 800, options.height = 450;
    RefPtr<DesktopGLView> view = DesktopGLView::create(options);
    ASSERT_TRUE(view);
    SDL_DisplayMode desktop{};
    // The full screen size is compared with display 0's desktop mode, so without that mode the
    // test can't go on.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    const Size screen(float(desktop.w), float(desktop.h)), window(800, 450);
    // Pumping lets SDL take in the window system's answer to the toggle; flushing then drops the
    // queued events, so none carry over into the next toggle or test.
    auto settle = [] {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    };
    // Twice over: the second round trip starts from a window that was once full screen.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        view->toggleFullScreen();
        settle();
        EXPECT_TRUE(view->isFullScreen());
        EXPECT_EQ(view->getFrameSize(), screen);
        // The windowed size must survive while the frame has the screen's size, since it is what
        // the way back is checked against.
        EXPECT_EQ(view->getWindowedSize(), window);
        view->toggleFullScreen();
        settle();
        EXPECT_FALSE(view->isFullScreen());
        EXPECT_EQ(view->getFrameSize(), window);
        EXPECT_EQ(view->getWindowedSize(), window);
    }
    view->close();
    AutoreleasePool::instance().drain();
}

}  // namespace
