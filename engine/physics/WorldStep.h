// The one place a level's world steps, and the hook a profiler sets to time it.
// Box2D times every part of each step for its profile, reading the clock about
// two hundred times a step (a third of the bare step's cost); WorldStep.cpp takes
// over Box2D's timer so that it reads no clock, and b2World::GetProfile() then
// reads 0: whoever needs the step's time measures it through this hook.
#pragma once

class b2World;

namespace engine {

/// Told just before (`before` true) and just after each step of a world stepped
/// through stepWorld; `context` is what was given with it.
using WorldStepObserver = void (*)(b2World& world, float dt, bool before, void* context);

/// Steps `world` by `dt` seconds with the game's iterations (8 velocity, 3 position).
void stepWorld(b2World& world, float dt);

/// Sets (or, with null, clears) the one observer of stepWorld.
void setWorldStepObserver(WorldStepObserver observer, void* context);

}  // namespace engine
