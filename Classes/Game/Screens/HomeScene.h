// The home screen: title, play, feedback and rating buttons, the music, and
// the back key that ends the game.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class HomeScene : public engine::Layer {
public:
    /// A scene holding a new home screen.
    static engine::Scene* createScene();
    static HomeScene* create();
    bool init() override;

    /// Handler of the home screen's buttons.
    void btnCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    HomeScene() = default;
};
