// The player's sound setting: music and effects on or off, kept in the records
// store under its own key, and the toggle buttons (home screen and level
// interface) that show and change it. Muted, nothing sounds; the audio engine
// still reports every request, so the trace shows what would have played.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

class SoundSetting {
public:
    /// The record: 1 while the sound is off, 0 (or absent) while it is on.
    static constexpr const char* KEY = "GameSoundMuted";

    /// Gives the audio engine the stored setting (at launch).
    static void apply();
    /// True while the player has the sound off.
    static bool isMuted();
    /// Turns the sound off or on, stores that, and shows it on `button` (may be null).
    static void toggle(engine::ui::Button* button);
    /// Gives `button` the pictures of the setting: its files are <folder>/SoundOn<Look>.png
    /// with the sound on and <folder>/SoundOff<Look>.png with it off.
    static void showOn(engine::ui::Button* button);
};
