// Runs actions one after another; time left over by one goes to the next.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }
    void stop() override;
    double overflow() const override { return done_ ? overflow_ : 0; }
    double getDuration() const override;

private:
    Sequence() = default;
    /// Starts actions_[index_] and steps it with `dt`; moves on while they finish.
    void runFrom(double dt);

    std::vector<RefPtr<Action>> actions_;
    size_t index_ = 0;
    bool done_ = false;
    double overflow_ = 0;
};

/// Runs an action a number of times, or forever.
class Repeat : public Action {
public:
    static Repeat* create(Action* action, unsigned times);
    /// Repeats until stopped.
    static Repeat* createForever(Action* action);

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }
    void stop() override;
    double overflow() const override { return done_ ? overflow_ : 0; }
    double getDuration() const override;

private:
    Repeat() = default;
    RefPtr<Action> inner_;
    unsigned times_ = 1, count_ = 0;
    bool forever_ = false, done_ = false;
    double overflow_ = 0;
};

/// Repeats its action until stopped.
struct RepeatForever {
    static Repeat* create(Action* action) { return Repeat::createForever(action); }
};

}  // namespace engine
