// Listeners for the single touch and for keys, attached to a node whose place
// in the scene graph sets their priority (what draws on top is asked first).
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/event/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    bool enabled_ = true, registered_ = false;
    Node* node_ = nullptr;
    unsigned order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    /// Returning true claims the touch: its moves and its end then come here.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    /// A swallowing listener that claims a touch hides it from those below.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    EventListenerTouchOneByOne() = default;
    bool swallow_ = false;
};

/// Key codes the game uses.
enum class KeyCode : int {
    KEY_NONE = 0,
    /// The device's back key, shared with Escape.
    KEY_BACK = 6,
    KEY_ESCAPE = 6,
    /// The developer's key for the physics debug drawing.
    KEY_F3 = 92,
    KEY_F11 = 100,
    /// Letter keys the desktop game uses: P pauses, M mutes.
    KEY_M = 101,
    KEY_P = 102,
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() = default;
};

}  // namespace engine
