// The SDL2_mixer backend.
#include "engine/audio/sdl/SdlAudioEngine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine::audio {
namespace {

// Plays effects and one music stream through SDL2_mixer. create() starts the audio subsystem, the
// decoders and the device in that order, and the destructor shuts them down in reverse. Effects
// pass through chunkFor(), which keeps each decoded file, while music is loaded anew for each
// start and only its failures are remembered.
constexpr int CHANNELS = 32;

}  // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("audio", "no audio device (%s); playing without sound", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Stereo at 44100 Hz; 1024 sample frames are about 23 ms, so a larger buffer would delay
    // effects audibly.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("audio", "cannot open the audio device (%s); playing without sound",
                   Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

SdlAudioEngine::~SdlAudioEngine() {
    // Playback halts before its data is freed, and the data is freed before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioEngine::chunkFor(std::string_view name) {
    // Found without building a string: effects are asked for from contacts.
    auto it = chunks_.find(name);
    // A stored null counts as found too, so a bad file is searched for and logged only once.
    if (it != chunks_.end()) return it->second;
    const std::string file(name);
    std::string path = FileUtils::instance().fullPathForFilename(file);
    Mix_Chunk* chunk = nullptr;
    if (path.empty())
        logError("audio", "sound not found: %s", file.c_str());
    else if (!(chunk = Mix_LoadWAV(path.c_str())))
        logError("audio", "cannot decode sound %s: %s", file.c_str(), Mix_GetError());
    chunks_[file] = chunk;
    return chunk;
}

unsigned SdlAudioEngine::doPlayEffect(std::string_view file) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return 0;  // every channel busy: this one is dropped
    // Volume is a setting of the channel, so it is set anew for each effect.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    Mix_SetPanning(channel, 255, 255);  // centred
    // Channel 0 becomes id 1, leaving 0 to mean that nothing played.
    return unsigned(channel) + 1;
}

bool SdlAudioEngine::isEffectPlaying(unsigned id) const {
    // Id 0 must be refused: it would become channel -1, which Mix_Playing() takes as all channels.
    return id > 0 && int(id) <= CHANNELS && Mix_Playing(int(id) - 1) != 0;
}

void SdlAudioEngine::doStopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlAudioEngine::doPlayMusic(const std::string& file, bool loop) {
    // NOTE: asking again for the music that already plays leaves it playing: the
    // home screen asks each time it is shown and the tune should not restart.
    if (music_ && file == musicFile_ && Mix_PlayingMusic() && !Mix_PausedMusic()) return;
    // Paused or finished music gets here too and starts from its beginning. The stop comes before
    // the checks below, so asking for an unplayable file leaves silence.
    doStopMusic();
    if (badMusic_.count(file)) return;
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        logError("audio", "music not found: %s", file.c_str());
        badMusic_[file] = true;
        return;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logError("audio", "cannot decode music %s: %s", file.c_str(), Mix_GetError());
        badMusic_[file] = true;
        return;
    }
    // Names the loaded music; the base class has its own private musicFile_ for the wanted one,
    // which stays set when loading fails.
    musicFile_ = file;
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    // Here -1 loops endlessly and 1 plays once, whereas Mix_PlayChannel() counts extra repeats and
    // takes 0 for once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        logError("audio", "cannot play music %s: %s", file.c_str(), Mix_GetError());
}

void SdlAudioEngine::doPauseMusic() {
    if (music_) Mix_PauseMusic();
}

void SdlAudioEngine::doResumeMusic() {
    if (music_) Mix_ResumeMusic();
}

void SdlAudioEngine::doStopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // Reset so that a second stop, or the destructor, does not free the same music again.
    music_ = nullptr;
    musicFile_.clear();
}

bool SdlAudioEngine::isMusicPlaying() const {
    return music_ && Mix_PlayingMusic() != 0;
}

bool SdlAudioEngine::isMusicPaused() const {
    return music_ && Mix_PausedMusic() != 0;
}

}  // namespace engine::audio
