// The audio engine's front: muting silences the device but not the requests the
// trace sees, and the wanted music comes back when the sound is on again.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioEngine.h"

using namespace engine;

namespace {

/// A backend that writes down what reaches the device.
class DeviceLog : public AudioEngine {
public:
    // The device calls in the order they arrived; the tests compare the whole list, so an extra
    // call fails as surely as a missing one.
    std::vector<std::string> calls;

protected:
    unsigned doPlayEffect(std::string_view file) override {
        calls.push_back("effect " + std::string(file));
        // Any id but 0 would do: 0 is what playEffect returns when muted, so a 7 proves that the
        // call came through here.
        return 7;
    }
    void doStopAllEffects() override { calls.push_back("stopEffects"); }
    void doPlayMusic(const std::string& file, bool loop) override {
        calls.push_back("music " + file + (loop ? " loop" : " once"));
    }
    void doPauseMusic() override { calls.push_back("pause"); }
    void doResumeMusic() override { calls.push_back("resume"); }
    void doStopMusic() override { calls.push_back("stopMusic"); }
};

// Records both sides of the engine: `requests` holds what the game asked for and `audio.calls`
// what reached the device. The hook is static, so it also hears the engines a test creates itself.
class AudioMute : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::onRequest = [this](const std::string& kind, const std::string& file) {
            requests.push_back(kind + " " + file);
        };
    }
    // The hook captures this fixture, so it must be cleared before the fixture is destroyed.
    void TearDown() override { AudioEngine::onRequest = nullptr; }
    DeviceLog audio;
    std::vector<std::string> requests;
};

}  // namespace

TEST_F(AudioMute, MutedNothingReachesTheDeviceButEveryRequestIsStillSeen) {
    audio.playBackgroundMusic("BG.mp3", true);
    audio.setMuted(true);
    EXPECT_TRUE(audio.isMuted());
    EXPECT_EQ(audio.playEffect("Pop.mp3"), 0u) << "nothing plays";
    audio.playBackgroundMusic("Other.mp3", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    // The first entry was played before muting and the other two come from muting itself; the
    // effect, the new music, the pause and the resume leave no trace.
    EXPECT_EQ(audio.calls,
              (std::vector<std::string>{"music BG.mp3 loop", "stopEffects", "stopMusic"}));
    // Music and effects are announced even when muted, while pausing and resuming are not
    // announced as requests.
    EXPECT_EQ(requests,
              (std::vector<std::string>{"music BG.mp3", "sound Pop.mp3", "music Other.mp3"}));
    audio.setMuted(true);  // already muted: nothing more
    EXPECT_EQ(audio.calls.size(), 3u);
}

TEST_F(AudioMute, UnmutingStartsTheMusicTheGameWantsInTheStateItWants) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*whileMuted)(AudioEngine&);
        std::vector<std::string> afterUnmute;
    };
    // New.mp3 is requested without a loop argument and comes back looping, which is the default;
    // BG.mp3 was started with false and so returns as "once". Paused music is started and then
    // paused again, and stopped music stays off.
    const Case cases[] = {
        {"music asked for while muted",
         [](AudioEngine& a) { a.playBackgroundMusic("New.mp3"); },
         {"music New.mp3 loop"}},
        {"music paused while muted (in the background)",
         [](AudioEngine& a) { a.pauseBackgroundMusic(); },
         {"music BG.mp3 once", "pause"}},
        {"music stopped while muted", [](AudioEngine& a) { a.stopBackgroundMusic(); }, {}},
        {"nothing changed", [](AudioEngine&) {}, {"music BG.mp3 once"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so that no wanted music carries over from the case before.
        DeviceLog a;
        a.playBackgroundMusic("BG.mp3", false);
        a.setMuted(true);
        c.whileMuted(a);
        // Marks the end of the log before unmuting. When nothing changed it holds three entries,
        // the music and the two stops, so the comparison starts at the fourth.
        const size_t before = a.calls.size();
        a.setMuted(false);
        EXPECT_FALSE(a.isMuted());
        std::vector<std::string> after(a.calls.begin() + long(before), a.calls.end());
        EXPECT_EQ(after, c.afterUnmute);
        EXPECT_EQ(a.playEffect("Pop.mp3"), 7u) << "effects play again";
    }
}
