// A thousand level scenes, one after the other, as a long session makes them:
// replay, the next level, home and back into a level. Memory in use after the
// first few scenes must stay where it was (a generous bound: a leak of one scene
// each time would pass it many times over).
#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "CsvUtil.h"
#include "Game/GameScene/GameScene.h"
#include "GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/files/FileUtils.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/store/Store.h"
#include "engine/store/memory/MemoryStore.h"
#include "engine/ui/Button.h"
#include "game/screens/ScreenFixture.h"
#include "support/HeadlessScene.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CITRUS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CITRUS_ASAN 1
#endif
#ifdef CITRUS_ASAN
// The sanitizer runtime's count (its header does not ship with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace engine;

namespace {

// Bytes the program holds from the allocator now (freed blocks are not counted).
size_t bytesInUse() {
#ifdef CITRUS_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

class SceneTurnover : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        FileUtils::instance().setAssetRoot(CITRUS_ASSET_DIR);
        FileUtils::instance().setSearchPaths({});
        CsvUtil::getInstance(GameLoadingBase::CONFIG_FILE)
            ->releaseFile(GameLoadingBase::CONFIG_FILE);
        setStore(std::make_unique<store::MemoryStore>());
        setLogSink([](const std::string&) {});
        savedLevel = nowPlayLevelNum;
    }
    void TearDown() override {
        setLogSink({});
        HeadlessScene::TearDown();
        SpriteFrameCache::instance().clear();
        CsvUtil::getInstance(GameLoadingBase::CONFIG_FILE)
            ->releaseFile(GameLoadingBase::CONFIG_FILE);
        nowPlayLevelNum = savedLevel;
    }
    /// The level layer on screen once no fade runs, or null.
    static GameScene* shownLevel() {
        Scene* s = Director::instance().getRunningScene();
        if (!s || dynamic_cast<TransitionScene*>(s) || s->getChildren().empty()) return nullptr;
        return dynamic_cast<GameScene*>(s->getChildren().front());
    }
    /// Frames of 0.1 s until a level scene is on screen; false if none comes in 20 s.
    bool untilALevelIsShown() {
        for (int i = 0; i < 200; ++i) {
            frame(0.1);
            if (shownLevel()) return true;
        }
        return false;
    }
    int savedLevel = 1;
};

TEST_F(SceneTurnover, AThousandLevelScenesLeaveMemoryFlat) {
    nowPlayLevelNum = 2;
    Director::instance().replaceScene(GameScene::createScene());
    ASSERT_TRUE(untilALevelIsShown());
    size_t baseline = 0;
    for (int scene = 1; scene <= 1000; ++scene) {
        GameScene* level = shownLevel();
        ASSERT_NE(level, nullptr) << "scene " << scene;
        switch (scene % 3) {
            case 0:  // replay
                NotificationCenter::instance().postNotification("PlayAgain");
                break;
            case 1:  // passed: the next level comes 5 s later
                nowPlayLevelNum = 1;
                level->checkIsPassLevels();
                break;
            case 2: {  // home, and from there into a level again
                auto* home = dynamic_cast<ui::Button*>(screen_test::findNode(level, "btnHome"));
                ASSERT_NE(home, nullptr);
                level->btnCallBack(home, ui::TouchEventType::ENDED);
                advance(0.7, 0.1);
                nowPlayLevelNum = 4;
                Director::instance().replaceScene(GameScene::createScene());
                break;
            }
        }
        ASSERT_TRUE(untilALevelIsShown()) << "scene " << scene;
        if (scene == 30) baseline = bytesInUse();
    }
    const size_t end = bytesInUse();
    const size_t growth = end > baseline ? end - baseline : 0;
    RecordProperty("bytesAtScene30", std::to_string(baseline));
    RecordProperty("bytesGrown", std::to_string(growth));
    EXPECT_LT(growth, size_t(16) << 20) << "from " << baseline << " to " << end << " bytes";
}

}  // namespace
