// Test fixture for the game's screens and interface: a headless director, the
// interface fixture files as the asset root, records in memory, and recorders
// for sounds, notifications, scene requests and log lines. Input goes through
// the event dispatcher, as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/store/Store.h"
#include "engine/store/memory/MemoryStore.h"
#include "engine/ui/Button.h"
#include "support/HeadlessScene.h"

namespace screen_test {

/// An audio engine that writes down what it is asked to do.
class RecordingAudio : public engine::AudioEngine {
public:
    explicit RecordingAudio(std::vector<std::string>* log) : log_(log) {}

protected:
    unsigned doPlayEffect(std::string_view file) override {
        log_->push_back("effect " + std::string(file));
        return 1;
    }
    void doStopAllEffects() override { log_->push_back("stopAllEffects"); }
    void doPlayMusic(const std::string& file, bool loop) override {
        log_->push_back("music " + file + (loop ? " loop" : " once"));
    }
    void doPauseMusic() override { log_->push_back("pauseMusic"); }
    void doResumeMusic() override { log_->push_back("resumeMusic"); }
    void doStopMusic() override { log_->push_back("stopMusic"); }

private:
    std::vector<std::string>* log_;
};

/// The first node called `name` under `node` (depth first), or null.
inline engine::Node* findNode(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (engine::Node* c : node->getChildren())
        if (engine::Node* n = findNode(c, name)) return n;
    return nullptr;
}

class ScreenTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        auto& files = engine::FileUtils::instance();
        savedRoot_ = files.getAssetRoot();
        files.setAssetRoot(std::string(TEST_FIXTURES_DIR) + "/interface");
        files.setSearchPaths({});
        engine::setStore(std::make_unique<engine::store::MemoryStore>());
        engine::AudioEngine::install(std::make_unique<RecordingAudio>(&audio));
        engine::NotificationCenter::instance().onPost = [this](const std::string& name) {
            posts.push_back(name);
        };
        engine::Director::instance().onSceneRequested = [this](engine::Scene* s) {
            requested.push_back(s);
        };
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        nowPlayLevelNum = 1;
        hatNum = 3;
    }
    void TearDown() override {
        engine::setLogSink({});
        engine::Director::instance().onSceneRequested = nullptr;
        engine::NotificationCenter::instance().onPost = nullptr;
        requested.clear();
        HeadlessScene::TearDown();
        engine::AudioEngine::install(nullptr);
        engine::FileUtils::instance().setAssetRoot(savedRoot_);
        nowPlayLevelNum = 1;
        hatNum = 3;
    }

    /// Shows `s` in place of what runs now (applied within one frame).
    void show(engine::Scene* s) {
        engine::Director::instance().replaceScene(s);
        frame(1.0 / 60);
    }
    engine::Scene* running() const { return engine::Director::instance().getRunningScene(); }
    /// The running screen's layer (the scene's first child) as a T, or null.
    template <class T>
    T* layerOf(engine::Scene* s) const {
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }
    template <class T>
    T* runningLayer() const {
        return layerOf<T>(running());
    }
    /// The running transition, or null.
    engine::TransitionScene* transition() const {
        return dynamic_cast<engine::TransitionScene*>(running());
    }

    engine::EventDispatcher& events() { return engine::Director::instance().getEventDispatcher(); }
    /// A finger put down and lifted at `p`.
    void tap(engine::Vec2 p) {
        events().dispatchTouchBegan(p);
        events().dispatchTouchEnded(p);
    }
    /// The centre of `node` on the screen.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    /// Presses and releases `button` through the dispatcher.
    void press(const engine::Node* button) { tap(centreOf(button)); }
    /// Presses `button`, slides off it and lifts the finger there (a cancelled press).
    void pressAndSlideOff(const engine::Node* button) {
        engine::Vec2 c = centreOf(button);
        engine::Vec2 off{c.x + button->getContentSize().width * 2 + 50, c.y};
        events().dispatchTouchBegan(c);
        events().dispatchTouchMoved(off);
        events().dispatchTouchEnded(off);
    }
    int countPosts(const std::string& name) const {
        return int(std::count(posts.begin(), posts.end(), name));
    }

    std::vector<std::string> audio, posts, logLines;
    std::vector<engine::Scene*> requested;  // not owned: compare, do not follow

private:
    std::string savedRoot_;
};

}  // namespace screen_test
