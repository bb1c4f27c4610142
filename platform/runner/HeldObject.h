// What a gamepad needs to know of the game: where the object the player drags
// is, while the running screen is a level that takes a finger.
#pragma once

#include <optional>

#include "engine/base/Types.h"

namespace runner {

/// The held object's place on the screen while the level takes touches (not paused,
/// not behind the first level's tips, before the last drop); nothing otherwise.
std::optional<engine::Vec2> heldObjectToDrag();

}  // namespace runner
