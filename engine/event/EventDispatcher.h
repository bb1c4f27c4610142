// Delivers the single touch and keys to listeners. A touch goes first to the
// listener whose node draws on top; a claimed touch's moves and end go only to
// its claimers. Nothing is delivered while a scene transition runs, and no touch
// while the director is paused (keys still are: they may resume the game).
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"

namespace engine {

class Node;
class Scene;

class EventDispatcher {
public:
    /// Registers `listener` (retained) at the priority of `node` in the scene graph.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);

    void dispatchTouchBegan(Vec2 location);
    void dispatchTouchMoved(Vec2 location);
    void dispatchTouchEnded(Vec2 location);
    void dispatchTouchCancelled(Vec2 location);
    void dispatchKey(KeyCode code, bool pressed);

    /// True while a touch is down.
    bool isTouchDown() const { return touchDown_; }
    void clear();

private:
    /// Touch listeners of running nodes, top-most first; kept until the scene graph or
    /// the listeners change.
    const std::vector<EventListenerTouchOneByOne*>& touchListenersByPriority();
    bool blocked() const;
    bool touchesBlocked() const;
    void deliverToClaimers(int kind);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers_;
    Touch touch_;
    bool touchDown_ = false;
    unsigned nextOrder_ = 0;

    unsigned listenersVersion_ = 0;
    std::vector<EventListenerTouchOneByOne*> byPriority_;
    bool byPriorityValid_ = false;
    const Scene* byPriorityScene_ = nullptr;
    unsigned byPriorityGraph_ = 0, byPriorityListeners_ = 0;
};

}  // namespace engine
