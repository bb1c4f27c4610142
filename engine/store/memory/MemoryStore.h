// A key-value store that lives only as long as the process: the default store,
// and what tests and headless runs use.
#pragma once

#include <map>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine::store {

class MemoryStore : public KeyValueStore {
public:
    int getInteger(const std::string& key, int defaultValue) override;
    bool setInteger(const std::string& key, int value) override;

private:
    std::map<std::string, int> values_;
};

}  // namespace engine::store
