// Room in Box2D's broad-phase buffers, made before a world runs. Box2D grows the
// buffer of moved proxies and the buffer of candidate pairs inside Step, the first
// time a step needs more than it had; they never shrink. A level that makes them
// large enough when it starts allocates nothing there while it plays.
#pragma once

#include <box2d/box2d.h>

namespace engine {

/// Makes room for `moves` moved proxies and `pairs` candidate pairs in one step of
/// `world`; buffers already that large are left alone. Changes nothing the world does.
void reserveBroadPhase(b2World& world, int moves, int pairs);

/// The room a world's broad phase has: moved proxies and candidate pairs.
struct BroadPhaseRoom {
    int moves = 0, pairs = 0;
};
/// The room `world`'s broad phase has now.
BroadPhaseRoom broadPhaseRoom(const b2World& world);

}  // namespace engine
