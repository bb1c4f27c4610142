// The application object: display settings at launch, the first screen, and
// freezing the game while it is in the background.
#include "GameApplication.h"

#include <algorithm>

#include "Game/GameScene/GameLoadingBase.h"
#include "Game/GameScene/GameScene.h"
#include "Game/Screens/HomeScene.h"
#include "Game/Screens/PausedOverlay.h"
#include "GameGlobals.h"
#include "SoundSetting.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/TextureCache.h"

#ifndef CITRUS_VERSION
#define CITRUS_VERSION "unknown"
#endif

namespace {
int startLevel = 0;
// The game's files are looked up in res/ of the asset folder first; added once.
void useGameSearchPath() {
    auto& files = engine::FileUtils::instance();
    const auto& paths = files.getSearchPaths();
    if (std::find(paths.begin(), paths.end(), "res") == paths.end()) files.addSearchPath("res");
}
}  // namespace

GameApplication::GameApplication() {
    // The one line the game itself writes, at debug level as on the phone (-v shows it).
    engine::logDebug("main", "Citrus Storm %s starting", CITRUS_VERSION);
}

GameApplication::~GameApplication() = default;

void GameApplication::setStartLevel(int level) {
    startLevel = level;
}

void GameApplication::initGLContextAttrs() {
    engine::Application::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

void GameApplication::prefetchFirstScreen() {
    // NOTE: only a level's sheets, the largest pictures by far: the first frame used to
    // wait for the biggest to be decoded.
    if (startLevel <= 0) return;
    useGameSearchPath();
    for (const auto& sheet : GameLoadingBase::SHEETS)
        engine::TextureCache::instance().prefetch(sheet[1]);
}

bool GameApplication::applicationDidFinishLaunching() {
    auto& director = engine::Director::instance();
    if (!director.getOpenGLView()) director.setOpenGLView(engine::GLView::create("My Game"));
    // The phone stretches the design area over its screen; a window keeps its shape.
    engine::GLView* view = director.getOpenGLView();
    view->setDesignResolutionSize(1136, 640, view->platformPolicy());
    useGameSearchPath();
    director.setAnimationInterval(1.0 / 60);
    SoundSetting::apply();
    if (startLevel > 0) {
        // A developer run straight into one level.
        nowPlayLevelNum = startLevel;
        director.runWithScene(GameScene::createScene());
    } else {
        director.runWithScene(HomeScene::createScene());
    }
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    auto& director = engine::Director::instance();
    director.pause();
    engine::AudioEngine::instance().pauseBackgroundMusic();
    // The frozen screen stays drawn; the sign says why nothing moves or answers.
    if (!director.getOverlay()) director.setOverlay(PausedOverlay::create());
}

void GameApplication::applicationWillEnterForeground() {
    auto& director = engine::Director::instance();
    director.setOverlay(nullptr);
    director.resume();
    engine::AudioEngine::instance().resumeBackgroundMusic();
}
