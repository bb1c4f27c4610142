// The game in a browser page. The records live in IndexedDB (IDBFS at /records, read
// before the first frame and written back after each record), the frames run on the
// browser's animation frames (no blocking loop: no ASYNCIFY), and the sound device opens
// inside the first tap or key press, as browsers allow. The page's arguments (see
// shell.html) are the desktop program's options.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "GameApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/TextureCache.h"
#include "engine/store/Store.h"
#include "platform/runner/Options.h"
#include "platform/runner/Runner.h"

namespace {

// A frame longer than this (a tab in the background, a stall) advances the game by this only.
constexpr double MAX_FRAME_TIME = 0.1;
constexpr const char* RECORDS_DIR = "/records";

struct Page {
    explicit Page(const runner::Options& options) : run(options) {}
    runner::Runner run;
    std::unique_ptr<GameApplication> app;
    engine::RefPtr<engine::platform::DesktopGLView> view;
    std::unique_ptr<engine::render::GlRenderer> renderer;
    std::unique_ptr<engine::platform::DesktopInput> input;
    double last = 0;
    bool first = true;
};

// The records folder is filled from IndexedDB before the game starts (then
// citrus_start runs), and written back after each record; a write asked for during one
// is done after it. Module.citrusRecordsSaved counts the writes that reached IndexedDB,
// Module.citrusRecordsPending() tells whether one is still to come.
EM_JS(void, mountRecords, (const char* path), {
    var dir = UTF8ToString(path);
    var busy = false;
    var again = false;
    Module.citrusRecordsSaved = 0;
    Module.citrusRecordsPending = function() {
        return busy || again;
    };
    Module.citrusSyncRecords = function() {
        if (busy) {
            again = true;
            return;
        }
        busy = true;
        FS.syncfs(
            false, function(err) {
                busy = false;
                if (err)
                    console.warn('citrus-storm: cannot save the records: ' + err);
                else
                    Module.citrusRecordsSaved++;
                if (again) {
                    again = false;
                    Module.citrusSyncRecords();
                }
            });
    };
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(
        true, function(err) {
            if (err) console.warn('citrus-storm: cannot read the records: ' + err);
            Module._citrus_start();
        });
});

EM_JS(void, notifyPage, (const char* what, int code), {
    var f = Module[UTF8ToString(what)];
    if (f) f(code);
});

runner::Options pageOptions;
Page* page = nullptr;

void stop(int code) {
    emscripten_cancel_main_loop();
    page->run.finish();
    engine::AudioEngine::install(nullptr);
    engine::Director::instance().setRenderer(nullptr);
    notifyPage("citrusEnded", code);
}

void frame() {
    auto& director = engine::Director::instance();
    const double t = emscripten_get_now() / 1000.0;
    const double dt = page->first ? 0.0 : std::min(t - page->last, MAX_FRAME_TIME);
    page->first = false;
    page->last = t;

    page->run.startFrame();
    director.beginFrame(dt);
    const double now = director.getGameTime();
    page->run.deliverInput(now);
    page->input->pollEvents();
    const engine::Size size = page->view->getFrameSize();
    page->renderer->setViewportSize(int(size.width), int(size.height));
    director.finishFrame();
    page->view->swapBuffers();
    if (page->run.shouldStop(now) || page->input->quitRequested()) stop(0);
}

}  // namespace

// Called by the page once the records are read from IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void citrus_start() {
    page = new Page(pageOptions);
    if (int code = page->run.setUp()) {
        notifyPage("citrusEnded", code);
        return;
    }
    // Each record written goes to IndexedDB at once: a reload after a pass keeps it.
    engine::setStoreWriteObserver(
        [](const std::string&, int) { notifyPage("citrusSyncRecords", 0); });
    if (pageOptions.level) GameApplication::setStartLevel(*pageOptions.level);
    page->app = std::make_unique<GameApplication>();

    engine::TextureCache::instance().setKeepPixels(true);
    page->app->initGLContextAttrs();
    engine::platform::WindowOptions windowOptions;
    windowOptions.attrs = engine::Application::getGLContextAttrs();
    page->view = engine::platform::DesktopGLView::create(windowOptions);
    if (!page->view) {
        notifyPage("citrusEnded", 2);
        return;
    }
    auto& director = engine::Director::instance();
    director.setOpenGLView(page->view.get());
    page->renderer = std::make_unique<engine::render::GlRenderer>();
    director.setRenderer(page->renderer.get());
    page->input = std::make_unique<engine::platform::DesktopInput>(page->view.get());
    if (!page->run.launch(*page->app)) {
        page->run.finish();
        notifyPage("citrusEnded", 1);
        return;
    }
    notifyPage("citrusStarted", 0);
    // 0 frames a second: the browser's animation frame paces the loop.
    emscripten_set_main_loop(frame, 0, 0);
}

// Called by the page inside the first tap or key press: browsers let sound start only
// from a gesture. The music asked for before starts then.
// Returns 1 once it is done with (whether a device opened or not), 0 before the game starts.
extern "C" EMSCRIPTEN_KEEPALIVE int citrus_open_sound() {
    static bool opened = false;
    if (opened) return 1;
    if (!page || !page->view) return 0;
    opened = true;
    if (auto audio = engine::audio::SdlAudioEngine::create())
        engine::AudioEngine::install(std::move(audio), true);
    return 1;
}

// The game time in seconds: the browser test plays a replay's events by it.
extern "C" EMSCRIPTEN_KEEPALIVE double citrus_game_time() {
    return engine::Director::instance().getGameTime();
}

// Where the running screen's button `name` is, in design pixels (NaN when it has none):
// the browser test presses the buttons a replay names as the headless runner does.
extern "C" EMSCRIPTEN_KEEPALIVE double citrus_button_x(const char* name) {
    auto at = runner::Runner::buttonCentre(name);
    return at ? at->x : std::nan("");
}
extern "C" EMSCRIPTEN_KEEPALIVE double citrus_button_y(const char* name) {
    auto at = runner::Runner::buttonCentre(name);
    return at ? at->y : std::nan("");
}

// Whether the game is paused (by hand, or because the page lost the focus).
extern "C" EMSCRIPTEN_KEEPALIVE int citrus_paused() {
    return engine::Director::instance().isPaused() ? 1 : 0;
}

// library.js: keeps the JavaScript helpers SDL's sound calls.
extern "C" void citrus_keep_sdl_helpers();

int main(int argc, char** argv) {
    citrus_keep_sdl_helpers();
    auto options = runner::parseOptions(argc, argv);
    if (!options) {
        fprintf(stderr, "citrus-storm: %s\n", options.error().c_str());
        return 2;
    }
    pageOptions = options.value();
    pageOptions.headless = false;
    engine::setLogLevel(pageOptions.logLevel);
    if (pageOptions.assets.empty()) pageOptions.assets = "/res";
    if (pageOptions.records.empty())
        pageOptions.records = std::string(RECORDS_DIR) + "/records.sqlite3";
    mountRecords(RECORDS_DIR);
    // The runtime stays for the animation frames.
    return 0;
}
