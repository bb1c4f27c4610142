// The SQLite record store: values survive reopening and a SIGKILL right after a
// write; damaged or foreign files are moved aside and the store starts empty.
#include "engine/store/sqlite/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "tests/engine/files/TestAssets.h"

namespace engine::store {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempDir;

// Drives a SqliteStore through real files in temporary folders and checks both what it returns and
// what it leaves on disk. A typical test opens a store, writes, closes it by destroying it, then
// opens the same path again, so the second store can answer only from the file. Damage is prepared
// by copying fixtures, by running raw SQL on a separate connection, or by taking away the right or
// the room to write. LogCapture counts the lines logged while it lives, since the store should
// report a problem once and not repeat itself.
const std::string kFixtures = TEST_FIXTURES_DIR "/store";

// Names of the tables in the file at `path`, read with a separate connection.
std::vector<std::string> tablesIn(const std::string& path) {
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    // Read-only mode creates nothing: a missing file fails to open and gives an empty list instead
    // of a new database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
                           -1, &st, nullptr);
        // A file that is not a database can open and fail only at the prepare, which leaves `st`
        // null.
        while (st && sqlite3_step(st) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    // Outside the `if` because SQLite usually hands back a connection even when opening fails, and
    // that one must be closed too.
    sqlite3_close(db);
    return names;
}

TEST(SqliteStoreTest, ValuesSurviveReopeningInOneFileWithOneTable) {
    TempDir tmp;
    std::string path = tmp.path() + "/deep/er/records.sqlite3";  // folders are created
    {
        auto s = SqliteStore::open(path);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getInteger("GamePassLevelNum", 1), 1);
        s->setInteger("GamePassLevelNum", 2);
        s->setInteger("GamePassLevelNum", 5);
        s->setInteger("LevelMaxScore1", 57);
        s->setInteger("LevelMaxScore24", INT_MAX);
        s->setInteger("negative", INT_MIN);
        // Quotes, a semicolon and a comment mark in one key: pasted into SQL text it would break
        // or alter the statement, so reading 9 back shows the key is handled as plain data.
        s->setInteger("it's \"quoted\"; DROP TABLE records; --", 9);
        EXPECT_EQ(s->getInteger("GamePassLevelNum", 1), 5);
    }
    EXPECT_EQ(tablesIn(path), std::vector<std::string>{"records"});
    std::vector<std::string> files;
    // Listed after the store is closed, so a journal or other side file left behind would show up
    // as a second name.
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"records.sqlite3"});

    auto s = SqliteStore::open(path);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getInteger("GamePassLevelNum", 1), 5);
    EXPECT_EQ(s->getInteger("LevelMaxScore1", 0), 57);
    EXPECT_EQ(s->getInteger("LevelMaxScore24", 0), INT_MAX);
    EXPECT_EQ(s->getInteger("negative", 0), INT_MIN);
    EXPECT_EQ(s->getInteger("it's \"quoted\"; DROP TABLE records; --", 0), 9);
    EXPECT_EQ(s->getInteger("LevelMaxScore2", 0), 0);
}

TEST(SqliteStoreTest, ValueWrittenJustBeforeSigkillIsThere) {
    TempDir tmp;
    std::string path = tmp.path() + "/records.sqlite3";
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Only async-signal-safe exits from here: the child must not run the test harness.
        auto s = SqliteStore::open(path);
        // Exit codes 3 (the store did not open) and 4 (the kill did not work) end up in the
        // failure message of the WIFSIGNALED check.
        if (!s) _exit(3);
        for (int level = 1; level <= 24; ++level)
            s->setInteger("LevelMaxScore" + std::to_string(level), level * 10);
        s->setInteger("GamePassLevelNum", 24);
        // SIGKILL cannot be caught, so no destructor runs and the store is never closed: what the
        // parent finds must have reached the file during setInteger itself.
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    LogCapture log;
    auto s = SqliteStore::open(path);
    ASSERT_NE(s, nullptr);
    // A file left by a killed process must open silently, not be taken for a damaged one.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(s->getInteger("GamePassLevelNum", 1), 24);
    for (int level = 1; level <= 24; ++level)
        EXPECT_EQ(s->getInteger("LevelMaxScore" + std::to_string(level), 0), level * 10);
}

TEST(SqliteStoreTest, UnusableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    const char* fixtures[] = {"not-a-database.sqlite3", "wrong-schema.sqlite3", "damaged.sqlite3"};
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        TempDir tmp;
        std::string path = tmp.path() + "/records.sqlite3";
        std::string original = test::readFile(kFixtures + "/" + name);
        ASSERT_FALSE(original.empty());
        tmp.write("records.sqlite3", original);
        // With number 1 taken, the store has to pick the next free one, which is why the checks
        // below look for corrupt-2.
        tmp.write("records.sqlite3.corrupt-1", "an earlier one");  // kept, not overwritten

        LogCapture log;
        auto s = SqliteStore::open(path);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("corrupt-2"), std::string::npos) << log.lines[0];
        EXPECT_EQ(test::readFile(path + ".corrupt-2"), original);
        EXPECT_EQ(test::readFile(path + ".corrupt-1"), "an earlier one");

        EXPECT_EQ(s->getInteger("GamePassLevelNum", 1), 1);
        EXPECT_EQ(s->getInteger("LevelMaxScore1", 0), 0);
        s->setInteger("GamePassLevelNum", 3);
        // Closes the file before it is opened again, so the 3 read below comes from disk and shows
        // that the replacement file is a working store.
        s.reset();
        auto again = SqliteStore::open(path);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getInteger("GamePassLevelNum", 1), 3);
        // Still the one line from the first opening: the replacement file is accepted without
        // complaint.
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(SqliteStoreTest, OtherTablesInTheFileAreLeftAlone) {
    TempDir tmp;
    std::string path = tmp.path() + "/records.sqlite3";
    {
        auto s = SqliteStore::open(path);
        ASSERT_NE(s, nullptr);
        s->setInteger("k", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Adds a second table and a text value beside the store's own row, through a connection the
    // store knows nothing of.
    sqlite3_exec(db, "CREATE TABLE extra (x); INSERT INTO records VALUES ('text', 'abc')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);

    LogCapture log;
    auto s = SqliteStore::open(path);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(s->getInteger("k", 0), 1);
    EXPECT_EQ(s->getInteger("text", 8), 8);  // a foreign non-integer reads as the default
    // The line comes from reading "text"; opening the file and reading "k" logged nothing.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(tablesIn(path), (std::vector<std::string>{"extra", "records"}));
}

TEST(SqliteStoreTest, DamagedValuesReadAsTheDefaultOrTheNearestIntWithOneLineEach) {
    TempDir tmp;
    std::string path = tmp.path() + "/records.sqlite3";
    { ASSERT_NE(SqliteStore::open(path), nullptr); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "INSERT INTO records VALUES ('abc', 'abc'), ('half', 1.5), "
                 "('big', 2147483648), ('huge', 9223372036854775807), ('low', -2147483649)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    auto s = SqliteStore::open(path);
    ASSERT_NE(s, nullptr);
    const struct {
        const char* key;
        // Text and fractions give the default, 7. Integers outside int are clamped: 2147483648 is
        // INT_MAX + 1 and reads as INT_MAX, -2147483649 is INT_MIN - 1 and reads as INT_MIN.
        int read;
    } cases[] = {{"abc", 7}, {"half", 7}, {"big", INT_MAX}, {"huge", INT_MAX}, {"low", INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new capture for each key, so the count of one line below belongs to this read alone.
        LogCapture log;
        EXPECT_EQ(s->getInteger(c.key, 7), c.read);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(std::string("\"") + c.key + "\""), std::string::npos);
    }
}

TEST(SqliteStoreTest, AnotherProgramsDatabaseIsSetAsideNotAddedTo) {
    TempDir tmp;
    std::string path = tmp.path() + "/records.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('a')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);

    LogCapture log;
    auto s = SqliteStore::open(path);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("another program's tables"), std::string::npos) << log.lines[0];
    // The foreign file keeps its table under the new name, and the fresh file at the old path
    // holds only the store's own.
    EXPECT_EQ(tablesIn(path + ".corrupt-1"), (std::vector<std::string>{"songs"}));
    EXPECT_EQ(tablesIn(path), (std::vector<std::string>{"records"}));
    EXPECT_EQ(s->getInteger("GamePassLevelNum", 1), 1);
}

TEST(SqliteStoreTest, FailingWritesAreOneLineAndTheRunKeepsItsValues) {
    TempDir tmp;
    std::string path = tmp.path() + "/records.sqlite3";
    auto s = SqliteStore::open(path);
    ASSERT_NE(s, nullptr);
    // Written while the disk still takes it: this 2 is what the file must hold at the end.
    EXPECT_TRUE(s->setInteger("GamePassLevelNum", 2));

    // No file may grow from here on (the journal of a write is the first to): as a full disk.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error that the
    // store can handle.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    // Only the soft limit drops. Lowering the hard one could not be undone without privileges.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    LogCapture log;
    // Results are gathered first and checked once the limit is lifted, because a failing check
    // prints, and output sent to a file would hit the limit as well.
    const bool kept[] = {s->setInteger("GamePassLevelNum", 3), s->setInteger("LevelMaxScore1", 40),
                         s->setInteger("LevelMaxScore2", 41)};
    setrlimit(RLIMIT_FSIZE, &saved);
    for (bool k : kept) EXPECT_FALSE(k) << "a write kept for this run only says so";
    signal(SIGXFSZ, oldHandler);

    // Three failed writes, one line in all.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("not saved"), std::string::npos) << log.lines[0];
    EXPECT_EQ(s->getInteger("GamePassLevelNum", 1), 3);
    EXPECT_EQ(s->getInteger("LevelMaxScore2", 0), 41);
    s.reset();
    auto again = SqliteStore::open(path);
    ASSERT_NE(again, nullptr);
    // The running store answered 3 from memory; a new one sees only the 2 that reached the file.
    EXPECT_EQ(again->getInteger("GamePassLevelNum", 1), 2) << "the file keeps its last good value";
}

TEST(SqliteStoreTest, AReadOnlyFileIsReadAndSaysSoOnceAtTheStart) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    TempDir tmp;
    std::string path = tmp.path() + "/records.sqlite3";
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // its permissions change.
    SqliteStore::open(path)->setInteger("GamePassLevelNum", 5);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    LogCapture log;
    auto s = SqliteStore::open(path);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("read-only"), std::string::npos) << log.lines[0];
    EXPECT_EQ(s->getInteger("GamePassLevelNum", 1), 5);
    s->setInteger("GamePassLevelNum", 6);
    s->setInteger("LevelMaxScore5", 9);
    // The line logged at opening covers the later writes too; they add none, and their values are
    // still readable for this run.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(s->getInteger("GamePassLevelNum", 1), 6);
}

TEST(SqliteStoreTest, UnopenablePathGivesNullWithOneLine) {
    TempDir tmp;
    tmp.write("file", "x");
    fs::create_directories(tmp.path() + "/dir");
    // The first path is itself a folder; the second needs a folder where a regular file already
    // stands, so it cannot be created.
    const std::string paths[] = {tmp.path() + "/dir", tmp.path() + "/file/records.sqlite3"};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(SqliteStore::open(path), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    }
    EXPECT_TRUE(fs::is_directory(tmp.path() + "/dir"));  // nothing was moved aside
    EXPECT_EQ(test::readFile(tmp.path() + "/file"), "x");
}

}  // namespace
}  // namespace engine::store
