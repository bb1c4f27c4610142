// Observers by name. A post calls the observers of its name at once, in the
// order they were added; observers may be removed (even the running one, or
// all of a target) while a post is under way.
#include "engine/notify/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     Callback callback) {
    for (auto& o : observers_)
        if (o.target == target && o.name == name && !o.removed) return;  // once per name
    observers_.push_back({target, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    for (auto& o : observers_)
        if (o.target == target && !o.removed) o.removed = true, ++n;
    compact();
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    if (onPost) onPost(name);
    ++posting_;
    // Index walk: observers added meanwhile are not called by this post.
    size_t count = observers_.size();
    for (size_t i = 0; i < count && i < observers_.size(); ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        Callback cb = observers_[i].callback;  // the entry may move or go while it runs
        cb(object);
    }
    --posting_;
    compact();
}

int NotificationCenter::observerCount(const std::string& name) const {
    return int(std::count_if(observers_.begin(), observers_.end(),
                             [&](const Observer& o) { return o.name == name && !o.removed; }));
}

void NotificationCenter::compact() {
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::clear() {
    for (auto& o : observers_) o.removed = true;
    compact();
}

}  // namespace engine
