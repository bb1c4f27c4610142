// The player's sound setting and its toggle buttons.
#include "SoundSetting.h"

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/store/Store.h"

using namespace engine;

namespace {

constexpr const char* ON = "SoundOn";
constexpr const char* OFF = "SoundOff";

}  // namespace

void SoundSetting::apply() {
    AudioEngine::instance().setMuted(isMuted());
}

bool SoundSetting::isMuted() {
    const int stored = Store().getInteger(KEY, 0);
    // Read as ever (anything but 0 mutes), said once a run: it is read at every screen.
    static int said = 0;
    if (stored != 0 && stored != 1 && stored != said) {
        logWarning("records", "%s is %d, neither 0 nor 1: read as 1 (muted)", KEY, stored);
        said = stored;
    }
    return stored != 0;
}

void SoundSetting::toggle(ui::Button* button) {
    const bool muted = !isMuted();
    Store().setInteger(KEY, muted ? 1 : 0);
    AudioEngine::instance().setMuted(muted);
    showOn(button);
}

void SoundSetting::showOn(ui::Button* button) {
    if (!button) return;
    const std::string& file = button->getNormalFile();
    // The folder is whatever precedes the state's name in the interface file's picture.
    size_t at = file.rfind(OFF);
    if (at == std::string::npos) at = file.rfind(ON);
    if (at == std::string::npos) return;
    const std::string base = file.substr(0, at) + (isMuted() ? OFF : ON);
    if (file == base + "Normal.png") return;
    button->loadTextures(base + "Normal.png", base + "Pressed.png", base + "Disabled.png");
}
