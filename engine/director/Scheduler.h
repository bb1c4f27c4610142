// Per-frame updates and timed callbacks of nodes. Within a frame the director
// runs actions first, then per-frame updates, then timed callbacks (docs/frame-order.md).
#pragma once

#include <functional>
#include <string>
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
    void schedule(Node* target, const std::string& key, std::function<void(float)> cb,
                  float interval, unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    /// Runs the updates, then the timers, of nodes in the running scene. Entries
    /// added during frame `frame` start counting in the next frame.
    void update(double dt, unsigned frame);
    void clear();

private:
    struct Timer {
        Node* target;
        std::string key;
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
    };
    void compact();

    std::vector<Updater> updaters_;
    std::vector<Timer> timers_;
    unsigned currentFrame_ = 0;
    int depth_ = 0;
};

}  // namespace engine
