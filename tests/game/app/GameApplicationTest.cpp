// The application start: display settings, search path, first screen, background.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Game/Screens/PausedOverlay.h"
#include "GameApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "game/interface/LevelFixture.h"

using namespace engine;

// Launches the application and calls its background and foreground hooks directly, then checks
// what they leave in the shared Director, FileUtils and AudioEngine. The first two tests work on a
// bare director, which they reset before and after because it outlives them. The BackgroundTest
// cases open a real level through the LevelTest fixture, stop it with the background hook and let
// it go on with the foreground hook or the P key. What they compare is the score label, the order
// of the music requests and the posts made by touches.
TEST(GameApplication, LaunchSetsTheDisplayAndShowsTheHomeScreen) {
    auto& director = Director::instance();
    director.reset();
    director.setOpenGLView(nullptr);
    FileUtils::instance().setAssetRoot(CITRUS_ASSET_DIR);
    // One path is already there before the launch, so that appending can be told from replacing:
    // the list must grow to two and end with "res".
    FileUtils::instance().setSearchPaths({"first"});
    GameApplication app;
    app.initGLContextAttrs();
    GLContextAttrs attrs = Application::getGLContextAttrs();
    // Only the sum of the four channels is checked: 8 + 8 + 8 + 8 passes, and so would another
    // split of 32 bits.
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
    // The application is never launched here, so both hooks have to work on a director that was
    // only reset.
    GameApplication app;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(director.isPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(director.isPaused());
    director.reset();  // the sign goes with the release pool, as after any frame
}

namespace {

/// Writes down each music request with whether the frame loop was stopped at that moment.
class PauseWatchingAudio : public AudioEngine {
public:
    explicit PauseWatchingAudio(std::vector<std::string>* log) : log_(log) {}

protected:
    unsigned doPlayEffect(std::string_view) override { return 1; }
    void doStopAllEffects() override {}
    void doPlayMusic(const std::string&, bool) override {}
    // Pause and resume are the only requests written down. The music a level starts for itself
    // stays out of the log, which can then be compared as a whole.
    void doPauseMusic() override { log_->push_back(state("pause")); }
    void doResumeMusic() override { log_->push_back(state("resume")); }
    void doStopMusic() override {}

private:
    static std::string state(const std::string& what) {
        // The loop's state is read during the request, so the text records the order of the two
        // steps: music paused before the director would give "pause (loop running)".
        return what + (Director::instance().isPaused() ? " (loop stopped)" : " (loop running)");
    }
    // Borrowed from the test, which reads it once the hooks have run.
    std::vector<std::string>* log_;
};

class BackgroundTest : public interface_test::LevelTest {};

}  // namespace

TEST_F(BackgroundTest, ALevelFreezesWhereItIsAndGoesOnFromThere) {
    std::vector<std::string> music;
    AudioEngine::install(std::make_unique<PauseWatchingAudio>(&music));
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->textScore, nullptr);
    level->textScore->setString("60");
    // Two ticks take 60 down to 58 by 2.4 s after opening. The third is due at 3.2 s, which leaves
    // 0.8 s to play.
    runUntil(opened + 2.4);
    ASSERT_EQ(level->textScore->getString(), "58");
    GameApplication app;

    app.applicationDidEnterBackground();
    // Five seconds is far more than the 0.8 s left before the next tick, so a level still running
    // would show less than 58.
    advance(5);
    EXPECT_EQ(level->textScore->getString(), "58") << "no countdown tick in the background";
    EXPECT_EQ(level->scoreNum, 58);

    app.applicationWillEnterForeground();
    // The tick that was due 0.8 s after the last one comes 0.8 s of play later.
    advance(0.8 - 1.0 / 60);
    // About 0.783 s has been played since the return, one frame short of the tick. Time spent in
    // the background and counted as play would have brought it already.
    EXPECT_EQ(level->textScore->getString(), "58");
    advance(1.0 / 60);
    EXPECT_EQ(level->textScore->getString(), "57");
    EXPECT_EQ(music, (std::vector<std::string>{"pause (loop stopped)", "resume (loop running)"}))
        << "the frame loop stops before the music pauses and restarts before it resumes";
}

TEST_F(BackgroundTest, APausedLevelShowsTheSignTakesNoTouchAndPLetsItGoOn) {
    GameSceneUIBase* level = openLevel(2);
    ASSERT_NE(level, nullptr);
    runUntil(opened + 1.0);
    GameApplication app;
    auto& director = Director::instance();
    // The node named btnRate is the one whose press posts "PlayAgain", as the last press of this
    // test shows.
    Node* replay = node("btnRate");
    ASSERT_NE(replay, nullptr);
    auto pressKey = [this](KeyCode code) {
        events().dispatchKey(code, true);
        events().dispatchKey(code, false);
    };

    app.applicationDidEnterBackground();
    ASSERT_NE(director.getOverlay(), nullptr);
    auto* sign = dynamic_cast<PausedOverlay*>(director.getOverlay());
    ASSERT_NE(sign, nullptr);
    auto* text = dynamic_cast<Label*>(sign->getChildByName("PausedText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Paused");
    press(replay);
    // A second of time gives a delayed reaction to the touch the chance to show itself before the
    // count is read.
    advance(1);
    EXPECT_EQ(countPosts("PlayAgain"), 0) << "no touch reaches the level while it is paused";

    pressKey(KeyCode::KEY_P);  // P: back to the game, through the foreground hook
    EXPECT_FALSE(director.isPaused());
    EXPECT_EQ(director.getOverlay(), nullptr);
    EXPECT_EQ(audio.back(), "resumeMusic");
    pressKey(KeyCode::KEY_P);  // and paused by hand, through the background hook
    EXPECT_TRUE(director.isPaused());
    EXPECT_NE(director.getOverlay(), nullptr);
    EXPECT_EQ(audio.back(), "pauseMusic");
    press(replay);
    EXPECT_EQ(countPosts("PlayAgain"), 0);
    pressKey(KeyCode::KEY_P);
    press(replay);
    // A total of one also shows that the two presses made while paused were dropped, not kept and
    // delivered after the return.
    EXPECT_EQ(countPosts("PlayAgain"), 1);
}
