// The asset names the game's code asks for: every sprite frame of the level
// scene's sheets, the sounds, and the interface files with their named nodes.
#pragma once

#include <string>
#include <vector>

namespace assets_test {

/// Every frame name the level scene looks up in its three sheets.
std::vector<std::string> requiredFrames();

/// Sound files, asset-relative.
std::vector<std::string> soundFiles();

struct UiNodeRule {
    std::string file;  // asset-relative interface file
    std::string name;  // direct child of its root
    std::string kind;  // node kind the code relies on ("" = any)
    int tag;           // required tag, or -1 for any
};

/// Named nodes (direct children of the root) that the code looks up.
std::vector<UiNodeRule> requiredUiNodes();

}  // namespace assets_test
