// "PlayAgain" and the scenes it builds: however many posts reach a frame, and
// whichever level scenes exist (on screen, fading in, built and never shown),
// one new scene is asked for, by the one on screen.
#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

class Restart : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Director::instance().onSceneRequested = [this](Scene* s) { requested.push_back(s); };
    }
    void TearDown() override {
        Director::instance().onSceneRequested = nullptr;
        requested.clear();
        LevelFixture::TearDown();
    }
    /// The level layer of the running scene, once no transition is running.
    static GameScene* runningLevel() {
        Scene* s = Director::instance().getRunningScene();
        if (!s || dynamic_cast<TransitionScene*>(s) || s->getChildren().empty()) return nullptr;
        return dynamic_cast<GameScene*>(s->getChildren().front());
    }
    std::vector<Scene*> requested;
};

TEST_F(Restart, PostsInOneFrameAskForOneScene) {
    struct Case {
        const char* what;
        int posts;
    };
    for (const Case& c : {Case{"twelve replay taps", 12}, Case{"two death flights ending", 2},
                          Case{"one post", 1}}) {
        SCOPED_TRACE(c.what);
        requested.clear();
        ASSERT_NE(startLevel(2), nullptr);
        for (int i = 0; i < c.posts; ++i)
            NotificationCenter::instance().postNotification("PlayAgain");
        EXPECT_EQ(requested.size(), 1u);
        layer = nullptr;
        advance(0.6);
        EXPECT_EQ(requested.size(), 1u) << "the new scene builds nothing of its own";
        ASSERT_NE(runningLevel(), nullptr);
        // An empty scene of its own for the next case.
        scene = Scene::create();
        Director::instance().replaceScene(scene);
        frame(1.0 / 60);
    }
}

TEST_F(Restart, OnlyTheSceneOnScreenActs) {
    ASSERT_NE(startLevel(2), nullptr);
    // A level scene built and never shown, and one built for a later fade.
    RefPtr<GameScene> offScreen(GameScene::create());
    ASSERT_NE(offScreen.get(), nullptr);
    NotificationCenter::instance().postNotification("PlayAgain");
    ASSERT_EQ(requested.size(), 1u);
    layer = nullptr;

    // While the fade runs, neither the old scene nor the incoming one restarts.
    frame(1.0 / 60);
    NotificationCenter::instance().postNotification("PlayAgain");
    EXPECT_EQ(requested.size(), 1u);
    advance(0.6);
    GameScene* shown = runningLevel();
    ASSERT_NE(shown, nullptr);

    // On screen now, the new scene restarts on the next post, and only it.
    NotificationCenter::instance().postNotification("PlayAgain");
    NotificationCenter::instance().postNotification("PlayAgain");
    ASSERT_EQ(requested.size(), 2u);
    advance(0.6);
    EXPECT_NE(runningLevel(), shown);
    EXPECT_NE(runningLevel(), offScreen.get());
}

TEST_F(Restart, ALeaveAskedForFirstIsNotOverridden) {
    ASSERT_NE(startLevel(2), nullptr);
    Scene* home = Scene::create();
    Director::instance().replaceScene(home);  // as the home button does
    NotificationCenter::instance().postNotification("PlayAgain");
    EXPECT_EQ(requested.size(), 1u);
    layer = nullptr;
    frame(1.0 / 60);
    EXPECT_EQ(Director::instance().getRunningScene(), home);
}

}  // namespace
