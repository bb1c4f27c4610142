#include "GameGlobals.h"

int nowPlayLevelNum = 1;
int hatNum = 3;
