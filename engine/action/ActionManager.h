// Steps every running action once per frame. Actions live on their node; this
// keeps the list of nodes that have any, in the order they first got one.
#pragma once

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

private:
    std::vector<Node*> targets_;
    // The actions of the node being stepped; kept from frame to frame so that
    // taking the snapshot allocates nothing once it has grown.
    std::vector<RefPtr<Action>> snapshot_;
};

}  // namespace engine
