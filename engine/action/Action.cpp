// Timed actions: the base class. An action is started on a target node and
// stepped by the frame's elapsed time; time beyond its end carries over to the
// next action of a sequence, so chained waits add up exactly.
#include "engine/action/Action.h"

#include <algorithm>

#include "engine/director/Director.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    startFrame_ = Director::instance().getFrameIndex();
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void FiniteTimeAction::step(double dt) {
    if (done_) return;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - TIME_EPSILON) {
        done_ = true;
        update(1);
    } else {
        update(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    }
}

}  // namespace engine
