// A bare copy of a Box2D world: the same bodies, fixtures and joints in the same
// state, with no user data, no contact listener and nothing of the game around
// it. Stepping it measures what the physics alone costs for that world.
#pragma once

#include <box2d/box2d.h>

#include <memory>

namespace bench {

/// Makes a copy of `body` (its fixtures, mass and state) in `into`.
b2Body* copyBody(const b2Body& body, b2World& into);
/// Makes a copy of `joint` between `a` and `b` in `into`; null for a kind of joint the
/// game does not make.
b2Joint* copyJoint(const b2Joint& joint, b2Body* a, b2Body* b, b2World& into);

/// Copies `world` into a new world. Joints of kinds the game does not make are
/// left out and counted in `skippedJoints`.
std::unique_ptr<b2World> copyWorld(const b2World& world, int* skippedJoints = nullptr);

}  // namespace bench
