// Delivers the single touch and keys to listeners. A touch goes first to the
// listener whose node draws on top; a claimed touch's moves and end go only to
// its claimers. Nothing is delivered while a scene transition runs, and no touch
// while the director is paused (keys still are: they may resume the game).
#include "engine/event/EventDispatcher.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Numbers, in draw order (negative-z children, the node, then the rest), the nodes
// of `nodes` found in the tree under `node`; the others keep -1.
void numberInDrawOrder(Node* node, const std::vector<const Node*>& nodes, std::vector<int>& order,
                       int& next) {
    const auto& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(kids[i], nodes, order, next);
    const int mine = next++;
    for (size_t k = 0; k < nodes.size(); ++k)
        if (nodes[k] == node) order[k] = mine;
    for (; i < kids.size(); ++i) numberInDrawOrder(kids[i], nodes, order, next);
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
    ++listenersVersion_;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    listener->registered_ = false;
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    ++listenersVersion_;
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    for (auto& l : listeners_)
        if (l->node_ == node) l->registered_ = false;
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l->node_ == node; });
    ++listenersVersion_;
    std::erase_if(claimers_,
                  [&](const RefPtr<EventListenerTouchOneByOne>& l) { return l->node_ == node; });
}

bool EventDispatcher::blocked() const {
    Scene* running = Director::instance().getRunningScene();
    return !running || dynamic_cast<TransitionScene*>(running) != nullptr;
}

bool EventDispatcher::touchesBlocked() const {
    return blocked() || Director::instance().isPaused();
}

const std::vector<EventListenerTouchOneByOne*>& EventDispatcher::touchListenersByPriority() {
    Scene* running = Director::instance().getRunningScene();
    // NOTE: the order only changes with the scene graph or the listeners; it is worked
    // out again only then, not on every touch.
    if (byPriorityValid_ && byPriorityScene_ == running &&
        byPriorityGraph_ == Node::sceneGraphVersion() && byPriorityListeners_ == listenersVersion_)
        return byPriority_;
    std::vector<EventListenerTouchOneByOne*> touch;
    std::vector<const Node*> nodes;
    for (auto& l : listeners_) {
        if (auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l.get())) {
            touch.push_back(t);
            nodes.push_back(t->node_);
        }
    }
    std::vector<int> order(nodes.size(), -1);
    int next = 0;
    if (running) numberInDrawOrder(running, nodes, order, next);
    std::vector<std::pair<int, EventListenerTouchOneByOne*>> ranked;
    for (size_t k = 0; k < touch.size(); ++k)
        if (order[k] >= 0 && touch[k]->node_->isRunning()) ranked.emplace_back(order[k], touch[k]);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->order_ > b.second->order_;  // the later registration on one node first
    });
    byPriority_.clear();
    for (auto& [o, t] : ranked) byPriority_.push_back(t);
    byPriorityValid_ = true;
    byPriorityScene_ = running;
    byPriorityGraph_ = Node::sceneGraphVersion();
    byPriorityListeners_ = listenersVersion_;
    return byPriority_;
}

void EventDispatcher::dispatchTouchBegan(Vec2 location) {
    if (touchesBlocked()) return;
    touch_.begin(location);
    touchDown_ = true;
    claimers_.clear();
    Event event;
    std::vector<RefPtr<EventListenerTouchOneByOne>> candidates;
    for (auto* l : touchListenersByPriority()) candidates.emplace_back(l);
    for (auto& l : candidates) {
        if (!l->registered_ || !l->isEnabled() || !l->onTouchBegan) continue;
        if (l->onTouchBegan(&touch_, &event)) {
            claimers_.push_back(l);
            if (l->isSwallowTouches()) break;
        }
    }
}

void EventDispatcher::deliverToClaimers(int kind) {
    Event event;
    auto claimers = claimers_;
    for (auto& l : claimers) {
        if (!l->registered_) continue;
        auto& fn = kind == 0 ? l->onTouchMoved : kind == 1 ? l->onTouchEnded : l->onTouchCancelled;
        if (fn) fn(&touch_, &event);
    }
}

void EventDispatcher::dispatchTouchMoved(Vec2 location) {
    if (!touchDown_) return;
    touch_.moveTo(location);
    if (touchesBlocked()) return;
    deliverToClaimers(0);
}

void EventDispatcher::dispatchTouchEnded(Vec2 location) {
    if (!touchDown_) return;
    touch_.moveTo(location);
    touchDown_ = false;
    // A touch that ends while the game is paused is called off, not delivered: what it
    // began (a pressed button) lets go, and nothing it would have done happens.
    if (!blocked()) deliverToClaimers(Director::instance().isPaused() ? 2 : 1);
    claimers_.clear();
}

void EventDispatcher::dispatchTouchCancelled(Vec2 location) {
    if (!touchDown_) return;
    touch_.moveTo(location);
    touchDown_ = false;
    if (!blocked()) deliverToClaimers(2);
    claimers_.clear();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (blocked()) return;
    Event event;
    std::vector<RefPtr<EventListener>> all = listeners_;
    for (auto& l : all) {
        auto* k = dynamic_cast<EventListenerKeyboard*>(l.get());
        if (!k || !k->registered_ || !k->isEnabled() || !k->node_->isRunning()) continue;
        auto& fn = pressed ? k->onKeyPressed : k->onKeyReleased;
        if (fn) fn(code, &event);
    }
}

void EventDispatcher::clear() {
    for (auto& l : listeners_) l->registered_ = false;
    listeners_.clear();
    ++listenersVersion_;
    claimers_.clear();
    touchDown_ = false;
}

}  // namespace engine
