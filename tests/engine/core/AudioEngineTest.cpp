// The audio engine in front of its backends: what a newly installed backend takes
// over of the music asked for before it came, and the requests' observer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

using namespace engine;

namespace {

// Checks which music state a newly installed AudioEngine backend takes over, and that an effect
// reaches both the observer and the backend. Recorder turns the engine's do... hooks into lines of
// a log that the test owns. The table test makes its requests before a Recorder is installed, then
// installs one and compares what it was told. The engine and its observer are shared by all tests,
// so they are reset between cases, and a Recorder has to be uninstalled before its log goes out of
// scope.
class Recorder : public AudioEngine {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}

protected:
    unsigned doPlayEffect(std::string_view file) override {
        log_->push_back("effect " + std::string(file));
        return 1;
    }
    // Not logged, so a call to it would not show in the compared lists.
    void doStopAllEffects() override {}
    void doPlayMusic(const std::string& file, bool loop) override {
        log_->push_back("music " + file + (loop ? " loop" : " once"));
    }
    void doPauseMusic() override { log_->push_back("pause"); }
    void doResumeMusic() override { log_->push_back("resume"); }
    void doStopMusic() override { log_->push_back("stop"); }

private:
    std::vector<std::string>* log_;
};

class AudioEngineTest : public ::testing::Test {
protected:
    // The test's locals are already gone here. The backend is dropped first so that the stop
    // cannot reach a Recorder with a dead log, and the observer is cleared because its closure may
    // refer to such locals.
    void TearDown() override {
        AudioEngine::install(nullptr);
        AudioEngine::instance().stopBackgroundMusic();
        AudioEngine::onRequest = nullptr;
    }
};

}  // namespace

TEST_F(AudioEngineTest, ADeviceOpenedLaterCarriesOnTheMusicAskedForMeanwhile) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and reach
        // the engine through instance().
        void (*before)();
        // Passed to install: whether the new backend takes over the music and the muting.
        bool carry;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"playing",
         [] { AudioEngine::instance().playBackgroundMusic("bg.mp3", true); },
         true,
         {"music bg.mp3 loop"}},
        {"once",
         [] {
             AudioEngine::instance().playBackgroundMusic("old.mp3", true);
             // The later request replaces the earlier one, so the backend hears of one piece only,
             // with that piece's own loop flag.
             AudioEngine::instance().playBackgroundMusic("jingle.mp3", false);
         },
         true,
         {"music jingle.mp3 once"}},
        {"paused",
         [] {
             AudioEngine::instance().playBackgroundMusic("bg.mp3", true);
             // The backend is told to start and then to pause, in that order.
             AudioEngine::instance().pauseBackgroundMusic();
         },
         true,
         {"music bg.mp3 loop", "pause"}},
        {"resumed",
         [] {
             AudioEngine::instance().playBackgroundMusic("bg.mp3", true);
             AudioEngine::instance().pauseBackgroundMusic();
             // What is carried over is the resulting state, not the list of calls: a pause that
             // was undone leaves no trace.
             AudioEngine::instance().resumeBackgroundMusic();
         },
         true,
         {"music bg.mp3 loop"}},
        {"stopped",
         [] {
             AudioEngine::instance().playBackgroundMusic("bg.mp3", true);
             AudioEngine::instance().stopBackgroundMusic();
         },
         true,
         {}},
        {"not carried",
         [] { AudioEngine::instance().playBackgroundMusic("bg.mp3", true); },
         false,
         {}},
        {"muted",
         [] {
             // Muted music is remembered but not started. It is heard only after the unmuting
             // further down.
             AudioEngine::instance().setMuted(true);
             AudioEngine::instance().playBackgroundMusic("bg.mp3", true);
         },
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioEngine::install(nullptr);
        c.before();
        std::vector<std::string> log;
        // Read before install, since instance() answers for the new engine afterwards.
        const bool muted = AudioEngine::instance().isMuted();
        AudioEngine::install(std::make_unique<Recorder>(&log), c.carry);
        EXPECT_EQ(log, c.heard);
        EXPECT_EQ(AudioEngine::instance().isMuted(), c.carry && muted);
        // Unmuted, the carried music starts on the new engine.
        if (c.carry && muted) {
            AudioEngine::instance().setMuted(false);
            EXPECT_EQ(log, (std::vector<std::string>{"music bg.mp3 loop"}));
        }
        AudioEngine::install(nullptr);  // before the log goes
        // Clears the request so that the next case starts with no music to carry over.
        AudioEngine::instance().stopBackgroundMusic();
    }
}

TEST_F(AudioEngineTest, AnEffectIsSeenByTheObserverAndPlayedByTheBackend) {
    std::vector<std::string> log, seen;
    AudioEngine::install(std::make_unique<Recorder>(&log));
    // The observer gets the kind "sound" while Recorder writes "effect", which shows that the two
    // lists are filled by separate paths.
    AudioEngine::onRequest = [&](const std::string& kind, const std::string& file) {
        seen.push_back(kind + " " + file);
    };
    AudioEngine::instance().playEffect("Game/Sounds/Bullet.mp3");
    EXPECT_EQ(seen, (std::vector<std::string>{"sound Game/Sounds/Bullet.mp3"}));
    EXPECT_EQ(log, (std::vector<std::string>{"effect Game/Sounds/Bullet.mp3"}));
    AudioEngine::install(nullptr);  // before the log goes
}
