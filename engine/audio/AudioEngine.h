// Sound effects and background music. Effects play once at pitch 1, pan 0,
// gain 1; music loops. The null backend plays nothing; every request is still
// reported to the observer (the trace and tests use it), also while muted.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    /// The engine in use (the null one until the platform installs a device).
    static AudioEngine& instance();
    /// Replaces the engine in use (null: the null engine). With `carryOnMusic` the new
    /// engine takes over the mute and starts the music that was asked for and not
    /// stopped (paused if it was).
    static void install(std::unique_ptr<AudioEngine> engine, bool carryOnMusic = false);

    /// Plays an asset file once; returns an id (0 when nothing plays). Allocates
    /// nothing unless an observer is set, so a contact may ask for a sound.
    unsigned playEffect(std::string_view file);
    void stopAllEffects();
    /// Starts looping music, replacing what plays.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();

    /// Muted, nothing sounds: effects are not played and the music is stopped. The music
    /// asked for meanwhile is remembered and starts again, from its beginning, on unmute.
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

    /// Sees every effect and music request: kind is "sound" or "music".
    static std::function<void(const std::string& kind, const std::string& file)> onRequest;

protected:
    virtual unsigned doPlayEffect(std::string_view file) = 0;
    virtual void doStopAllEffects() = 0;
    virtual void doPlayMusic(const std::string& file, bool loop) = 0;
    virtual void doPauseMusic() = 0;
    virtual void doResumeMusic() = 0;
    virtual void doStopMusic() = 0;

private:
    bool muted_ = false;
    // The music the game wants, played or not: what unmuting brings back.
    std::string musicFile_;
    bool musicLoop_ = true, musicPaused_ = false;
};

}  // namespace engine
