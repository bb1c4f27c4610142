// The windowed loop: opens the window (as the player left it, unless the
// command line says otherwise) before the game launches, installs the GL
// renderer and SDL sound, then runs frames on the measured clock until the game
// ends, the window closes or --seconds is reached; takes the --screenshot and
// the player's F12 screenshots, and remembers the window at the end.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/platform/desktop/Gamepad.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/text/FontCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "platform/runner/DesktopLoop.h"
#include "platform/runner/HeldObject.h"
#include "platform/runner/PicturesFolder.h"
#include "platform/runner/Runner.h"
#include "platform/runner/ScreenshotNote.h"
#include "platform/runner/WindowSettings.h"

namespace runner {
namespace {

// A frame longer than this (a stall, a debugger stop) advances the game by this only.
constexpr double MAX_FRAME_TIME = 0.1;

double seconds(Uint64 ticks) {
    return double(ticks) / double(SDL_GetPerformanceFrequency());
}

// Everything that holds GL names goes before the context does.
void releaseGpuResources() {
    auto& director = engine::Director::instance();
    director.reset();
    engine::SpriteFrameCache::instance().clear();
    engine::TextureCache::instance().clear();
}

// The game's icon: installed beside the assets' share folder, or in the source tree.
std::string findIcon() {
    namespace fs = std::filesystem;
    const char* file = "hicolor/128x128/apps/com.citrusstorm.CitrusStorm.png";
    std::error_code ec;
    fs::path assets = fs::canonical(engine::FileUtils::instance().getAssetRoot(), ec);
    if (ec) return "";
    for (fs::path icons :
         {assets.parent_path() / "icons", assets.parent_path().parent_path() / "icons",
          assets.parent_path() / "platform/linux/icons"})
        if (fs::is_regular_file(icons / file, ec)) return (icons / file).string();
    return "";
}

// F12: the picture as the window shows it, into the user's pictures folder; the log
// and the screen say where.
void saveScreenshot(engine::render::GlRenderer& renderer, ScreenshotNote& note) {
    std::string folder = PicturesFolder::forUser();
    if (folder.empty()) {
        engine::logError("screenshot", "no home folder to save the screenshot in");
        return;
    }
    std::string path = PicturesFolder::freeName(folder, std::time(nullptr));
    if (!renderer.saveCapture(path)) return;
    engine::logInfo("screenshot", "saved %s", path.c_str());
    const char* home = std::getenv("HOME");
    note.show(path, home ? home : "");
}

}  // namespace

int runDesktop(Runner& runner, engine::Application& app) {
    auto& director = engine::Director::instance();
    const Options& options = runner.options();

    // Before anything loads: the renderer uploads from the decoded pixels.
    engine::TextureCache::instance().setKeepPixels(true);
    // Decoded on workers while the window and the GL driver come up.
    app.prefetchFirstScreen();
    // The frame buffer is chosen when the window opens, so ask the game first.
    app.initGLContextAttrs();
    if (!engine::platform::DesktopGLView::hasDisplay()) {
        fprintf(stderr, "citrus-storm: cannot open a window (no display); use --headless\n");
        engine::Texture::dropPrefetched();
        return 2;
    }
    const WindowSettings start = WindowSettings::forStart(options, WindowSettings::load());
    engine::platform::WindowOptions windowOptions;
    windowOptions.attrs = engine::Application::getGLContextAttrs();
    windowOptions.width = start.width;
    windowOptions.height = start.height;
    windowOptions.fullScreen = start.fullScreen;
    engine::RefPtr<engine::platform::DesktopGLView> view =
        engine::platform::DesktopGLView::create(windowOptions);
    if (!view) {
        // The reason is the line above.
        fprintf(stderr, "citrus-storm: cannot open a window; --headless needs none\n");
        engine::Texture::dropPrefetched();
        return 1;
    }
    if (std::string icon = findIcon(); !icon.empty())
        view->setIcon(icon);
    else
        engine::logDebug("window", "the game's icon is not installed; the window has none");
    director.setOpenGLView(view.get());
    engine::logDebug("window", "opened %dx%d, %s", start.width, start.height,
                     view->isFullScreen() ? "full screen" : "windowed");

    int code = 0;
    {
        engine::render::GlRenderer renderer;
        engine::Size frame = view->getFrameSize();
        renderer.setViewportSize(int(frame.width), int(frame.height));
        director.setRenderer(&renderer);
        bool audioOpened = false;

        engine::platform::DesktopInput input(view.get());
        engine::platform::Gamepad pad({heldObjectToDrag, "btnHate"});
        pad.open();
        ScreenshotNote note;
        bool screenshotPending = !options.screenshot.empty();
        bool launched = runner.launch(app);
        if (launched) {
            Uint64 last = SDL_GetPerformanceCounter();
            for (unsigned n = 0;; ++n) {
                Uint64 start = SDL_GetPerformanceCounter();
                double dt = n == 0 ? 0.0 : std::min(seconds(start - last), MAX_FRAME_TIME);
                last = start;

                runner.startFrame();
                director.beginFrame(dt);
                double now = director.getGameTime();
                runner.deliverInput(now);
                for (SDL_Event event; SDL_PollEvent(&event);) {
                    input.handle(event);
                    pad.handle(event);
                }
                pad.update(dt);
                note.update();

                frame = view->getFrameSize();
                renderer.setViewportSize(int(frame.width), int(frame.height));
                bool shot = screenshotPending && now >= *options.screenshotAt - 1e-9;
                // F12 waits for a frame without a --screenshot.
                bool playerShot = !shot && input.takeScreenshotRequest();
                // With --window the picture is what the window shows, at its size.
                if ((shot && options.window) || playerShot)
                    renderer.requestCapture(int(frame.width), int(frame.height));
                else if (shot)
                    renderer.requestCapture();
                director.finishFrame();
                if (shot && renderer.hasCapture()) {
                    screenshotPending = false;
                    if (!renderer.saveCapture(options.screenshot)) code = 1;
                }
                if (playerShot && renderer.hasCapture()) saveScreenshot(renderer, note);
                {
                    Uint64 shown = SDL_GetPerformanceCounter();
                    view->swapBuffers();
                    runner.framePresented(seconds(SDL_GetPerformanceCounter() - shown) * 1e6);
                }
                // What the first screen did not ask for is not kept.
                if (n == 0) engine::Texture::dropPrefetched();
                if (!audioOpened) {
                    // NOTE: the sound device opens once the first picture is up: opening
                    // it can take a tenth of a second, and the music asked for in the
                    // meantime starts then (effects asked for before are not heard).
                    audioOpened = true;
                    if (auto audio = engine::audio::SdlAudioEngine::create())
                        engine::AudioEngine::install(std::move(audio), true);
                }

                if (runner.shouldStop(now) || input.quitRequested()) break;
                // Vsync may be missing (Xvfb) or off: keep to the frame interval.
                double spent = seconds(SDL_GetPerformanceCounter() - start);
                double wait = director.getAnimationInterval() - spent;
                if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
            }
        }
        if (screenshotPending && launched) {
            engine::logError("screenshot", "the run ended before game time %.3f; %s not written",
                             *options.screenshotAt, options.screenshot.c_str());
            code = 1;  // as for any screenshot that could not be written
        }
        int finished = runner.finish();
        if (!launched || finished != 0) code = 1;
        // After the trace has ended: the window's size and mode are not the game's events.
        engine::Size windowed = view->getWindowedSize();
        WindowSettings{int(windowed.width), int(windowed.height), view->isFullScreen()}.save();

        engine::AudioEngine::install(nullptr);
        releaseGpuResources();
        engine::FontCache::instance().clear();
        director.setRenderer(nullptr);
    }
    director.setOpenGLView(nullptr);
    view->close();
    return code;
}

}  // namespace runner
