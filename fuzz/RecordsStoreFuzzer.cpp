// Fuzzes the records store opened on arbitrary bytes: open (which may set the file
// aside), then the reads and writes the game makes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzAssets.h"
#include "engine/store/sqlite/SqliteStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& assets = fuzz::FuzzAssets::instance();
    std::error_code ec;
    std::filesystem::remove_all(assets.path("records"), ec);
    assets.write("records/records.sqlite3",
                 std::string_view(reinterpret_cast<const char*>(data), size));
    if (auto store = engine::store::SqliteStore::open(assets.path("records/records.sqlite3"))) {
        const int passed = store->getInteger("GamePassLevelNum", 1);
        store->getInteger("LevelMaxScore1", 0);
        store->setInteger("GamePassLevelNum", passed + 1);
        store->setInteger("LevelMaxScore3", 17);
        store->getInteger("LevelMaxScore3", 0);
    }
    return 0;
}
