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

const std::string* Scheduler::intern(std::string_view key) {
    auto it = keys_.find(key);
    if (it == keys_.end()) it = keys_.emplace(key).first;
    return &*it;
}

const std::string* Scheduler::find(std::string_view key) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &*it;
}

void Scheduler::schedule(Node* target, std::string_view key, std::function<void(float)> cb,
                         float interval, unsigned repeat, float delay) {
    unschedule(target, key);
    Timer t{target,
            intern(key),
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

void Scheduler::unschedule(Node* target, std::string_view key) {
    const std::string* k = find(key);
    if (!k) return;
    for (auto& t : timers_)
        if (t.target == target && t.key == k) t.removed = true;
    compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t.target == target) t.removed = true;
    for (auto& u : updaters_)
        if (u.target == target) u.removed = true;
    compact();
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    const std::string* k = find(key);
    for (auto& t : timers_)
        if (k && t.target == target && t.key == k && !t.removed) return true;
    return false;
}

bool Scheduler::updatedInFrame(const void* target, unsigned frame) const {
    for (auto& u : updaters_)
        if (u.target == target && u.lastFrame == frame) return true;
    return false;
}

void Scheduler::compact() {
    if (depth_ > 0) return;  // never move entries while they are being walked
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
    std::erase_if(updaters_, [](const Updater& u) { return u.removed; });
}

void Scheduler::runUpdates(double dt, unsigned frame) {
    currentFrame_ = frame;
    ++depth_;
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Updater u = updaters_[i];
        if (u.removed || u.addedFrame == frame || !u.target->isRunning() || u.target->isHeld())
            continue;
        RefPtr<Node> keep(u.target);
        updaters_[i].lastFrame = frame;
        u.target->update(float(dt));
    }
    --depth_;
    // Compacting between the halves changes nothing: removed entries are skipped anyway.
    compact();
}

void Scheduler::runTimers(double dt, unsigned frame) {
    currentFrame_ = frame;
    ++depth_;
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed || timers_[i].addedFrame == frame) continue;
        Node* target = timers_[i].target;
        if (!target->isRunning() || target->isHeld()) continue;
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
            // NOTE: the callback is moved out while it runs, not copied (a copy may
            // allocate): it may schedule more timers and move the vector, but entries
            // are only appended while the list is walked, so index i stays this timer.
            std::function<void(float)> cb = std::move(t.callback);
            cb(float(due));
            timers_[i].callback = std::move(cb);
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
