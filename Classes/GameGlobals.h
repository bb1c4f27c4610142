// The game's few globals: the level being played and the hats left.
#pragma once

/// The number of the level being played, 1 when the app starts.
extern int nowPlayLevelNum;
/// The hats the player has left, 3 when the app starts; never stored.
extern int hatNum;
