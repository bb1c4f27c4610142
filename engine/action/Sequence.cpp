// Runs actions one after another; time left over by one goes to the next.
#include "engine/action/Sequence.h"

#include <limits>

#include "engine/scene/Node.h"

namespace engine {

// Composite actions that pass frame time on to their children. Starting one resets its progress
// and starts a child; step() then gives dt to that child and, once it is done, its overflow() to
// the next child or the next round. What remains at the end becomes the composite's own overflow,
// so composites can be nested.
Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* s = new Sequence();
    // Nulls are dropped here, so the other methods use the entries unchecked.
    for (Action* a : actions)
        if (a) s->actions_.emplace_back(a);
    s->autorelease();
    return s;
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    done_ = false;
    overflow_ = 0;
    // An empty sequence is done at once, which keeps runFrom() from indexing an empty list.
    if (actions_.empty()) {
        done_ = true;
        return;
    }
    actions_[0]->startWithTarget(target);
}

void Sequence::runFrom(double dt) {
    Node* target = target_;
    RefPtr<Action> self(this);  // a step may stop and drop this sequence
    while (true) {
        actions_[index_]->step(dt);
        // A closure may have stopped the sequence (the target left the scene).
        if (target_ != target) return;
        if (!actions_[index_]->isDone()) return;
        // With steps of 0.3 s and 0.5 s and a dt of 0.4, the first leaves 0.1, and the second
        // starts and advances by that 0.1 in the same call.
        dt = actions_[index_]->overflow();
        if (++index_ == actions_.size()) {
            done_ = true;
            overflow_ = dt;
            return;
        }
        actions_[index_]->startWithTarget(target);
    }
}

void Sequence::step(double dt) {
    if (done_ || !target_) return;
    runFrom(dt);
}

void Sequence::stop() {
    // After the last step index_ equals the size, so a finished or empty sequence has no child to
    // stop.
    if (index_ < actions_.size()) actions_[index_]->stop();
    Action::stop();
}

double Sequence::getDuration() const {
    double d = 0;
    for (auto& a : actions_) d += a->getDuration();
    return d;
}

Repeat* Repeat::create(Action* action, unsigned times) {
    auto* r = new Repeat();
    r->inner_ = action;
    r->times_ = times;
    r->autorelease();
    return r;
}

Repeat* Repeat::createForever(Action* action) {
    // The count of 0 alone would mean done at once; forever_ overrides it.
    Repeat* r = create(action, 0);
    r->forever_ = true;
    return r;
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    done_ = !inner_ || (!forever_ && times_ == 0);
    overflow_ = 0;
    if (!done_) inner_->startWithTarget(target);
}

void Repeat::step(double dt) {
    if (done_ || !target_) return;
    Node* target = target_;
    RefPtr<Action> self(this);
    while (true) {
        inner_->step(dt);
        if (target_ != target || !inner_->isDone()) return;
        dt = inner_->overflow();
        ++count_;
        if (!forever_ && count_ >= times_) {
            done_ = true;
            overflow_ = dt;
            return;
        }
        // A zero-length action is started here but runs at the next step(), so repeating a
        // CallFunc three times takes three calls.
        inner_->startWithTarget(target);
        // An action of no length would loop for ever within one frame.
        if (inner_->getDuration() <= TIME_EPSILON) return;
    }
}

void Repeat::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

double Repeat::getDuration() const {
    if (forever_) return std::numeric_limits<double>::infinity();
    return inner_ ? inner_->getDuration() * times_ : 0;
}

}  // namespace engine
