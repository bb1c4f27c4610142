// The sound toggle of the home screen and of the level interface: a press or the
// M key turns music and effects off or on, the button shows which, the setting is
// stored under its own key and given to the audio engine at launch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Screens/HomeScene.h"
#include "GameApplication.h"
#include "SoundSetting.h"
#include "engine/audio/AudioEngine.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/interface/LevelFixture.h"

using namespace engine;

namespace {

// Checks that the sound setting agrees in three places: the stored value, the audio engine and the
// image on the sound button. The tests build a screen or launch the application, toggle where
// needed, and compare these with the recorded device log. The audio engine is shared and keeps its
// state, so tests that depend on it set it before building a screen.
class SoundToggleTest : public interface_test::LevelTest {
protected:
    // Looked up anew on each call, since opening a screen replaces the button; null when the node
    // is missing or is not a Button.
    ui::Button* soundButton() const { return dynamic_cast<ui::Button*>(node("btnSound")); }
    void releaseKey(KeyCode code) {
        events().dispatchKey(code, true);
        events().dispatchKey(code, false);
    }
    /// What reached the device since `from` (the recording audio's log).
    std::vector<std::string> since(size_t from) const {
        // The position must be an audio.size() taken earlier with no clear in between, or the
        // range would start past the end.
        return {audio.begin() + long(from), audio.end()};
    }
};

}  // namespace

TEST_F(SoundToggleTest, APressOrMTurnsTheSoundOffAndOnAndTheButtonShowsIt) {
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    const Screen screens[] = {
        {"home screen", [this] { show(HomeScene::createScene()); }},
        {"level interface", [this] { openLevel(2); }},
    };
    const std::function<void()> toggles[] = {
        [this] { press(soundButton()); },
        [this] { releaseKey(KeyCode::KEY_M); },
    };
    for (const Screen& screen : screens) {
        for (size_t how = 0; how < std::size(toggles); ++how) {
            SCOPED_TRACE(std::string(screen.name) + (how == 0 ? ", pressed" : ", M key"));
            setStore(std::make_unique<store::MemoryStore>());
            AudioEngine::instance().setMuted(false);
            screen.open();
            ui::Button* button = soundButton();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getNormalFile(), "Game/Pic/SoundOnNormal.png");

            // Taken once the screen is open, so that whatever opening it sent to the device is
            // left out.
            size_t mark = audio.size();
            toggles[how]();
            EXPECT_TRUE(AudioEngine::instance().isMuted());
            // 1 means muted. The default of -1 tells a missing key from the stored 0 expected
            // after the second toggle.
            EXPECT_EQ(Store().getInteger(SoundSetting::KEY, -1), 1);
            EXPECT_EQ(button->getNormalFile(), "Game/Pic/SoundOffNormal.png");
            EXPECT_EQ(since(mark), (std::vector<std::string>{"stopAllEffects", "stopMusic"}));
            AudioEngine::instance().playEffect("Game/Sounds/Bullet.mp3");
            EXPECT_EQ(audio.size(), mark + 2) << "muted: no effect reaches the device";

            toggles[how]();
            EXPECT_FALSE(AudioEngine::instance().isMuted());
            EXPECT_EQ(Store().getInteger(SoundSetting::KEY, -1), 0);
            EXPECT_EQ(button->getNormalFile(), "Game/Pic/SoundOnNormal.png");
        }
    }
}

TEST_F(SoundToggleTest, AScreenBuiltWhileMutedShowsTheSoundOffAndStaysSilent) {
    Store().setInteger(SoundSetting::KEY, 1);
    SoundSetting::apply();
    audio.clear();
    show(HomeScene::createScene());
    ASSERT_NE(soundButton(), nullptr);
    EXPECT_EQ(soundButton()->getNormalFile(), "Game/Pic/SoundOffNormal.png");
    EXPECT_EQ(audio, (std::vector<std::string>{"stopAllEffects"})) << "the music waits";
    press(soundButton());
    EXPECT_EQ(audio.back(), "music Game/Sounds/BG.mp3 loop") << "and starts on unmute";
    openLevel(2);
    EXPECT_EQ(soundButton()->getNormalFile(), "Game/Pic/SoundOnNormal.png");
}

TEST_F(SoundToggleTest, TheLaunchGivesTheStoredSettingToTheAudioEngine) {
    for (int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        Store().setInteger(SoundSetting::KEY, stored);
        // Starting from the opposite state, the check can pass only if the launch itself sets the
        // engine: for a stored 1 it begins unmuted.
        AudioEngine::instance().setMuted(stored == 0);  // the other way round
        Director::instance().reset();
        GameApplication app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(AudioEngine::instance().isMuted(), stored == 1);
    }
}

TEST_F(SoundToggleTest, AStoredSettingOtherThanZeroAndOneMutesAndIsSaidOnce) {
    Store().setInteger(SoundSetting::KEY, 3);
    logLines.clear();
    // Repeated reads, and then a screen built with the same value, must not repeat the log line.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(SoundSetting::isMuted());
    show(HomeScene::createScene());
    int said = 0;
    for (const auto& l : logLines) said += l.find("GameSoundMuted is 3") != std::string::npos;
    EXPECT_EQ(said, 1) << ::testing::PrintToString(logLines);
    // 1 is a value the toggle itself stores, so it mutes without a log line.
    Store().setInteger(SoundSetting::KEY, 1);
    logLines.clear();
    EXPECT_TRUE(SoundSetting::isMuted());
    EXPECT_TRUE(logLines.empty());
}
