#include "Game/GameScene/GameSceneUIBase.h"

#include "engine/notify/NotificationCenter.h"

bool GameSceneUIBase::init() {
    return GameTouchBase::init();
}

GameSceneUIBase::~GameSceneUIBase() {
    engine::NotificationCenter::instance().removeAllObservers(this);
}
