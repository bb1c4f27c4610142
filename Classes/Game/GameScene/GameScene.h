// The level scene: the concrete layer of the chain, built for `nowPlayLevelNum`.
#pragma once

#include "Game/GameScene/GameSceneUIBase.h"

class GameScene : public GameSceneUIBase {
public:
    /// A new engine scene holding a level scene of the current level.
    static engine::Scene* createScene();
    /// A new level scene, or null when it cannot be set up.
    static GameScene* create();
    bool init() override;

protected:
    GameScene() = default;
};
