// The display node of a physics body, kept in Box2D's user data. The pointer
// does not own the node: the scene graph owns nodes, the world owns bodies.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

namespace engine {

class Node;

/// The node a body shows, or null.
inline Node* getBodyNode(const b2Body* body) {
    // Box2D 2.4.1 has no const accessor for user data; reading it changes nothing.
    return body ? reinterpret_cast<Node*>(const_cast<b2Body*>(body)->GetUserData().pointer)
                : nullptr;
}

/// Makes `node` (or nothing) the body's display node.
inline void setBodyNode(b2Body* body, Node* node) {
    if (body) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
}

}  // namespace engine
