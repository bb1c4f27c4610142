// Steps every running action once per frame. Actions live on their node; this
// keeps the list of nodes that have any, in the order they first got one.
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionManager::addTarget(Node* target, Action*) {
    if (std::find(targets_.begin(), targets_.end(), target) == targets_.end())
        targets_.push_back(target);
}

void ActionManager::forgetTarget(Node* target) {
    auto it = std::find(targets_.begin(), targets_.end(), target);
    if (it != targets_.end()) *it = nullptr;
}

void ActionManager::update(double dt, unsigned frame) {
    // Nodes may die or gain actions while we step: walk a snapshot, holding each node.
    size_t count = targets_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* node = targets_[i];
        if (!node || !node->isRunning() || node->actions_.empty() || node->isHeld()) continue;
        RefPtr<Node> keep(node);
        snapshot_.assign(node->actions_.begin(), node->actions_.end());
        for (auto& action : snapshot_) {
            if (action->getTarget() != node || action->startFrame() == frame) continue;
            auto& live = node->actions_;
            if (std::find(live.begin(), live.end(), action.get()) == live.end()) continue;
            action->step(dt);
            if (action->isDone() && action->getTarget() == node) {
                auto it = std::find(live.begin(), live.end(), action.get());
                if (it != live.end()) live.erase(it);
                action->stop();
            }
        }
        snapshot_.clear();  // releases them before the node, as a local copy would
    }
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](Node* n) { return !n || n->actions_.empty(); }),
                   targets_.end());
}

}  // namespace engine
