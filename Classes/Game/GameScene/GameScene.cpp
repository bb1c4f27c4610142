// The level scene: the concrete layer of the chain, built for `nowPlayLevelNum`.
#include "Game/GameScene/GameScene.h"

#include "Game/GameScene/HintDemonstration.h"
#include "Game/GameScene/HintScript.h"
#include "GameGlobals.h"

engine::Scene* GameScene::createScene(bool demonstration) {
    engine::Scene* scene = engine::Scene::create();
    GameScene* layer = GameScene::create(demonstration);
    if (!layer) return scene;
    scene->addChild(layer);
    if (demonstration) {
        // Held until its scene is on the screen: the solution's times count from there.
        layer->setPaused(true);
        if (auto* d = HintDemonstration::create(layer, HintScript::load(nowPlayLevelNum)))
            scene->addChild(d, 20);
    } else {
        // Before its first frame: a tap then costs the level no time at all.
        layer->showNewCards();
    }
    return scene;
}

GameScene* GameScene::create(bool demonstration) {
    return engine::createWith(new (std::nothrow) GameScene(), [demonstration](GameScene* s) {
        s->demonstration = demonstration;
        return s->init();
    });
}

bool GameScene::init() {
    return GameSceneUIBase::init();
}
