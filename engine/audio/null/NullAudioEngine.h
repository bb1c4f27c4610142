// An audio engine without a device: requests are accepted and nothing plays.
#pragma once

#include "engine/audio/AudioEngine.h"

namespace engine::audio {

class NullAudioEngine : public AudioEngine {
protected:
    unsigned doPlayEffect(std::string_view) override { return 0; }
    void doStopAllEffects() override {}
    void doPlayMusic(const std::string&, bool) override {}
    void doPauseMusic() override {}
    void doResumeMusic() override {}
    void doStopMusic() override {}
};

}  // namespace engine::audio
