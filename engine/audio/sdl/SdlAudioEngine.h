// Sound through SDL2_mixer: effects decoded once and cached, played once on a
// free channel at pitch 1, centred, full gain; one music stream that loops.
// A sound that cannot be found or decoded is reported once and stays silent.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::audio {

class SdlAudioEngine : public AudioEngine {
public:
    /// Opens the audio device; null (one log line) when it cannot be opened, so
    /// the caller keeps the null backend.
    static std::unique_ptr<SdlAudioEngine> create();
    ~SdlAudioEngine() override;

    /// True while the effect `id` (from playEffect) is still sounding.
    bool isEffectPlaying(unsigned id) const;
    /// True while music plays (paused music counts as playing).
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    /// The file of the current music, "" when none.
    const std::string& currentMusic() const { return musicFile_; }
    /// Decoded effects kept for reuse.
    size_t cachedEffectCount() const { return chunks_.size(); }

protected:
    unsigned doPlayEffect(std::string_view file) override;
    void doStopAllEffects() override;
    void doPlayMusic(const std::string& file, bool loop) override;
    void doPauseMusic() override;
    void doResumeMusic() override;
    void doStopMusic() override;

private:
    SdlAudioEngine() = default;
    Mix_Chunk* chunkFor(std::string_view file);

    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: reported as unplayable
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::map<std::string, bool> badMusic_;
};

}  // namespace engine::audio
