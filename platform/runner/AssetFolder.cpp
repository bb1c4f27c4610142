// Where the game finds its assets when no --assets is given; see AssetFolder.h.
#include "platform/runner/AssetFolder.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <filesystem>

#ifndef CITRUS_INSTALLED_ASSETS
#define CITRUS_INSTALLED_ASSETS "../share/citrus-storm"
#endif

namespace runner {
namespace fs = std::filesystem;

namespace {

// One file every asset folder has: a folder without it is not the game's.
const char* const kMarker = "Game/GameScene/ConfigLevelFile.csv";

}  // namespace

std::vector<std::string> AssetFolder::candidates(const std::string& programDir) {
    if (programDir.empty()) return {};
    const fs::path dir(programDir);
    // NOTE: CMake links res/ into the build folder beside the program; the installed
    // program has no such link and no path into the source tree is built in.
    return {(dir / CITRUS_INSTALLED_ASSETS).lexically_normal().string(),
            (dir / "res").lexically_normal().string()};
}

bool AssetFolder::holdsAssets(const std::string& folder) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(folder) / kMarker, ec);
}

const char* AssetFolder::marker() {
    return kMarker;
}

std::optional<std::string> AssetFolder::find(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (!holdsAssets(folder)) continue;
        fs::path real = fs::canonical(folder, ec);
        return ec ? folder : real.string();
    }
    return std::nullopt;
}

std::string AssetFolder::programDir() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string dir = base;
    SDL_free(base);
    return dir;
}

}  // namespace runner
