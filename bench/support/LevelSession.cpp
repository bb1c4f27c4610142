// A level of the game played headless in this process; see LevelSession.h.
#include "bench/support/LevelSession.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Game/GameScene/GameTouchBase.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "Game/GameScene/Orange.h"
#include "GameApplication.h"
#include "GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/trace/Dump.h"
#include "platform/runner/FrameProfiler.h"
#include "platform/runner/Runner.h"

namespace fs = std::filesystem;

namespace bench {
namespace {

// Who the bullets' schedule belongs to: the level layer (GameTouchBase::appearCloud).
constexpr const char* RAIN_SCHEDULE = "appearBullet";

}  // namespace

std::string LevelSession::solutionOf(int level) {
    fs::path p =
        fs::path(CITRUS_ASSET_DIR) / "solutions" / ("Level_" + std::to_string(level) + ".txt");
    // The error_code overload turns a missing file or folder into false instead of an exception,
    // so a level with no replay gives an empty string.
    std::error_code ec;
    return fs::is_regular_file(p, ec) ? p.string() : std::string();
}

bool LevelSession::levelExists(int level) {
    std::error_code ec;
    return fs::is_regular_file(
        fs::path(CITRUS_ASSET_DIR) / "Game/GameScene" / ("Level_" + std::to_string(level) + ".tmx"),
        ec);
}

// Each early return leaves ok_ false, and runner_ may still be null then. Check ok() before
// calling frame(), which uses runner_ without a test.
LevelSession::LevelSession(int level, Launch launch, Play play) {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // not a literal.
    char pattern[] = "/tmp/citrus-bench-XXXXXX";
    if (!mkdtemp(pattern)) return;
    dir_ = pattern;
    runner::Options options;
    options.headless = true;
    options.level = level;
    options.seed = 7;
    options.logLevel = engine::LogLevel::Warning;
    options.assets = CITRUS_ASSET_DIR;
    options.records = dir_ + "/records.sqlite3";
    if (play == Play::Solution) options.script = solutionOf(level);
    replay_ = "solution";
    if (options.script.empty()) {
        // On level 1 the tips come first: closed with their button, twice; elsewhere a
        // tap in the first frame closes the level's new-idea cards.
        options.script = dir_ + "/hat.txt";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the script before the runner is given its path.
        std::ofstream(options.script) << (level == 1 ? "2.5 button button\n3.0 button button\n"
                                                       "4.0 button btnHate\n"
                                                     : "0.000 tap 568 320\n1.0 button btnHate\n");
        replay_ = "hat";
    }
    engine::setLogLevel(options.logLevel);
    // Every session is a new run of the game: three hats, the level asked for.
    hatNum = 3;
    nowPlayLevelNum = level;
    runner_ = std::make_unique<runner::Runner>(options);
    if (runner_->setUp() != 0) return;
    GameApplication::setStartLevel(level);
    app_ = std::make_unique<GameApplication>();
    // Only launch() lies between the two clock readings; the runner's setUp and the application's
    // construction are left out of launchUs_.
    const int64_t start = runner::FrameProfiler::nowNs();
    ok_ = runner_->launch(*app_);
    launchUs_ = double(runner::FrameProfiler::nowNs() - start) / 1000.0;
    if (ok_ && launch == Launch::AndFirstFrame) frame();
}

// finish() runs while the application still exists, and the scratch folder goes last because the
// records file lies in it.
LevelSession::~LevelSession() {
    if (runner_) runner_->finish();
    app_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

void LevelSession::frame() {
    auto& director = engine::Director::instance();
    runner_->startFrame();
    // The first frame passes a step of 0, so an input scripted at 0.000 is due in it. After n
    // frames the steps passed add up to (n - 1) / 60 s.
    director.beginFrame(first_ ? 0.0 : DT);
    first_ = false;
    runner_->deliverInput(director.getGameTime());
    director.finishFrame();
}

double LevelSession::now() const {
    return engine::Director::instance().getGameTime();
}

GameTouchBase* LevelSession::level() const {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    // The cast gives null when the scene's first child is some other layer, so callers need no
    // separate test for menus.
    return dynamic_cast<GameTouchBase*>(scene->getChildren().front());
}

b2World* LevelSession::world() const {
    return level() ? engine::Dump::instance().world() : nullptr;
}

bool LevelSession::raining() const {
    GameTouchBase* l = level();
    return l && l->isScheduled(RAIN_SCHEDULE);
}

bool LevelSession::orangeDead() const {
    GameTouchBase* l = level();
    if (!l || !l->physicalMap) return false;
    for (const Orange* o : l->physicalMap->oranges)
        if (o->orangeState == 0) return true;
    return false;
}

// `limit` is compared with the game clock itself, not with the time since the call. `seconds`
// counts from the moment rain is first seen here, so a call made during rain counts from the call:
// 5 gives about 300 frames. False also comes back when the rain ends, or the level leaves the
// screen, before that time is up.
bool LevelSession::runIntoRain(double seconds, double limit) {
    while (!raining()) {
        if (now() > limit) return false;
        frame();
    }
    const double start = now();
    while (now() < start + seconds) {
        if (!raining()) return false;
        frame();
    }
    return true;
}

}  // namespace bench
