// The player's sound setting and its toggle buttons.
#include "SoundSetting.h"

#include <string>

#include "engine/audio/AudioEngine.h"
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
    return Store().getInteger(KEY, 0) != 0;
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
