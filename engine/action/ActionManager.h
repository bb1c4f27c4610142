// Steps every running action once per frame. Actions live on their node; this
// keeps the list of nodes that have any, in the order they first got one.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    /// Called by Node::runAction.
    void addTarget(Node* target, Action* action);
    /// Called when a node dies.
    void forgetTarget(Node* target);
    /// Steps the actions of running nodes; an action started in this frame waits for the next.
    void update(double dt, unsigned frame);
    void clear() { targets_.clear(); }
    /// Room for `count` more nodes with actions than there are now, so that their first
    /// action allocates nothing here.
    void reserve(std::size_t count) { targets_.reserve(targets_.size() + count); }

private:
    std::vector<Node*> targets_;
    // The actions of the node being stepped; kept from frame to frame so that
    // taking the snapshot allocates nothing once it has grown.
    std::vector<RefPtr<Action>> snapshot_;
};

}  // namespace engine
