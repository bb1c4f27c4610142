// Listeners for the single touch and for keys, attached to a node whose place
// in the scene graph sets their priority (what draws on top is asked first).
#include "engine/event/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

}  // namespace engine
