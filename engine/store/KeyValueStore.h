// The persistent key-value store of integers that keeps the player's records.
// Backends: memory/ (tests, headless runs, fallback) and sqlite/ (the device).
#pragma once

#include <string>

namespace engine::store {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    /// The value stored under `key`, or `defaultValue` when there is none.
    virtual int getInteger(const std::string& key, int defaultValue) = 0;
    /// Stores `value` under `key`: true when it then survives the process, false when the
    /// backend could keep it for this run only (a failed write, said by the backend).
    virtual bool setInteger(const std::string& key, int value) = 0;
};

}  // namespace engine::store
