// Box2D 2.3 gave a dynamic body whose fixtures have no density 1 kg at its origin
// and no rotational inertia; 2.4.1 leaves it massless, and gravity would not move
// it. Bodies the game makes that way (ghost hats, glass shards) get that mass here.
#pragma once

#include <box2d/box2d.h>

namespace engine {

/// 1 kg at the body's origin and no rotational inertia: it falls and slides but never spins.
inline void setUnitMassAtOrigin(b2Body* body) {
    b2MassData mass;
    mass.mass = 1.0f;
    mass.center.SetZero();
    mass.I = 0.0f;
    body->SetMassData(&mass);
}

}  // namespace engine
