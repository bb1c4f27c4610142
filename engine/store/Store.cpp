// The game's store and its write hook; see Store.h.
#include "engine/store/Store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/store/memory/MemoryStore.h"

namespace engine {
namespace {

// Forwards to the backend and reports writes, so swapping the backend keeps the hook.
class ObservedStore : public store::KeyValueStore {
public:
    int getInteger(const std::string& key, int defaultValue) override {
        return backend->getInteger(key, defaultValue);
    }
    bool setInteger(const std::string& key, int value) override {
        // Only a write that landed is reported: the trace's "store" lines are what was kept.
        const bool saved = backend->setInteger(key, value);
        if (saved && observer) observer(key, value);
        return saved;
    }

    std::unique_ptr<store::KeyValueStore> backend = std::make_unique<store::MemoryStore>();
    std::function<void(const std::string&, int)> observer;
};

// The wrapper is built on first use and stays in place, so references from Store() remain valid
// when the backend changes.
ObservedStore& observed() {
    static ObservedStore s;
    return s;
}

}  // namespace

store::KeyValueStore& Store() {
    return observed();
}

void setStore(std::unique_ptr<store::KeyValueStore> backend) {
    // Null is turned into an empty store, so forwarding needs no null check. The old backend is
    // destroyed without copying its values, and the observer stays installed.
    observed().backend = backend ? std::move(backend) : std::make_unique<store::MemoryStore>();
}

void setStoreWriteObserver(std::function<void(const std::string& key, int value)> observer) {
    observed().observer = std::move(observer);
}

namespace store {

std::string defaultRecordsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative XDG_DATA_HOME is ignored, as if it were unset.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // An unset or empty HOME falls back to the user's passwd entry, then to the current
        // directory.
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // Trailing slashes are gone by now: "/data//" gives "/data/citrus-storm/records.sqlite3".
    return base + "/citrus-storm/records.sqlite3";
}

}  // namespace store
}  // namespace engine
