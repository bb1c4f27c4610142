// Timed actions: the base class. An action is started on a target node and
// stepped by the frame's elapsed time; time beyond its end carries over to the
// next action of a sequence, so chained waits add up exactly.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    /// Tag value of an action that has none.
    static constexpr int INVALID_TAG = -1;

    /// Binds the action to `target` and resets it to its beginning.
    virtual void startWithTarget(Node* target);
    /// Advances by `dt` seconds.
    virtual void step(double dt) = 0;
    /// True once the action has reached its end.
    virtual bool isDone() const = 0;
    /// Detaches from the target; the action can be started again later.
    virtual void stop() { target_ = nullptr; }
    /// Seconds stepped past the end (0 while running).
    virtual double overflow() const { return 0; }
    /// Total length in seconds (a very large number for endless actions).
    virtual double getDuration() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    /// Frame in which the action was started; it is first stepped in the next one.
    unsigned startFrame() const { return startFrame_; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = INVALID_TAG;
    unsigned startFrame_ = 0;
};

/// An action of known length whose effect is a function of progress in [0, 1].
class FiniteTimeAction : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }
    /// Never negative: an action counts as done a hair (TIME_EPSILON) before its end.
    double overflow() const override {
        return done_ && elapsed_ > duration_ ? elapsed_ - duration_ : 0;
    }
    double getDuration() const override { return duration_; }

protected:
    explicit FiniteTimeAction(double duration) : duration_(duration) {}
    /// Applies the effect at progress `t` (0 at the start, 1 at the end).
    virtual void update(double t) = 0;

    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

/// Tolerance when comparing accumulated frame times with a duration, so that
/// sixty steps of 1/60 s reach 1 s.
constexpr double TIME_EPSILON = 1e-6;

}  // namespace engine
