// A bare copy of a Box2D world: the same bodies, fixtures and joints in the same
// state, with no user data, no contact listener and nothing of the game around
// it. Stepping it measures what the physics alone costs for that world.
#pragma once

#include <box2d/box2d.h>

#include <memory>

namespace bench {

/// Copies `world` into a new world. Joints of kinds the game does not make are
/// left out and counted in `skippedJoints`.
std::unique_ptr<b2World> copyWorld(const b2World& world, int* skippedJoints = nullptr);

}  // namespace bench
