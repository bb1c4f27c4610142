// The game's sounds, synthesised: the background music loop and the effects
// named after their events ("Orange1", "Cloud", "Bullet", "Bomb", "Glass",
// "OrangePass", "OrangePain", "OrangeDie", "OrangeFastDie", "Qiuqian").
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class SoundBank {
public:
    /// Names of every sound, without folder and extension.
    static std::vector<std::string> names();
    /// The samples of sound `name` (mono, 44.1 kHz); empty for an unknown name.
    static std::vector<float> render(const std::string& name);
    /// Writes every sound as `<dir>/<name>.mp3`.
    static bool writeAll(const std::string& dir);
};

}  // namespace assetgen
