// Per-frame updates and timed callbacks of nodes. Within a frame the director
// runs actions first, then per-frame updates, then timed callbacks (docs/frame-order.md).
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    for (auto& u : updaters_)
        if (u.target == target && !u.removed) return;
    updaters_.push_back({target, Director::instance().getFrameIndex()});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updaters_)
        if (u.target == target) u.removed = true;
    compact();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> cb,
                         float interval, unsigned repeat, float delay) {
    unschedule(target, key);
    Timer t{target,
            key,
            std::move(cb),
            std::max(0.0, double(interval)),
            double(delay),
            0,
            repeat,
            0,
            Director::instance().getFrameIndex(),
            delay > 0};
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& t : timers_)
        if (t.target == target && t.key == key) t.removed = true;
    compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t.target == target) t.removed = true;
    for (auto& u : updaters_)
        if (u.target == target) u.removed = true;
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (auto& t : timers_)
        if (t.target == target && t.key == key && !t.removed) return true;
    return false;
}

void Scheduler::compact() {
    if (depth_ > 0) return;  // never move entries while they are being walked
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
    std::erase_if(updaters_, [](const Updater& u) { return u.removed; });
}

void Scheduler::update(double dt, unsigned frame) {
    currentFrame_ = frame;
    ++depth_;
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Updater u = updaters_[i];
        if (u.removed || u.addedFrame == frame || !u.target->isRunning()) continue;
        RefPtr<Node> keep(u.target);
        u.target->update(float(dt));
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed || timers_[i].addedFrame == frame) continue;
        Node* target = timers_[i].target;
        if (!target->isRunning()) continue;
        RefPtr<Node> keep(target);
        timers_[i].elapsed += dt;
        while (!timers_[i].removed) {
            Timer& t = timers_[i];
            double due = t.useDelay ? t.delay : t.interval;
            if (t.elapsed < due - TIME_EPSILON) break;
            t.elapsed -= due;
            t.useDelay = false;
            bool last = t.repeat != REPEAT_FOREVER && t.fired >= t.repeat;
            ++t.fired;
            if (last) t.removed = true;
            // Copy: the callback may schedule more timers and move the vector.
            auto cb = t.callback;
            cb(float(due));
            if (timers_[i].interval <= 0) break;  // at most once a frame
        }
    }
    --depth_;
    compact();
}

void Scheduler::clear() {
    updaters_.clear();
    timers_.clear();
}

}  // namespace engine
