// Actions that take time: wait, move by, move to, scale to.
#include "engine/action/IntervalActions.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

// Moves or scales a node over time by interpolating from a start state. startWithTarget() reads
// that state from the node, and update() works out the value for progress t from it and not from
// the last frame, so rounding errors do not add up.
DelayTime* DelayTime::create(float seconds) {
    auto* a = new DelayTime(seconds);
    a->autorelease();
    return a;
}

MoveBy* MoveBy::create(float seconds, Vec2 delta) {
    auto* a = new MoveBy(seconds, delta);
    a->autorelease();
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(double t) {
    if (target_) target_->setPosition(start_ + delta_ * float(t));
}

MoveTo* MoveTo::create(float seconds, Vec2 destination) {
    auto* a = new MoveTo(seconds, destination);
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, which the base call has just read. From (10, 0) to (50, 0) the delta is (40,
    // 0); started again at the destination, it is zero.
    delta_ = to_ - start_;
}

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float sx, float sy) {
    auto* a = new ScaleTo(seconds, sx, sy);
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (!target_) return;
    float f = float(t);
    // Going from 1 to 3, t = 0.5 gives 2.
    target_->setScale(startX_ + (endX_ - startX_) * f, startY_ + (endY_ - startY_) * f);
}

}  // namespace engine
