// The device's record store: one SQLite file holding one table
// records(key TEXT PRIMARY KEY, value INTEGER). Every write is its own committed
// transaction (rollback journal, synchronous=FULL), so a value survives a crash or
// a kill right after setInteger returns. A damaged file is moved aside, not fatal.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

class SqliteStore : public KeyValueStore {
public:
    /// Opens (or creates, with its parent folders) the store at `path`. A file that is not
    /// a usable records database is renamed to "<path>.corrupt-<n>" with one log line and
    /// the store starts empty, and so is a database of another program's tables. A read-only
    /// file is read, its writes kept in memory, with one line. Null (with a log line) only
    /// if no database can be opened.
    static std::unique_ptr<SqliteStore> open(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInteger(const std::string& key, int defaultValue) override;
    bool setInteger(const std::string& key, int value) override;
    const std::string& path() const { return path_; }

private:
    SqliteStore(std::string path, sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set);

    std::string path_;
    sqlite3* db_;
    sqlite3_stmt* get_;
    sqlite3_stmt* set_;
    /// True once the file cannot take writes (read-only, or a write failed).
    bool unsavedOnly_ = false;
    /// What was written since then, read back before the file.
    std::map<std::string, int> unsaved_;
};

}  // namespace engine::store
