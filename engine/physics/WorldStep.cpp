// A level's world step; see WorldStep.h.
#include "engine/physics/WorldStep.h"

#include <box2d/box2d.h>

// NOTE: Box2D's timer, defined here in the program. Debian's libbox2d calls these
// three members through its PLT, so the program's definitions take over the
// library's, whatever version is installed; a library linked statically (the
// browser's) never pulls in its own b2_timer.o. The members do nothing and the
// profile reads 0. They sit in this file because the game steps its worlds here,
// which keeps the file in every program that links the engine.
// tests/frame/ClockReadTest.cpp fails if a step reads the clock again.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

namespace engine {
namespace {

WorldStepObserver observer_ = nullptr;
void* observerContext_ = nullptr;

}  // namespace

void stepWorld(b2World& world, float dt) {
    if (observer_) observer_(world, dt, true, observerContext_);
    world.Step(dt, 8, 3);
    if (observer_) observer_(world, dt, false, observerContext_);
}

void setWorldStepObserver(WorldStepObserver observer, void* context) {
    observer_ = observer;
    observerContext_ = context;
}

}  // namespace engine
