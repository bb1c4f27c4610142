// Sound effects and background music. Effects play once at pitch 1, pan 0,
// gain 1; music loops. The null backend plays nothing; every request is still
// reported to the observer (the trace and tests use it).
#include "engine/audio/AudioEngine.h"

#include "engine/audio/null/NullAudioEngine.h"

namespace engine {
namespace {
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<audio::NullAudioEngine>();
    return engine;
}
}  // namespace

std::function<void(const std::string&, const std::string&)> AudioEngine::onRequest;

AudioEngine& AudioEngine::instance() {
    return *current();
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    current() = engine ? std::move(engine) : std::make_unique<audio::NullAudioEngine>();
}

unsigned AudioEngine::playEffect(std::string_view file) {
    if (onRequest) onRequest("sound", std::string(file));
    return doPlayEffect(file);
}

void AudioEngine::stopAllEffects() {
    doStopAllEffects();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (onRequest) onRequest("music", file);
    doPlayMusic(file, loop);
}

void AudioEngine::pauseBackgroundMusic() {
    doPauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    doResumeMusic();
}
void AudioEngine::stopBackgroundMusic() {
    doStopMusic();
}

}  // namespace engine
