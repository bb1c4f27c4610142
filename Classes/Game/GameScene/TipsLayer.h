// The first level's tips: a dimmed overlay that takes every touch, two pages
// of tips sliding in from above, and "BeginGame" posted when it is closed.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class TipsLayer : public engine::LayerColor {
public:
    /// A new overlay, or null when it cannot be set up.
    static TipsLayer* create();
    ~TipsLayer() override;
    bool init() override;

    /// The tips button: the first press shows the second page, the next one closes.
    void btnCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    TipsLayer() = default;
};
