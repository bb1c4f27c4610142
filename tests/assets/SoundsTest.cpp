// Every sound decodes through SDL_mixer (dummy audio device) to a sensible length
// and loudness; the music loop is long enough and quiet at its ends, so the
// loop point does not click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "AssetNames.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static std::string path(const std::string& asset) {
        return std::string(CITRUS_ASSET_DIR) + "/" + asset;
    }
};

struct Decoded {
    double seconds = 0;
    double peak = 0;      // 0..1
    double headPeak = 0;  // first 10 ms
    double tailPeak = 0;  // last 10 ms
};

Decoded decode(Mix_Chunk* chunk) {
    Decoded d;
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    const long n = long(chunk->alen / sizeof(int16_t));
    const long head = kRate * kChannels / 1000, tail = kRate * kChannels / 100;
    d.seconds = double(n) / (kRate * kChannels);
    for (long i = 0; i < n; ++i) {
        double v = std::abs(s[i]) / 32768.0;
        d.peak = std::max(d.peak, v);
        if (i < head) d.headPeak = std::max(d.headPeak, v);
        if (i >= n - tail) d.tailPeak = std::max(d.tailPeak, v);
    }
    return d;
}

TEST_F(Sounds, EveryEffectDecodesShortAndAudible) {
    for (const std::string& asset : assets_test::soundFiles()) {
        if (asset == "Game/Sounds/BG.mp3") continue;
        Mix_Chunk* chunk = Mix_LoadWAV(path(asset).c_str());
        ASSERT_NE(chunk, nullptr) << asset << ": " << Mix_GetError();
        Decoded d = decode(chunk);
        Mix_FreeChunk(chunk);
        EXPECT_GT(d.seconds, 0.1) << asset;
        EXPECT_LT(d.seconds, 3.5) << asset;
        EXPECT_GT(d.peak, 0.3) << asset << " is nearly silent";
        EXPECT_LT(d.tailPeak, 0.1) << asset << " ends abruptly";
    }
}

TEST_F(Sounds, MusicLoopsForTwentySecondsOrMoreWithQuietEnds) {
    const std::string bg = path("Game/Sounds/BG.mp3");
    Mix_Music* music = Mix_LoadMUS(bg.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    Mix_FreeMusic(music);

    Mix_Chunk* chunk = Mix_LoadWAV(bg.c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    Decoded d = decode(chunk);
    Mix_FreeChunk(chunk);
    EXPECT_GE(d.seconds, 20.0);
    EXPECT_GT(d.peak, 0.4);
    // The loop starts from silence and ends in silence, so whatever a decoder adds or trims
    // at the loop point joins silence to silence.
    EXPECT_LT(d.headPeak, 0.05);
    EXPECT_LT(d.tailPeak, 0.05);
}

}  // namespace
