// Test fixture: a running headless scene with the level fixture assets
// (tests/fixtures/level) and pictures of known sizes for every frame the level
// scene's rules measure, so the tests never depend on the art.
#pragma once

#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CsvUtil.h"
#include "Game/GameScene/GameScene.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "Game/GameScene/Orange.h"
#include "GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/HeadlessScene.h"

namespace level_test {

/// The frames the rules depend on, with the sizes the tests expect.
inline const std::vector<std::pair<std::string, engine::Size>>& fixtureFrames() {
    static const std::vector<std::pair<std::string, engine::Size>> frames = {
        {"object_1_1.png", {100, 100}},  {"object_2_1.png", {60, 60}},
        {"orange1.png", {84, 84}},       {"object_3_1.png", {70, 60}},
        {"object_4_1.png", {56, 56}},    {"object_5_1.png", {60, 60}},
        {"bomb.png", {56, 56}},          {"bigIronBall.png", {72, 72}},
        {"object_9_1.png", {260, 20}},   {"cloud1.png", {260, 140}},
        {"bullet1.png", {24, 24}},       {"CordonSpt.png", {568, 6}},
        {"laser1.png", {20, 100}},       {"object_20_1.png", {48, 48}},
        {"object_20_2.png", {80, 40}},   {"fireCracker.png", {32, 72}},
        {"laserMachine1.png", {96, 64}}, {"hairDryer1.png", {110, 80}},
        {"wind.png", {40, 40}},          {"bouncingBed1.png", {150, 60}},
        {"nail.png", {16, 16}},          {"carBody.png", {170, 70}},
        {"wheel.png", {44, 44}},         {"glass.png", {24, 128}},
    };
    return frames;
}

/// The frames of the animations the mechanisms and hazards play: (pattern, numbers, size).
struct AnimationFrames {
    const char* pattern;
    int first, last;
    engine::Size size;
};
inline const std::vector<AnimationFrames>& animationFrames() {
    static const std::vector<AnimationFrames> frames = {
        {"laser%d.png", 2, 2, {20, 100}},        {"spark%d.png", 1, 9, {48, 48}},
        {"laserMachine%d.png", 2, 10, {96, 64}}, {"hairDryer%d.png", 2, 4, {110, 80}},
        {"bouncingBed%d.png", 2, 5, {150, 60}},  {"glass%d.png", 1, 6, {24, 128}},
        {"glassTatter_%d.png", 1, 13, {30, 30}}, {"bomb%d.png", 1, 11, {56, 56}},
        {"fireCracker%d.png", 1, 11, {32, 72}},
    };
    return frames;
}

class LevelFixture : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::FileUtils::instance().setAssetRoot(TEST_FIXTURES_DIR "/level");
        engine::FileUtils::instance().setSearchPaths({});
        // The table is cached for the whole run; these tests read the fixture's.
        CsvUtil::getInstance(GameLoadingBase::CONFIG_FILE)
            ->releaseFile(GameLoadingBase::CONFIG_FILE);
        auto& cache = engine::SpriteFrameCache::instance();
        cache.clear();
        auto add = [&](const std::string& name, engine::Size size) {
            int w = int(size.width), h = int(size.height);
            auto* tex = engine::Texture::createFromPixels(w, h, std::vector<uint8_t>(w * h * 4));
            engine::SpriteFrame* f =
                engine::SpriteFrame::create(tex, {0, 0, size.width, size.height});
            cache.addSpriteFrame(f, name);
            held.emplace_back(f);
        };
        for (const auto& [name, size] : fixtureFrames()) add(name, size);
        char name[48];
        for (const auto& a : animationFrames()) {
            for (int i = a.first; i <= a.last; ++i) {
                snprintf(name, sizeof name, a.pattern, i);
                add(name, a.size);
            }
        }
        engine::AudioEngine::onRequest = [this](const std::string& kind, const std::string& file) {
            if (kind == "sound") sounds.push_back({now(), file});
        };
        savedLevel = nowPlayLevelNum;
        Orange::stateObserver = nullptr;
    }
    void TearDown() override {
        engine::AudioEngine::onRequest = nullptr;
        layer = nullptr;
        HeadlessScene::TearDown();
        engine::SpriteFrameCache::instance().clear();
        nowPlayLevelNum = savedLevel;
        LoadingPhysicalMap::setDebugDrawForNewMaps(false);
    }

    /// Levels load their maps from tests/fixtures/level/mechanisms/`folder` first.
    void useMechanismMaps(const std::string& folder) {
        engine::FileUtils::instance().setSearchPaths({"mechanisms/" + folder});
    }

    /// Builds the level scene of `level` into the running scene and, unless told
    /// otherwise, runs its first frame.
    GameScene* startLevel(int level, bool runFirstFrame = true) {
        nowPlayLevelNum = level;
        layer = GameScene::create();
        if (layer) scene->addChild(layer);
        if (runFirstFrame) frame(1.0 / 60);
        return layer;
    }

    /// Watches a notification; returns where the game times of its posts go.
    std::vector<double>& watch(const std::string& name) {
        auto& times = posts[name];
        engine::NotificationCenter::instance().addObserver(
            this, name, [this, name](engine::Ref*) { posts[name].push_back(now()); });
        return times;
    }

    /// Game times at which `file` was asked to play.
    std::vector<double> soundTimes(const std::string& file) const {
        std::vector<double> out;
        for (const auto& [t, f] : sounds)
            if (f == file) out.push_back(t);
        return out;
    }

    GameScene* layer = nullptr;
    std::vector<engine::RefPtr<engine::SpriteFrame>> held;
    std::vector<std::pair<double, std::string>> sounds;
    std::map<std::string, std::vector<double>> posts;
    int savedLevel = 1;
};

}  // namespace level_test
