// The game's store: the memory backend, swapping backends, the write hook, and
// where the records file lives by default.
#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "engine/store/memory/MemoryStore.h"

namespace engine {
namespace {

// Leaves the global store as a test found it: a fresh memory store, no observer.
class StoreTest : public ::testing::Test {
protected:
    ~StoreTest() override {
        // An observer may hold references to locals of the test body, which are gone by now, so it
        // must not stay installed for the next test. This also runs when an assertion ended the
        // body early.
        setStoreWriteObserver({});
        setStore(nullptr);
    }
};

TEST_F(StoreTest, MemoryStoreKeepsTheLastValuePerKey) {
    store::MemoryStore s;
    EXPECT_EQ(s.getInteger("GamePassLevelNum", 1), 1);
    s.setInteger("GamePassLevelNum", 2);
    s.setInteger("LevelMaxScore1", INT_MIN);
    s.setInteger("LevelMaxScore10", INT_MAX);
    s.setInteger("GamePassLevelNum", 3);
    EXPECT_EQ(s.getInteger("GamePassLevelNum", 1), 3);
    EXPECT_EQ(s.getInteger("LevelMaxScore1", 0), INT_MIN);
    EXPECT_EQ(s.getInteger("LevelMaxScore10", 0), INT_MAX);
    EXPECT_EQ(s.getInteger("LevelMaxScore2", -5), -5);
}

// A backend that remembers what reached it.
class RecordingStore : public store::KeyValueStore {
public:
    explicit RecordingStore(std::vector<std::string>* log) : log_(log) {}
    int getInteger(const std::string& key, int defaultValue) override {
        log_->push_back("get " + key);
        return defaultValue + 100;
    }
    bool setInteger(const std::string& key, int value) override {
        log_->push_back("set " + key + "=" + std::to_string(value));
        return key != "unsaved";  // a write the backend could not keep
    }

private:
    std::vector<std::string>* log_;
};

TEST_F(StoreTest, StoreForwardsToTheBackendItWasGiven) {
    // Each Store() is a separate temporary, so the value is found again only because they all
    // share one global backend.
    Store().setInteger("a", 1);
    EXPECT_EQ(Store().getInteger("a", 0), 1);  // the default memory store

    std::vector<std::string> log;
    setStore(std::make_unique<RecordingStore>(&log));
    EXPECT_EQ(Store().getInteger("a", 0), 100);
    Store().setInteger("b", 2);
    EXPECT_EQ(log, (std::vector<std::string>{"get a", "set b=2"}));

    setStore(nullptr);  // back to an empty memory store
    EXPECT_EQ(Store().getInteger("a", 7), 7);
}

TEST_F(StoreTest, WriteObserverSeesEveryWriteAfterItLands) {
    std::vector<std::pair<std::string, int>> seen;
    std::optional<int> storedWhenSeen;
    setStoreWriteObserver([&](const std::string& key, int value) {
        seen.emplace_back(key, value);
        // Reading back inside the hook proves the order: had it run before the write, the read
        // would give -1 instead of 2.
        storedWhenSeen = Store().getInteger(key, -1);
    });
    Store().setInteger("GamePassLevelNum", 2);
    EXPECT_EQ(storedWhenSeen, 2);
    setStore(std::make_unique<store::MemoryStore>());  // the hook survives a new backend
    Store().setInteger("LevelMaxScore1", 45);
    Store().setInteger("LevelMaxScore1", 50);
    // A read must not reach the observer, so the list below holds just the three writes, the
    // repeated key included.
    Store().getInteger("LevelMaxScore1", 0);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                        {"GamePassLevelNum", 2}, {"LevelMaxScore1", 45}, {"LevelMaxScore1", 50}}));

    setStoreWriteObserver({});
    Store().setInteger("x", 1);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(StoreTest, AWriteTheBackendCouldNotKeepIsNotReported) {
    // The trace once said "store" for a write that had failed.
    std::vector<std::string> log, seen;
    setStore(std::make_unique<RecordingStore>(&log));
    setStoreWriteObserver([&](const std::string& key, int) { seen.push_back(key); });
    EXPECT_TRUE(Store().setInteger("kept", 1));
    EXPECT_FALSE(Store().setInteger("unsaved", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"set kept=1", "set unsaved=2"}));
    EXPECT_EQ(seen, std::vector<std::string>{"kept"});
    setStoreWriteObserver({});
    setStore(nullptr);
}

// Sets or clears an environment variable for a scope.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer getenv returned. An
        // empty optional means the variable was unset, which differs from set but empty.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // name_ is kept as a bare pointer, so the name must outlive the scope; the callers pass
    // literals.
    ~EnvScope() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(StoreTest, DefaultRecordsPathFollowsXdgThenHome) {
    {
        // The trailing slash must not be doubled in the result. HOME is set as well, which shows
        // that XDG_DATA_HOME wins when both are usable.
        EnvScope xdg("XDG_DATA_HOME", "/data/me/");
        EnvScope home("HOME", "/home/me");
        EXPECT_EQ(store::defaultRecordsPath(), "/data/me/citrus-storm/records.sqlite3");
    }
    {
        EnvScope xdg("XDG_DATA_HOME", nullptr);
        EnvScope home("HOME", "/home/me");
        EXPECT_EQ(store::defaultRecordsPath(),
                  "/home/me/.local/share/citrus-storm/records.sqlite3");
    }
    {
        EnvScope xdg("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
        EnvScope home("HOME", "/home/me");
        EXPECT_EQ(store::defaultRecordsPath(),
                  "/home/me/.local/share/citrus-storm/records.sqlite3");
    }
}

}  // namespace
}  // namespace engine
