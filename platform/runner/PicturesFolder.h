// Where F12 puts a screenshot: the user's pictures folder as the XDG user
// directories name it (XDG_PICTURES_DIR in user-dirs.dirs), else ~/Pictures when
// it exists, else the home folder; and a file name there that is not taken.
#pragma once

#include <ctime>
#include <string>

namespace runner {

class PicturesFolder {
public:
    /// The folder for `home` and `configHome` (XDG_CONFIG_HOME; empty: ~/.config).
    /// Empty when there is no home.
    static std::string find(const std::string& home, const std::string& configHome);
    /// The folder for this user (HOME and XDG_CONFIG_HOME).
    static std::string forUser();
    /// "citrus-storm-YYYY-MM-DD-HHMMSS.png" in `folder`, with "-2", "-3"... added when
    /// a file of that name is there already.
    static std::string freeName(const std::string& folder, std::time_t when);
};

}  // namespace runner
