// Runs the game under options: sets up assets, records, seeds and the trace,
// launches the application, feeds scripted input frame by frame, and writes
// the end of the trace and the dump. The headless loop lives here; the desktop
// loop drives the same Runner from its window.
#include "platform/runner/Runner.h"

#include <cstdlib>
#include <filesystem>

#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/LegacyRandom.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/trace/Dump.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Button.h"
#include "platform/runner/AssetFolder.h"

namespace runner {
namespace {

// An empty scene has no layer to be named after, so it gives its own type name; a null scene gives
// "". The trace's "scene" event takes its name from here.
std::string sceneName(engine::Scene* scene) {
    // A screen is named after the class of its layer, the scene's first child.
    if (!scene) return "";
    const auto& kids = scene->getChildren();
    return kids.empty() ? scene->typeName() : kids.front()->typeName();
}

}  // namespace

// Call this before launch(): the asset root, the seeds, the store and the trace hooks must be in
// place when game code first runs. Bad assets, script, profile or trace end it with a code, while
// records that cannot be opened are only logged. On a non-zero code, main() exits without calling
// finish().
int Runner::setUp() {
    namespace fs = std::filesystem;
    std::string assets = options_.assets;
    if (assets.empty()) {
        // The list is kept apart from the result so that a failed search can name the folders it
        // tried, as "/a, /b".
        std::vector<std::string> looked = AssetFolder::candidates(AssetFolder::programDir());
        std::optional<std::string> found = AssetFolder::find(looked);
        if (!found) {
            std::string where;
            for (const std::string& dir : looked) where += (where.empty() ? "" : ", ") + dir;
            fprintf(stderr,
                    "citrus-storm: cannot find the game's assets (looked in %s); give "
                    "--assets DIR\n",
                    where.empty() ? "no folder: the program's own is unknown" : where.c_str());
            return 2;
        }
        assets = *found;
    }
    // With an error code these file checks report a failure instead of throwing, so a path that
    // cannot be examined ends in the message below too.
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        fprintf(stderr, "citrus-storm: %s: the asset folder does not exist\n", assets.c_str());
        return 2;
    }
    // The folder given is held to what the lookup asks of the folders it finds.
    if (!AssetFolder::holdsAssets(assets)) {
        fprintf(stderr, "citrus-storm: %s: not the game's assets (it has no %s)\n", assets.c_str(),
                AssetFolder::marker());
        return 2;
    }
    // The root is made absolute, so it does not depend on the working directory later. Normalising
    // works on the text alone: "/games/x/../res" becomes "/games/res", without resolving links.
    engine::FileUtils::instance().setAssetRoot(fs::absolute(assets).lexically_normal().string());
#ifdef CITRUS_SYSTEM_FONT_FILE
    // The package's font is a link to the system's file, the only file outside it allowed.
    engine::FileUtils::instance().setAllowedLinkTargets({CITRUS_SYSTEM_FONT_FILE});
#endif
    engine::logDebug("assets", "assets from %s",
                     engine::FileUtils::instance().getAssetRoot().c_str());

    if (!options_.script.empty()) {
        auto script = readScript(options_.script);
        if (!script) {
            fprintf(stderr, "citrus-storm: %s\n", script.error().c_str());
            return 2;
        }
        // The events arrive sorted by time, which deliverInput() relies on.
        script_ = std::move(script).value();
    }

    LoadingPhysicalMap::setDebugDrawForNewMaps(options_.debugDraw);

    // This asks whether a seed was given, not what it is, so a seed of 0 counts. The same number
    // goes to all three calls before launch().
    if (options_.seed) {
        engine::setRandomSeed(*options_.seed);
        engine::setFixedSeed(*options_.seed);
        engine::LegacyRandom::shared().seed(*options_.seed);
    }

    std::string records =
        options_.records.empty() ? engine::store::defaultRecordsPath() : options_.records;
    // NOTE: SQLite opens a device as a database and leaves its journal beside it: the
    // records are a file of their own, or none yet.
    const auto status = fs::status(records, ec);
    // A path with nothing there yet passes this test and goes on to SqliteStore::open().
    if (fs::exists(status) && !fs::is_regular_file(status))
        engine::logError("records", "%s is not a regular file; records are kept in memory only",
                         records.c_str());
    else if (auto store = engine::store::SqliteStore::open(records))
        engine::setStore(std::move(store));
    else
        engine::logError("records", "cannot open %s; records are kept in memory only",
                         records.c_str());

    if (!options_.profile.empty()) {
        profile_ = ProfileWriter::open(options_.profile);
        if (!profile_) {
            fprintf(stderr, "citrus-storm: %s: cannot write the profile\n",
                    options_.profile.c_str());
            return 1;
        }
    }

    if (!options_.trace.empty()) {
        if (!engine::Trace::instance().open(options_.trace)) {
            fprintf(stderr, "citrus-storm: %s: cannot write the trace\n", options_.trace.c_str());
            return 1;
        }
        auto& trace = engine::Trace::instance();
        // The hooks outlive this call and stay set until finish() clears them. The level number is
        // read when a scene is requested, not when the hook is set.
        engine::Director::instance().onSceneRequested = [&trace](engine::Scene* scene) {
            trace.event("scene", {{"scene", sceneName(scene)}, {"level", nowPlayLevelNum}});
        };
        engine::NotificationCenter::instance().onPost = [&trace](const std::string& name) {
            trace.event("post", {{"name", name}});
        };
        engine::AudioEngine::onRequest = [&trace](const std::string& kind,
                                                  const std::string& file) {
            trace.event(kind, {{"file", file}});
        };
        engine::setStoreWriteObserver([&trace](const std::string& key, int value) {
            trace.event("store", {{"key", key}, {"value", value}});
        });
    }
    return 0;
}

// The result is that of the application's launch hook; on false, the caller must still call
// finish() to undo what setUp() installed.
bool Runner::launch(engine::Application& app) {
    app.initGLContextAttrs();
    return app.applicationDidFinishLaunching();
}

// Events are dispatched at once, except that a button's release is left for the next
// deliverInput(), so the press lasts into the following frame.
void Runner::deliver(const ScriptEvent& e) {
    auto& events = engine::Director::instance().getEventDispatcher();
    using K = ScriptEvent::Kind;
    switch (e.kind) {
        case K::Down:
            events.dispatchTouchBegan(e.point);
            break;
        case K::Move:
            events.dispatchTouchMoved(e.point);
            break;
        case K::Up:
            events.dispatchTouchEnded(e.point);
            break;
        case K::Tap:
            events.dispatchTouchBegan(e.point);
            events.dispatchTouchEnded(e.point);
            break;
        case K::Button: {
            // The button is looked up when the event is due, so it must be on the screen running
            // at that moment. A missing one is logged with its script line and the run goes on.
            std::optional<engine::Vec2> at = buttonCentre(e.button);
            if (!at) {
                engine::logError("script", "%s:%d: no button \"%s\" on the screen",
                                 options_.script.c_str(), e.line, printableWord(e.button).c_str());
                break;
            }
            // The point is kept because the press may move the button or change the screen; the
            // release then lands where the press did.
            buttonPoint_ = *at;
            events.dispatchTouchBegan(buttonPoint_);
            pendingButtonUp_ = true;
            break;
        }
        case K::Key:
            events.dispatchKey(e.key, true);
            events.dispatchKey(e.key, false);
            break;
        case K::Background:
            if (auto* app = engine::Application::getInstance())
                app->applicationDidEnterBackground();
            break;
        case K::Foreground:
            if (auto* app = engine::Application::getInstance())
                app->applicationWillEnterForeground();
            break;
    }
}

// The centre is taken in the button's own coordinates and then converted: a button of 100 by 40
// gives (50, 20) before the conversion.
std::optional<engine::Vec2> Runner::buttonCentre(const std::string& name) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    engine::ui::Button* b = engine::ui::findButton(scene, name);
    if (!b) return std::nullopt;
    const engine::Size& s = b->getContentSize();
    return b->convertToWorldSpace({s.width / 2, s.height / 2});
}

// A button held since the last call is released first, ahead of newly due events. The tolerance of
// 1e-9 absorbs rounding in the summed clock: an event at 0.5 is still due in a frame starting at
// 0.4999999999. Advancing next_ delivers each event once.
void Runner::deliverInput(double now) {
    if (pendingButtonUp_) {
        pendingButtonUp_ = false;
        engine::Director::instance().getEventDispatcher().dispatchTouchEnded(buttonPoint_);
    }
    while (next_ < script_.size() && script_[next_].time <= now + 1e-9) deliver(script_[next_++]);
}

// Without a time limit only the director's end stops the run. With a limit of 2 seconds, a frame
// starting at 1.99 is followed by another, and one starting at 2.0 is the last.
bool Runner::shouldStop(double now) const {
    if (engine::Director::instance().hasEnded()) return true;
    return options_.seconds && now >= *options_.seconds - 1e-9;
}

int Runner::finish() {
    auto& trace = engine::Trace::instance();
    trace.event("end");
    // Output that could not be written has been named in one line; the run failed (1).
    int code = trace.close() ? 0 : 1;
    // A failure sets the code and carries on, so the remaining outputs are still written.
    if (profile_ && !profile_->close()) code = 1;
    if (!options_.dump.empty() && !engine::Dump::instance().write(options_.dump)) code = 1;
    // The hooks go before reset(), so that nothing it sets off is sent to the trace closed above.
    engine::Director::instance().onSceneRequested = nullptr;
    engine::NotificationCenter::instance().onPost = nullptr;
    engine::AudioEngine::onRequest = nullptr;
    engine::setStoreWriteObserver(nullptr);
    LoadingPhysicalMap::setDebugDrawForNewMaps(false);
    engine::Director::instance().reset();
    return code;
}

int Runner::runHeadless(engine::Application& app) {
    auto& director = engine::Director::instance();
    if (!launch(app)) {
        // The outputs are closed and the hooks cleared even here; the code is dropped because a
        // failed launch gives 1 anyway.
        finish();
        return 1;
    }
    // Time advances by this fixed step whatever the real duration of a frame, so events fall in
    // the same frames on a slow machine as on a fast one.
    const double dt = 1.0 / options_.fps;
    for (unsigned frame = 0;; ++frame) {
        startFrame();
        // The first frame adds no time. At 60 frames a second, on a clock starting at 0, an event
        // at 0.01 therefore waits for the second frame.
        director.beginFrame(frame == 0 ? 0.0 : dt);
        double now = director.getGameTime();
        deliverInput(now);
        director.finishFrame();
        // The test comes after finishFrame(), so the last frame is completed, with its input,
        // before finish() writes the dump.
        if (shouldStop(now)) break;
    }
    return finish();
}

}  // namespace runner
