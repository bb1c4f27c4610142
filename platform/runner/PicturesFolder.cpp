// The user's pictures folder and a free file name in it.
#include "platform/runner/PicturesFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace runner {
namespace fs = std::filesystem;

// forUser() reads the environment and passes it to find(), which tries the configured folder, then
// Pictures, and falls back to home. freeName() then builds a path in a folder from a local time
// stamp.
std::string PicturesFolder::find(const std::string& home, const std::string& configHome) {
    if (home.empty()) return "";
    // A relative configHome is ignored: "conf" leads to home + "/.config".
    std::string config =
        configHome.empty() || configHome[0] != '/' ? home + "/.config" : configHome;
    std::error_code ec;
    // The file's lines look like XDG_PICTURES_DIR="$HOME/Pictures" (or an absolute path).
    std::ifstream in(config + "/user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0) continue;
        size_t end = line.find('"', key.size());
        if (end == std::string::npos) continue;
        std::string dir = line.substr(key.size(), end - key.size());
        // "$HOME" is five characters, so "$HOME/Shots" with home "/u" becomes "/u/Shots".
        if (dir.rfind("$HOME", 0) == 0)
            dir = home + dir.substr(5);
        else if (dir.empty() || dir[0] != '/')
            continue;
        // A configured folder that does not exist is passed over and the search goes on.
        if (fs::is_directory(dir, ec)) return dir;
    }
    if (fs::is_directory(home + "/Pictures", ec)) return home + "/Pictures";
    return home;
}

std::string PicturesFolder::forUser() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // getenv() gives null for an unset variable, and a std::string cannot be built from null.
    return find(home ? home : "", config ? config : "");
}

std::string PicturesFolder::freeName(const std::string& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    std::string base = folder + "/citrus-storm-" + stamp;
    std::error_code ec;
    std::string name = base + ".png";
    // Counting starts at 2 because the plain name is the first.
    for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n) + ".png";
    return name;
}

}  // namespace runner
