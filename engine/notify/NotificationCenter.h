// Observers by name. A post calls the observers of its name at once, in the
// order they were added; observers may be removed (even the running one, or
// all of a target) while a post is under way.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    /// Calls `callback` for every post of `name`; `target` identifies the observer for removal.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    /// Removes every observer of `target`; returns how many there were.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    /// Number of live observers of `name`.
    int observerCount(const std::string& name) const;

    /// Sees every post before the observers do (the trace uses it).
    std::function<void(const std::string& name)> onPost;

    void clear();

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    void compact();

    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace engine
