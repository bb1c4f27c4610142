// Per-frame updates and timed callbacks of nodes. Within a frame the director
// runs actions first, then per-frame updates, then timed callbacks (docs/frame-order.md).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    /// Calls `cb` after `delay`, then `repeat` more times (or for ever) every `interval`.
    /// The remainder of each interval carries over, so ticks never drift.
    void schedule(Node* target, std::string_view key, std::function<void(float)> cb, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* target, std::string_view key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, std::string_view key) const;
    /// Room for `count` more timers than there are now, so that scheduling them
    /// allocates nothing here.
    void reserve(size_t count) { timers_.reserve(timers_.size() + count); }
    /// Stores `key` now, so that the first timer with it allocates nothing.
    void prepareKey(std::string_view key) { intern(key); }

    /// Runs the updates, then the timers, of nodes in the running scene. Entries
    /// added during frame `frame` start counting in the next frame.
    void update(double dt, unsigned frame) {
        runUpdates(dt, frame);
        runTimers(dt, frame);
    }
    /// The first half of update(): every per-frame update.
    void runUpdates(double dt, unsigned frame);
    /// The second half of update(): the timed callbacks that are due.
    void runTimers(double dt, unsigned frame);
    /// True when the per-frame update of `target` ran in frame `frame` (profiling).
    bool updatedInFrame(const void* target, unsigned frame) const;
    void clear();

private:
    struct Timer {
        Node* target;
        const std::string* key;  // interned: equal keys are the same string
        std::function<void(float)> callback;
        double interval, delay, elapsed = 0;
        unsigned repeat, fired = 0;
        unsigned addedFrame;
        bool useDelay, removed = false;
    };
    struct Updater {
        Node* target;
        unsigned addedFrame;
        bool removed = false;
        unsigned lastFrame = ~0u;  // the last frame it ran in
    };
    void compact();
    /// The one stored copy of `key`; stored on first use, so a key seen before costs nothing.
    const std::string* intern(std::string_view key);
    /// The stored copy of `key`, or null when no timer ever had that key.
    const std::string* find(std::string_view key) const;

    std::vector<Updater> updaters_;
    std::vector<Timer> timers_;
    std::set<std::string, std::less<>> keys_;
    unsigned currentFrame_ = 0;
    int depth_ = 0;
};

}  // namespace engine
