// Test fixture: a fresh director with a running empty scene, driven by a fixed
// frame time. advance(s) runs as many frames as fit in s seconds.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Scene.h"

namespace testing_support {

class HeadlessScene : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = engine::Director::instance();
        d.reset();
        engine::NotificationCenter::instance().clear();
        scene = engine::Scene::create();
        d.runWithScene(scene);
        d.mainLoop(0);  // frame 0 at time 0
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::NotificationCenter::instance().clear();
    }
    /// Runs one frame of `dt` seconds.
    void frame(double dt) { engine::Director::instance().mainLoop(dt); }
    /// Runs frames of `dt` until `seconds` more have passed.
    void advance(double seconds, double dt = 1.0 / 60) {
        int n = int(std::lround(seconds / dt));
        for (int i = 0; i < n; ++i) frame(dt);
    }
    double now() const { return engine::Director::instance().getGameTime(); }

    engine::Scene* scene = nullptr;
};

}  // namespace testing_support
