#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How the store may use its file. ReadOnly opens it as SQLite does a file the system will not
// let it write, so that a save that cannot be written can be tried even where the tests run
// as root, whom chmod does not stop.
enum class PrefsAccess { ReadWrite, ReadOnly };

// The SQLite side of the preference store: one connection to one file, used by one thread at
// a time (opened by the store, then handed to its save worker), with its statements prepared
// once and reused for every commit.
//
// The file holds one table. Values keep their own SQLite type (INTEGER, REAL, TEXT) so that
// `sqlite3 prefs.sqlite3 "select * from prefs"` shows a save as the game sees it. Every access
// is by key, so the table is WITHOUT ROWID: one b-tree instead of a table plus a key index,
// fewer pages written per commit.
class PrefsDatabase {
public:
    static constexpr const char* CREATE_TABLE_SQL =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";
    static constexpr const char* UPSERT_SQL =
        "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
    // While it opens, the store waits this long for another process (the sqlite3 tool in the
    // middle of a write); afterwards a commit never waits: the save worker retries it.
    static constexpr int OPEN_BUSY_TIMEOUT_MS = 200;

    struct OpenResult {
        std::unique_ptr<PrefsDatabase> database;  // empty when the open failed
        std::vector<PrefEntry> entries;           // every row that holds a usable value
        std::vector<std::string> badRows;         // one message per row that does not
        std::string problem;                      // why the open failed
        bool inUse = false;  // failed only because another process holds the file locked
        // Failed only because the file cannot be written: it reads as an intact store.
        bool cannotBeWritten = false;
    };

    // Opens `file`, creating it when missing, checks that it is an intact preference store
    // and reads every row. A failed open leaves the files on disk exactly as they were, so
    // the caller can move them aside whole.
    static OpenResult Open(const std::filesystem::path& file,
                           PrefsAccess access = PrefsAccess::ReadWrite);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One write transaction: Begin, Put per value, Commit; Rollback after any failure.
    bool Begin();
    bool Put(std::string_view key, const PrefValue& value);
    bool Commit();
    void Rollback();

    // A PASSIVE checkpoint: syncs the WAL, copies it into the database file and syncs that,
    // without waiting for anyone. `complete` tells whether all of the WAL was copied.
    bool Checkpoint(bool& complete);
    // Starts the WAL again from its beginning, on this connection: see PrefsSaveWorker.
    bool RestartLog();

    std::string LastError() const;
    // The last failure was another connection holding the write lock.
    bool LastFailureWasBusy() const;

private:
    explicit PrefsDatabase(sqlite3* connection);
    bool Prepare();
    bool Step(sqlite3_stmt* statement);
    // What a file that passed the reading checks holds.
    enum class Contents { PrefsTable, Nothing };
    // Integrity and schema by reading alone.
    std::string Inspect(Contents& contents);
    std::string CheckIntegrityAndSchema();
    std::string UseWriteAheadLog();
    // A failed open of a file that reads as an intact store: a folder or file the game may
    // not write, a full disk. Not a broken file, so it must not be moved aside.
    static bool ReadsAsIntactStore(const std::filesystem::path& file);
    std::string ReadAll(OpenResult& result);

    sqlite3* connection;
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    sqlite3_stmt* rollbackStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
};

}  // namespace engine
