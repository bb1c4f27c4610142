// The level scene: the concrete layer of the chain, built for `nowPlayLevelNum`.
#pragma once

#include "Game/GameScene/GameSceneUIBase.h"

class GameScene : public GameSceneUIBase {
public:
    /// A new engine scene holding a level scene of the current level; with
    /// `demonstration`, the hint's: the level played by its solution.
    static engine::Scene* createScene(bool demonstration = false);
    /// A new level scene, or null when it cannot be set up.
    static GameScene* create(bool demonstration = false);
    bool init() override;

protected:
    GameScene() = default;
};
