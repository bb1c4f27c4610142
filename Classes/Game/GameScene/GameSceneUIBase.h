// The level scene's third layer of concerns: the in-game interface.
#pragma once

#include "Game/GameScene/GameTouchBase.h"

class GameSceneUIBase : public GameTouchBase {
public:
    bool init() override;
    ~GameSceneUIBase() override;

protected:
    GameSceneUIBase() = default;
};
