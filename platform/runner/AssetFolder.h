// Where the game finds its assets when no --assets is given: beside the program,
// so that an installed game and one run from its build folder both find theirs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace runner {

class AssetFolder {
public:
    /// The folders a program in `programDir` looks in, in order: the installed layout's
    /// share folder (`../share/citrus-storm` from bin/), then a build folder's link to
    /// the source tree's res/.
    static std::vector<std::string> candidates(const std::string& programDir);
    /// Whether `folder` holds the game's assets: its marker file is there.
    static bool holdsAssets(const std::string& folder);
    /// That file, relative to an asset folder.
    static const char* marker();
    /// The first of `folders` that holds the game's assets, made canonical; nothing if none.
    static std::optional<std::string> find(const std::vector<std::string>& folders);
    /// The folder of the running program (SDL_GetBasePath), or "" when it cannot be told.
    static std::string programDir();
};

}  // namespace runner
