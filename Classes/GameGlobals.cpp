// The game's few globals: the level being played and the hats left.
#include "GameGlobals.h"

int nowPlayLevelNum = 1;
int hatNum = 3;
