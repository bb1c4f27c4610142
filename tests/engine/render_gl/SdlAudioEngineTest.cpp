// The SDL2_mixer backend on SDL's dummy audio driver: real sounds play and
// stop, music loops, pauses and resumes, and sounds that are missing or cannot
// be decoded are reported once and stay silent. The sounds are written here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/files/TestAssets.h"

using namespace engine;
using audio::SdlAudioEngine;

namespace {

/// A mono 8-bit PCM WAV file of a 440 Hz tone.
std::string toneWav(double seconds) {
    // One byte per mono sample, so this count is also the size in bytes of the data chunk: 3.0
    // seconds gives 24000.
    const uint32_t rate = 8000, samples = uint32_t(rate * seconds);
    std::string w;
    // WAV numbers are little-endian. Shifting out the low byte first gives that order on any host:
    // 8000 (0x1f40) becomes 40 1f 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(char(v & 0xff));
        w.push_back(char(v >> 8));
    };
    w += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, so a 3-second tone stores 24036.
    u32(36 + samples);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);  // bytes per second
    u16(1);     // block align
    u16(8);     // bits per sample
    w += "data";
    u32(samples);
    // 8-bit PCM is unsigned with silence at 128, so the wave swings between 68 and 188 and never
    // clips.
    for (uint32_t i = 0; i < samples; ++i)
        w.push_back(char(uint8_t(128 + 60 * std::sin(2 * M_PI * 440 * i / rate))));
    return w;
}

class SdlAudioEngineTest : public ::testing::Test {
protected:
    // The driver variable has to be set before create(), because SDL reads it when its audio
    // starts. A failed ASSERT here makes gtest skip the test body, so the tests use audio without
    // checking it.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir.write("Sounds/tone.wav", toneWav(3.0));
        dir.write("Sounds/tune.wav", toneWav(3.0));
        dir.write("Sounds/broken.mp3", "this is not a sound file at all");
        assets = std::make_unique<test::AssetRootScope>(dir.path());
        audio = SdlAudioEngine::create();
        ASSERT_TRUE(audio) << "the dummy audio driver should always open";
    }
    void TearDown() override {
        // The engine goes first, while the asset scope and the sound files are still there. dir is
        // declared before both pointers, so it is destroyed last.
        audio.reset();
        assets.reset();
    }

    test::TempDir dir;
    std::unique_ptr<test::AssetRootScope> assets;
    std::unique_ptr<SdlAudioEngine> audio;
};

TEST_F(SdlAudioEngineTest, AnEffectPlaysOnceAndStopsWithStopAll) {
    unsigned id = audio->playEffect("Sounds/tone.wav");
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    unsigned second = audio->playEffect("Sounds/tone.wav");
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, id);                      // overlapping effects get their own channels
    EXPECT_EQ(audio->cachedEffectCount(), 1u);  // decoded once
    audio->stopAllEffects();
    // The tones last three seconds, far longer than this test runs, so silence here comes from the
    // stop and not from a sound reaching its end.
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_FALSE(audio->isEffectPlaying(second));
    EXPECT_FALSE(audio->isEffectPlaying(0));
}

TEST_F(SdlAudioEngineTest, UnplayableSoundsAreReportedOnceByName) {
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {{"Sounds/missing.mp3", "not found"},
                          {"Sounds/broken.mp3", "cannot decode"}};
    for (const Case& c : cases) {
        // A new capture for each case keeps the count to one file. Both calls must return 0, but
        // only one of them may log.
        test::LogCapture log;
        EXPECT_EQ(audio->playEffect(c.file), 0u) << c.file;
        EXPECT_EQ(audio->playEffect(c.file), 0u) << c.file;
        ASSERT_EQ(log.lines.size(), 1u) << c.file;
        EXPECT_NE(log.lines[0].find(c.file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
    }
    // A good sound still plays afterwards.
    EXPECT_NE(audio->playEffect("Sounds/tone.wav"), 0u);
}

TEST_F(SdlAudioEngineTest, MusicLoopsPausesResumesAndStops) {
    audio->playBackgroundMusic("Sounds/tune.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "Sounds/tune.wav");
    audio->pauseBackgroundMusic();
    EXPECT_TRUE(audio->isMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isMusicPaused());
    EXPECT_TRUE(audio->isMusicPlaying());
    // Stopping the effects leaves the music alone.
    audio->stopAllEffects();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "");
}

TEST_F(SdlAudioEngineTest, MissingMusicIsReportedOnceAndStopsTheOldTune) {
    audio->playBackgroundMusic("Sounds/tune.wav", true);
    // Capturing starts once the good tune is playing, so the single line expected below belongs to
    // the missing file, although it is asked for twice.
    test::LogCapture log;
    audio->playBackgroundMusic("Sounds/none.mp3", true);
    audio->playBackgroundMusic("Sounds/none.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Sounds/none.mp3"), std::string::npos) << log.lines[0];
}

TEST(SdlAudioEngineDevice, AnUnavailableDeviceIsReportedOnceAndGivesNoBackend) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    test::LogCapture log;
    auto audio = SdlAudioEngine::create();
    EXPECT_FALSE(audio);
    EXPECT_EQ(log.lines.size(), 1u);
    // The environment outlives the test, so the working driver is put back for whatever opens
    // audio later in this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
