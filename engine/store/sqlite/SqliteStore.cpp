// SQLite record store; see SqliteStore.h.
#include "engine/store/sqlite/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine::store {
namespace {

constexpr const char* kTag = "store";
// Another process holding the file (a second copy of the game) is waited for this long.
constexpr int kBusyTimeoutMs = 2000;

// Why opening failed: a file we should move aside, or one we must leave alone.
struct OpenFailure {
    bool corrupt = false;
    std::string reason;
};

struct Opened {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
};

bool isCorruptCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::optional<OpenFailure> exec(sqlite3* db, const char* sql) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc == SQLITE_OK) return std::nullopt;
    OpenFailure f{isCorruptCode(rc), msg ? msg : sqlite3_errstr(rc)};
    sqlite3_free(msg);
    return f;
}

// "ok" from quick_check, or the first problem it reports.
std::optional<OpenFailure> quickCheck(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return OpenFailure{isCorruptCode(rc), sqlite3_errmsg(db)};
    std::optional<OpenFailure> failure;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!text || std::string(text) != "ok")
            failure = OpenFailure{true, std::string("integrity check: ") + (text ? text : "?")};
    } else if (rc != SQLITE_DONE) {
        failure = OpenFailure{isCorruptCode(rc), sqlite3_errmsg(db)};
    }
    sqlite3_finalize(st);
    return failure;
}

// The number of tables in the file, or -1 if it cannot be read.
int tableCount(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &st,
                           nullptr) != SQLITE_OK)
        return -1;
    int count = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return count;
}

// The records table must be exactly (key TEXT primary key, value INTEGER); other tables
// are left alone. Creates it in a new file.
std::optional<OpenFailure> checkSchema(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(records)", -1, &st, nullptr) != SQLITE_OK)
        return OpenFailure{false, sqlite3_errmsg(db)};
    int columns = 0;
    bool keyOk = false, valueOk = false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++columns;
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        const unsigned char* typeText = sqlite3_column_text(st, 2);
        std::string type = typeText ? reinterpret_cast<const char*>(typeText) : "";
        int pk = sqlite3_column_int(st, 5);
        if (name == "key") keyOk = type == "TEXT" && pk == 1;
        if (name == "value") valueOk = type == "INTEGER" && pk == 0;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return OpenFailure{isCorruptCode(rc), sqlite3_errmsg(db)};
    if (columns == 0) {
        // A database of another program's tables is not ours to add to.
        if (int tables = tableCount(db); tables != 0)
            return OpenFailure{
                tables > 0, tables > 0 ? "it holds another program's tables" : sqlite3_errmsg(db)};
        return exec(db,
                    "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
    }
    if (columns != 2 || !keyOk || !valueOk)
        return OpenFailure{true, "table records is not (key TEXT PRIMARY KEY, value INTEGER)"};
    return std::nullopt;
}

std::optional<OpenFailure> tryOpen(const std::string& path, Opened& out) {
    int rc =
        sqlite3_open_v2(path.c_str(), &out.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return OpenFailure{isCorruptCode(rc), out.db ? sqlite3_errmsg(out.db) : sqlite3_errstr(rc)};
    sqlite3_busy_timeout(out.db, kBusyTimeoutMs);
    if (auto f = quickCheck(out.db)) return f;
    // One file: a rollback journal exists only during a write. FULL syncs the journal and
    // the database before each commit returns.
    if (auto f = exec(out.db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL")) return f;
    if (auto f = checkSchema(out.db)) return f;
    if (sqlite3_prepare_v2(out.db, "SELECT value FROM records WHERE key = ?1", -1, &out.get,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(out.db,
                           "INSERT INTO records (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &out.set, nullptr) != SQLITE_OK)
        return OpenFailure{false, sqlite3_errmsg(out.db)};
    return std::nullopt;
}

void closeOpened(Opened& o) {
    sqlite3_finalize(o.get);
    sqlite3_finalize(o.set);
    sqlite3_close(o.db);  // null-safe
    o = {};
}

// Renames the bad file (and any journal of it) to the first free "<path>.corrupt-<n>".
std::optional<std::string> moveAside(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        if (ec) return std::nullopt;
        for (const char* side : {"-journal", "-wal", "-shm"})
            if (fs::exists(path + side, ec)) fs::rename(path + side, aside + side, ec);
        return aside;
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        logError(kTag, "%s: cannot create the folder %s: %s", path.c_str(), parent.c_str(),
                 ec.message().c_str());
        return nullptr;
    }
    Opened o;
    std::optional<OpenFailure> failure = tryOpen(path, o);
    if (failure && failure->corrupt) {
        closeOpened(o);
        auto aside = moveAside(path);
        if (!aside) {
            logError(kTag, "%s: not a usable records database (%s) and it cannot be moved aside",
                     path.c_str(), failure->reason.c_str());
            return nullptr;
        }
        logWarning(kTag,
                   "%s: not a usable records database (%s); moved it to %s and starting empty",
                   path.c_str(), failure->reason.c_str(), aside->c_str());
        failure = tryOpen(path, o);
    }
    if (failure) {
        closeOpened(o);
        logError(kTag, "%s: cannot open the records database: %s", path.c_str(),
                 failure->reason.c_str());
        return nullptr;
    }
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(path, o.db, o.get, o.set));
    // SQLite opens a write-protected file for reading without a word; say it once, here.
    if (sqlite3_db_readonly(o.db, "main") == 1) {
        logError(kTag, "%s: the records file is read-only; progress of this run is not saved",
                 path.c_str());
        store->unsavedOnly_ = true;
    }
    return store;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set)
    : path_(std::move(path)), db_(db), get_(get), set_(set) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_close(db_);
}

int SqliteStore::getInteger(const std::string& key, int defaultValue) {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(get_);
    int result = defaultValue;
    if (rc == SQLITE_ROW) {
        sqlite3_int64 v = sqlite3_column_int64(get_, 0);
        if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER) {
            logWarning(kTag, "%s: the value of \"%s\" is not an int; using %d", path_.c_str(),
                       key.c_str(), defaultValue);
        } else if (v < INT_MIN || v > INT_MAX) {
            // Past the range, a value reads like the nearest one inside it: 2147483648
            // is a large progress, not none.
            result = v < INT_MIN ? INT_MIN : INT_MAX;
            logWarning(kTag, "%s: the value of \"%s\", %lld, is past the int range; read as %d",
                       path_.c_str(), key.c_str(), (long long)v, result);
        } else {
            result = int(v);
        }
    } else if (rc != SQLITE_DONE) {
        logError(kTag, "%s: reading \"%s\" failed: %s", path_.c_str(), key.c_str(),
                 sqlite3_errmsg(db_));
    }
    sqlite3_reset(get_);
    return result;
}

bool SqliteStore::setInteger(const std::string& key, int value) {
    // NOTE: once the file refuses writes, values live in memory for the rest of the run,
    // so the game still sees its progress; the problem was named once, not per write.
    if (unsavedOnly_) {
        unsaved_[key] = value;
        return false;
    }
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(set_, 2, value);
    // Autocommit: this statement is its own transaction, durable when step returns.
    if (sqlite3_step(set_) != SQLITE_DONE) {
        logError(kTag, "%s: writing \"%s\" = %d failed: %s; this run's progress is not saved",
                 path_.c_str(), key.c_str(), value, sqlite3_errmsg(db_));
        unsavedOnly_ = true;
        unsaved_[key] = value;
    }
    sqlite3_reset(set_);
    return !unsavedOnly_;
}

}  // namespace engine::store
