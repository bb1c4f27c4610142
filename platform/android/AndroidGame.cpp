// The game behind the host activity's native calls, one per process.
#include "platform/android/AndroidGame.h"

#include <algorithm>

#include "GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/render/text/FontCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "platform/runner/Options.h"

namespace android_app {
namespace {

// A frame longer than this (the app was stopped, a debugger) advances the game by this only.
constexpr double MAX_FRAME_TIME = 0.1;

// Everything that holds GL names goes before the renderer does.
void releaseGpuResources() {
    engine::Director::instance().reset();
    engine::SpriteFrameCache::instance().clear();
    engine::TextureCache::instance().clear();
    engine::FontCache::instance().clear();
}

}  // namespace

AndroidGame& AndroidGame::instance() {
    // NOTE: never destroyed. The process ends when the system kills it, and a JVM that
    // exits still runs native code on other threads: no destructor may race them.
    static AndroidGame* game = new AndroidGame();
    return *game;
}

std::array<int, 6> AndroidGame::contextAttrs() {
    app_.initGLContextAttrs();
    engine::GLContextAttrs a = engine::Application::getGLContextAttrs();
    return {a.red, a.green, a.blue, a.alpha, a.depth, a.stencil};
}

bool AndroidGame::create(const std::vector<std::string>& args, int width, int height) {
    if (!runner_) return launch(args, width, height);
    // The same run on a new surface: the context may be a new one.
    view_->setFrameSize({float(width), float(height)});
    engine::Director::instance().setRenderer(surface_.surfaceCreated(width, height));
    return true;
}

bool AndroidGame::launch(const std::vector<std::string>& args, int width, int height) {
    std::vector<std::string> words{"citrus-storm"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    auto options = runner::parseOptions(int(argv.size()), argv.data());
    if (!options) {
        engine::logError("android", "cannot start: %s", options.error().c_str());
        return false;
    }
    if (options->headless || options->window || !options->screenshot.empty() || options->help ||
        options->version)
        engine::logWarning("android",
                           "--headless, --window, --screenshot, --help and --version "
                           "mean nothing on the phone and are ignored");

    // A process may outlive a run: the next one starts as the app does.
    nowPlayLevelNum = 1;
    hatNum = 3;
    GameApplication::setStartLevel(options->level.value_or(0));
    runner_ = std::make_unique<runner::Runner>(options.value());
    if (runner_->setUp() != 0) {
        engine::logError("android", "cannot start: the options or the asset folder are wrong");
        runner_.reset();
        return false;
    }

    auto& director = engine::Director::instance();
    view_ = engine::platform::AndroidGLView::create("Citrus Storm", {float(width), float(height)});
    director.setOpenGLView(view_.get());
    engine::Renderer* renderer = surface_.surfaceCreated(width, height);
    director.setRenderer(renderer);
    // Before anything loads: a GPU renderer uploads from the decoded pixels.
    engine::TextureCache::instance().setKeepPixels(renderer->wantsPixels());
    input_ = std::make_unique<engine::platform::AndroidInput>(view_.get());
    frames_ = 0;
    ended_ = false;
    if (!runner_->launch(app_)) {
        engine::logError("android", "the game did not launch");
        destroy();
        return false;
    }
    return true;
}

void AndroidGame::resize(int width, int height) {
    if (!view_) return;
    view_->setFrameSize({float(width), float(height)});
    surface_.surfaceChanged(width, height);
}

bool AndroidGame::drawFrame(double dt) {
    if (!runner_ || ended_) return false;
    auto& director = engine::Director::instance();
    double step = frames_++ == 0 ? 0.0 : std::clamp(dt, 0.0, MAX_FRAME_TIME);
    runner_->startFrame();
    director.beginFrame(step);
    double now = director.getGameTime();
    runner_->deliverInput(now);
    input_->deliver();
    director.finishFrame();
    if (runner_->shouldStop(now)) ended_ = true;
    return !ended_;
}

void AndroidGame::touch(TouchPhase phase, float x, float y) {
    if (input_) input_->touch(phase, x, y);
}

void AndroidGame::keyBack() {
    if (input_) input_->keyBack();
}

void AndroidGame::pause() {
    if (input_) input_->enterBackground();
}

void AndroidGame::resume() {
    if (input_) input_->enterForeground();
}

void AndroidGame::destroy() {
    if (!runner_) return;
    runner_->finish();
    releaseGpuResources();
    auto& director = engine::Director::instance();
    director.setRenderer(nullptr);
    surface_.release();
    director.setOpenGLView(nullptr);
    input_.reset();
    view_ = nullptr;
    runner_.reset();
}

double AndroidGame::animationInterval() const {
    return engine::Director::instance().getAnimationInterval();
}

}  // namespace android_app
