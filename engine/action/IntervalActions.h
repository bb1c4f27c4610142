// Actions that take time: wait, move by, move to, scale to.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace engine {

// Timed actions that set a node's position or scale in proportion to progress, and a delay that
// only lets time pass. Start values are read when an action starts, not when it is created, so one
// object can be started again from wherever the node then stands.
class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float seconds);

protected:
    using FiniteTimeAction::FiniteTimeAction;
    void update(double) override {}
};

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float seconds, Vec2 delta);
    void startWithTarget(Node* target) override;

protected:
    MoveBy(double d, Vec2 delta) : FiniteTimeAction(d), delta_(delta) {}
    void update(double t) override;
    Vec2 delta_, start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, Vec2 destination);
    void startWithTarget(Node* target) override;

private:
    // The empty delta is replaced in startWithTarget(), once the start position is known.
    MoveTo(double d, Vec2 to) : MoveBy(d, {}), to_(to) {}
    Vec2 to_;
};

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float sx, float sy);
    void startWithTarget(Node* target) override;

private:
    ScaleTo(double d, float sx, float sy) : FiniteTimeAction(d), endX_(sx), endY_(sy) {}
    void update(double t) override;
    // The end scales are fixed at creation, while the start scales are overwritten at each start.
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

}  // namespace engine
