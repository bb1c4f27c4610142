// In-memory store; see MemoryStore.h.
#include "engine/store/memory/MemoryStore.h"

namespace engine::store {

int MemoryStore::getInteger(const std::string& key, int defaultValue) {
    // Uses find because operator[] would insert a zero for a missing key, hiding the caller's
    // default.
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool MemoryStore::setInteger(const std::string& key, int value) {
    // Writing an existing key replaces its value.
    values_[key] = value;
    return true;
}

}  // namespace engine::store
