// What a player faces in a level, read from the shipped files the way the game reads
// them: the objects to drop (configuration table, picture sizes from the sheets), where
// they may be held, the oranges and what else blocks a drop, and the hazards' delay.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/base/Types.h"

namespace levels {

struct DropObject {
    std::string kind;   // "cube", "triangle", ...
    engine::Size size;  // the picture's size, which fixes the allowed band
};

struct LevelSetup {
    int level = 0;
    float minHeight = 0, maxHeight = 575;
    std::vector<DropObject> objects;  // in the order they are offered
    std::vector<engine::Vec2> oranges;
    std::vector<engine::Rect> machines;  // the laser machines' pictures, either way they face
    std::vector<engine::Vec2> panes;     // glass panes' centres
    float hazardDelay = 2;               // seconds from the last drop to the cloud
    bool tips = false;                   // level 1 opens with the tips overlay

    /// Where the centre of `o` may be held: x from w/2 to the screen's width - w/2, y from
    /// minHeight + h/2 to maxHeight - h/2.
    engine::Rect band(const DropObject& o) const;
    /// False where the map alone already refuses the drop of `o` at `p` (near an orange,
    /// a laser machine or a glass pane); objects dropped before are not known here.
    bool allowed(const DropObject& o, engine::Vec2 p) const;
};

/// Reads level `level` from the asset folder `resDir`.
engine::Result<LevelSetup> readLevelSetup(const std::string& resDir, int level);

}  // namespace levels
