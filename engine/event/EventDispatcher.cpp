// Delivers the single touch and keys to listeners. A touch goes first to the
// listener whose node draws on top; a claimed touch's moves and end go only to
// its claimers. Nothing is delivered while a scene transition runs.
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <map>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Draw order of the running scene: negative-z children, the node, then the rest.
void collectDrawOrder(Node* node, std::map<const Node*, int>& order, int& next) {
    const auto& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        collectDrawOrder(kids[i], order, next);
    order[node] = next++;
    for (; i < kids.size(); ++i) collectDrawOrder(kids[i], order, next);
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    listener->registered_ = false;
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    for (auto& l : listeners_)
        if (l->node_ == node) l->registered_ = false;
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l->node_ == node; });
    std::erase_if(claimers_,
                  [&](const RefPtr<EventListenerTouchOneByOne>& l) { return l->node_ == node; });
}

bool EventDispatcher::blocked() const {
    Scene* running = Director::instance().getRunningScene();
    return !running || dynamic_cast<TransitionScene*>(running) != nullptr;
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::touchListenersByPriority() const {
    std::map<const Node*, int> order;
    int next = 0;
    if (Scene* running = Director::instance().getRunningScene())
        collectDrawOrder(running, order, next);
    std::vector<EventListenerTouchOneByOne*> result;
    for (auto& l : listeners_) {
        auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l.get());
        if (t && order.count(t->node_) && t->node_->isRunning()) result.push_back(t);
    }
    std::stable_sort(result.begin(), result.end(), [&](auto* a, auto* b) {
        int oa = order.at(a->node_), ob = order.at(b->node_);
        if (oa != ob) return oa > ob;
        return a->order_ > b->order_;  // the later registration on one node first
    });
    return result;
}

void EventDispatcher::dispatchTouchBegan(Vec2 location) {
    if (blocked()) return;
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
    if (blocked()) return;
    deliverToClaimers(0);
}

void EventDispatcher::dispatchTouchEnded(Vec2 location) {
    if (!touchDown_) return;
    touch_.moveTo(location);
    touchDown_ = false;
    if (!blocked()) deliverToClaimers(1);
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
    claimers_.clear();
    touchDown_ = false;
}

}  // namespace engine
