// The held object of the running level, for the gamepad.
#include "platform/runner/HeldObject.h"

#include "Game/GameScene/GameTouchBase.h"
#include "engine/director/Director.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace runner {

// Walks from the director's running scene to its first child and on to the held object, giving
// nothing as soon as one condition for dragging fails.
std::optional<engine::Vec2> heldObjectToDrag() {
    auto& director = engine::Director::instance();
    engine::Scene* scene = director.getRunningScene();
    if (!scene || director.isPaused() || director.hasPendingScene()) return std::nullopt;
    const auto& kids = scene->getChildren();
    // The cast gives null when the first child is not a level, so other screens end in nullopt
    // too.
    auto* level = kids.empty() ? nullptr : dynamic_cast<GameTouchBase*>(kids.front());
    if (!level || !level->fallSpt || !level->touchListener || !level->touchListener->isEnabled())
        return std::nullopt;
    engine::Node* parent = level->fallSpt->getParent();
    if (!parent) return std::nullopt;
    // A node's position is relative to its parent, so the parent converts it.
    return parent->convertToWorldSpace(level->fallSpt->getPosition());
}

}  // namespace runner
