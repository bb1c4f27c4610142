// Actions that take no time: show, hide, call a function.
#pragma once

#include <functional>

#include "engine/action/Action.h"

namespace engine {

class Show : public FiniteTimeAction {
public:
    static Show* create();

private:
    Show() : FiniteTimeAction(0) {}
    void update(double t) override;
};

class Hide : public FiniteTimeAction {
public:
    static Hide* create();

private:
    Hide() : FiniteTimeAction(0) {}
    void update(double t) override;
};

/// Calls a function when reached (a closure step of a sequence).
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> fn);

private:
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    void update(double t) override;
    std::function<void()> fn_;
};

}  // namespace engine
