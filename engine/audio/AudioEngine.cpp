// Sound effects and background music. Effects play once at pitch 1, pan 0,
// gain 1; music loops. The null backend plays nothing; every request is still
// reported to the observer (the trace and tests use it).
#include "engine/audio/AudioEngine.h"

#include "engine/audio/null/NullAudioEngine.h"

namespace engine {
namespace {
// Holds the one engine in use and remembers the music the game wants apart from what the device is
// doing. Play, pause and resume reach the backend's do...() methods only while unmuted, but the
// music wish is recorded either way. Unmuting, or installing an engine that carries on the music,
// replays that record. The slot starts with the null engine, so instance() has an object to return
// from the beginning.
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<audio::NullAudioEngine>();
    return engine;
}
}  // namespace

std::function<void(const std::string&, const std::string&)> AudioEngine::onRequest;

AudioEngine& AudioEngine::instance() {
    return *current();
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine, bool carryOnMusic) {
    std::unique_ptr<AudioEngine> next =
        engine ? std::move(engine) : std::make_unique<audio::NullAudioEngine>();
    if (carryOnMusic) {
        const AudioEngine& old = *current();
        next->muted_ = old.muted_;
        next->musicFile_ = old.musicFile_;
        next->musicLoop_ = old.musicLoop_;
        next->musicPaused_ = old.musicPaused_;
        if (!next->muted_ && !next->musicFile_.empty()) {
            next->doPlayMusic(next->musicFile_, next->musicLoop_);
            if (next->musicPaused_) next->doPauseMusic();
        }
    }
    // Destroys the old engine, so its state must be copied before this, and references from an
    // earlier instance() call end here.
    current() = std::move(next);
}

unsigned AudioEngine::playEffect(std::string_view file) {
    if (onRequest) onRequest("sound", std::string(file));
    return muted_ ? 0 : doPlayEffect(file);
}

void AudioEngine::stopAllEffects() {
    doStopAllEffects();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (onRequest) onRequest("music", file);
    musicFile_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
    if (!muted_) doPlayMusic(file, loop);
}

void AudioEngine::pauseBackgroundMusic() {
    musicPaused_ = true;
    if (!muted_) doPauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    if (!muted_) doResumeMusic();
}
void AudioEngine::stopBackgroundMusic() {
    // Forgetting the file keeps a later unmute from bringing the music back.
    musicFile_.clear();
    doStopMusic();
}

void AudioEngine::setMuted(bool muted) {
    // Without this, unmuting twice would ask the backend to play the music again.
    if (muted == muted_) return;
    muted_ = muted;
    if (muted) {
        doStopAllEffects();
        doStopMusic();
        return;
    }
    if (musicFile_.empty()) return;
    doPlayMusic(musicFile_, musicLoop_);
    // Playing starts unpaused, so a pause made before or during the mute is applied again.
    if (musicPaused_) doPauseMusic();
}

}  // namespace engine
