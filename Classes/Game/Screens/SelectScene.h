// The level selection screen: two pages of twelve level icons, unlocked by the
// stored progress and showing each level's best score and whether it was passed
// (locked ones their number, dimmed), the highest of those scores, the page
// buttons and the way back home.
#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListener;
}

class SelectScene : public engine::Layer {
public:
    /// A scene holding a new selection screen.
    static engine::Scene* createScene();
    static SelectScene* create();
    ~SelectScene() override;
    bool init() override;

    /// Handler of "btnGo" (tag 1), "btnBack" (tag 2) and "btnHome" (tag 3).
    void btnCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    /// Page 1 (levels 1 to 12), page 2 (13 to 24) and what stays in place.
    engine::Node* frontNode = nullptr;
    engine::Node* behindNode = nullptr;
    engine::Node* selectNode = nullptr;

private:
    SelectScene() = default;
    /// True while either page slides.
    bool pagesMoving() const;
    /// Starts the level of the unlocked icon under `location`, if any.
    void tapLevel(engine::Vec2 location, const std::vector<engine::Node*>& icons,
                  engine::EventListener* listener);

    std::vector<engine::Node*> unlockedIcons_;  // for the dump; owned by the pages
    std::vector<int> passedLevels_;             // for the dump
    std::vector<int> starsOf_;                  // each unlocked level's best stars, from 1
};
