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

// The SQLite side of the preference store: one connection to one file, used from the main
// thread only, with its statements prepared once and reused for every commit.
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
    // A commit blocked longer than this by another process (the sqlite3 tool holding a write)
    // gives up; its values stay pending and the next frame tries again.
    static constexpr int BUSY_TIMEOUT_MS = 200;

    struct OpenResult {
        std::unique_ptr<PrefsDatabase> database;  // empty when the open failed
        std::vector<PrefEntry> entries;           // every row that holds a usable value
        std::vector<std::string> badRows;         // one message per row that does not
        std::string problem;                      // why the open failed
        bool inUse = false;  // failed only because another process holds the file locked
    };

    // Opens `file`, creating it when missing, checks that it is an intact preference store
    // and reads every row. A failed open leaves the files on disk exactly as they were, so
    // the caller can move them aside whole.
    static OpenResult Open(const std::filesystem::path& file);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One write transaction: Begin, Put per value, Commit; Rollback after any failure.
    bool Begin();
    bool Put(std::string_view key, const PrefValue& value);
    bool Commit();
    void Rollback();

    // Copies the WAL into the database file, syncing both; see PreferenceStore::Checkpoint.
    bool Checkpoint();

    std::string LastError() const;

private:
    explicit PrefsDatabase(sqlite3* connection);
    bool Prepare();
    bool Step(sqlite3_stmt* statement);
    std::string CheckIntegrityAndSchema();
    std::string UseWriteAheadLog();
    std::string ReadAll(OpenResult& result);

    sqlite3* connection;
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    sqlite3_stmt* rollbackStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
};

}  // namespace engine
