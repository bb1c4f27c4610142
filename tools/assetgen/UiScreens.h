// The layouts of the game's interface files: home screen, level selection (fixed
// part and two pages of icons), in-game HUD and the first level's tips overlay.
#pragma once

#include <map>
#include <string>

#include "UiNode.h"

namespace assetgen {

class UiScreens {
public:
    /// Every interface file, keyed by asset-relative path.
    static std::map<std::string, UiFileDef> all();
};

}  // namespace assetgen
