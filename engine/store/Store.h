// The store the game uses, swapped in by the platform, with a hook that sees every
// write (the trace records them); and where the device keeps its records file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

/// The store the game uses: a MemoryStore until the platform sets one. Writes through it
/// are reported to the write observer.
store::KeyValueStore& Store();
/// Replaces the backend; null restores an empty MemoryStore.
void setStore(std::unique_ptr<store::KeyValueStore> backend);
/// Called after every setInteger through Store() that the backend kept; an empty function
/// removes it.
void setStoreWriteObserver(std::function<void(const std::string& key, int value)> observer);

namespace store {
/// $XDG_DATA_HOME/citrus-storm/records.sqlite3 (when set and absolute), else
/// ~/.local/share/citrus-storm/records.sqlite3.
std::string defaultRecordsPath();
}  // namespace store

}  // namespace engine
