#include <gtest/gtest.h>

#include <algorithm>

#include "GameApplication.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

TEST(GameApplication, LaunchSetsTheDisplayAndShowsTheHomeScreen) {
    auto& director = Director::instance();
    director.reset();
    director.setOpenGLView(nullptr);
    FileUtils::instance().setAssetRoot(CITRUS_ASSET_DIR);
    FileUtils::instance().setSearchPaths({"first"});
    GameApplication app;
    app.initGLContextAttrs();
    GLContextAttrs attrs = Application::getGLContextAttrs();
    EXPECT_EQ(attrs.red + attrs.green + attrs.blue + attrs.alpha, 32);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(director.getOpenGLView(), nullptr);
    EXPECT_EQ(director.getOpenGLView()->getViewName(), "My Game");
    EXPECT_EQ(director.getVisibleSize(), (Size{1136, 640}));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    const auto& paths = FileUtils::instance().getSearchPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths.back(), "res");  // appended after what was there
    Scene* running = director.getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_EQ(running->getChildren().front()->typeName(), "HomeScene");
    director.reset();
    director.setOpenGLView(nullptr);
}

TEST(GameApplication, BackgroundFreezesTheGameAndForegroundResumesIt) {
    auto& director = Director::instance();
    director.reset();
    GameApplication app;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(director.isPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(director.isPaused());
}
