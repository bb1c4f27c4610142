// The level scene: the concrete layer of the chain, built for `nowPlayLevelNum`.
#include "Game/GameScene/GameScene.h"

engine::Scene* GameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (GameScene* layer = GameScene::create()) {
        scene->addChild(layer);
        // Before its first frame: a tap then costs the level no time at all.
        layer->showNewCards();
    }
    return scene;
}

GameScene* GameScene::create() {
    return engine::createWith(new (std::nothrow) GameScene(),
                              [](GameScene* s) { return s->init(); });
}

bool GameScene::init() {
    return GameSceneUIBase::init();
}
