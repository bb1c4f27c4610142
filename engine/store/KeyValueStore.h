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
    /// Stores `value` under `key`; once this returns, the value survives the process.
    virtual void setInteger(const std::string& key, int value) = 0;
};

}  // namespace engine::store
