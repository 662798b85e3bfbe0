#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

namespace {

// A float is stored as the double nearest to its shortest decimal text, so the sqlite3 tool
// shows 0.1f as 0.1 rather than 0.100000001490116; the check keeps the exact round trip in
// the rare case where that double would read back as a neighbouring float.
double StoredDouble(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double nearest = 0.0;
    std::from_chars(text, written.ptr, nearest);
    return static_cast<float>(nearest) == value ? nearest : static_cast<double>(value);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

std::string_view SqlTypeName(int sqlType) {
    switch (sqlType) {
        case SQLITE_INTEGER:
            return "an INTEGER";
        case SQLITE_FLOAT:
            return "a REAL";
        case SQLITE_TEXT:
            return "a TEXT";
        case SQLITE_BLOB:
            return "a BLOB";
    }
    return "a NULL";
}

std::string KindText(std::int64_t kind) {
    const bool known =
        kind >= static_cast<int>(PrefKind::Int) && kind <= static_cast<int>(PrefKind::String);
    return "type " + std::to_string(kind) + " (" +
           std::string(known ? KindName(static_cast<PrefKind>(kind)) : "no such kind") + ")";
}

// The value of one row, or nothing with `problem` saying why it does not fit the row's kind.
std::optional<PrefValue> DecodeValue(sqlite3_stmt* row, std::int64_t kind, std::string& problem) {
    const int sqlType = sqlite3_column_type(row, 2);
    if (kind == static_cast<int>(PrefKind::Int) && sqlType == SQLITE_INTEGER) {
        const std::int64_t number = sqlite3_column_int64(row, 2);
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return PrefValue(static_cast<int>(number));
        }
        problem = "holds " + std::to_string(number) + ", beyond the range of an int";
        return std::nullopt;
    }
    const bool isNumber = sqlType == SQLITE_FLOAT || sqlType == SQLITE_INTEGER;
    if (kind == static_cast<int>(PrefKind::Float) && (isNumber || sqlType == SQLITE_NULL)) {
        // SQLite has no NaN: binding one stores NULL, so NULL is how a NaN float comes back.
        if (sqlType == SQLITE_NULL) {
            return PrefValue(std::numeric_limits<float>::quiet_NaN());
        }
        // An infinity comes back as itself; a finite value must round to a finite float.
        const double number = sqlite3_column_double(row, 2);
        const auto rounded = static_cast<float>(number);
        if (std::isinf(number) || !std::isinf(rounded)) {
            return PrefValue(rounded);
        }
        problem = "holds " + ColumnText(row, 2) + ", beyond the range of a float";
        return std::nullopt;
    }
    if (kind == static_cast<int>(PrefKind::String) && sqlType == SQLITE_TEXT) {
        return PrefValue(ColumnText(row, 2));
    }
    problem = "is stored as " + KindText(kind) + " but holds " + std::string(SqlTypeName(sqlType)) +
              " value";
    return std::nullopt;
}

// Failures that say the file may not be written rather than that it is broken.
bool IsWriteRefusal(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM ||
           primary == SQLITE_FULL || primary == SQLITE_AUTH;
}

// A path as the path of a file: URI, with the characters that mean something there escaped.
std::string UriPath(const std::string& path) {
    std::string escaped;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* HEX = "0123456789abcdef";
            escaped += '%';
            escaped += HEX[(c >> 4) & 0xf];
            escaped += HEX[c & 0xf];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file,
                                              PrefsAccess access) {
    OpenResult result;
    sqlite3* connection = nullptr;
    const int flags = access == PrefsAccess::ReadOnly
                          ? SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX
                          : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(file.c_str(), &connection, flags, nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(connection));
    if (opened != SQLITE_OK) {
        result.problem = database->LastError();
        result.cannotBeWritten = IsWriteRefusal(opened) && ReadsAsIntactStore(file);
        return result;
    }
    // Closing the last connection checkpoints, which would write into a file we are about to
    // declare broken and move aside; it is switched back on once the file proved sound.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(connection, OPEN_BUSY_TIMEOUT_MS);

    result.problem = database->CheckIntegrityAndSchema();
    if (result.problem.empty() && !database->Prepare()) {
        result.problem = database->LastError();
    }
    if (result.problem.empty()) {
        result.problem = database->ReadAll(result);
    }
    // SQLite opens a file the system will not let it write for reading only, without a word.
    if (result.problem.empty() && sqlite3_db_readonly(connection, "main") == 1) {
        result.problem = "the file is open for reading only";
        result.cannotBeWritten = true;
    }
    if (!result.problem.empty()) {
        const int code = sqlite3_extended_errcode(connection) & 0xff;
        result.inUse = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        result.cannotBeWritten =
            result.cannotBeWritten || (IsWriteRefusal(code) && ReadsAsIntactStore(file));
        result.entries.clear();
        result.badRows.clear();
        return result;
    }
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(connection, 0);
    result.database = std::move(database);
    return result;
}

bool PrefsDatabase::ReadsAsIntactStore(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return false;
    }
    // immutable: read the database file alone, with no lock, journal or shared memory, none
    // of which a read-only folder would let SQLite make.
    sqlite3* connection = nullptr;
    const std::string uri = "file:" + UriPath(file.string()) + "?immutable=1";
    const int opened =
        sqlite3_open_v2(uri.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    PrefsDatabase probe(connection);
    Contents contents = Contents::Nothing;
    return opened == SQLITE_OK && probe.Inspect(contents).empty();
}

PrefsDatabase::PrefsDatabase(sqlite3* connection) : connection(connection) {}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* statement :
         {beginStatement, commitStatement, rollbackStatement, upsertStatement}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(connection);
}

std::string PrefsDatabase::Inspect(Contents& contents) {
    // quick_check reads every page, so a truncated file or a damaged b-tree shows here and not
    // as a failed commit halfway through a session.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        return LastError();
    }
    std::string verdict;
    int stepped = sqlite3_step(check);
    if (stepped == SQLITE_ROW) {
        verdict = ColumnText(check, 0);
        stepped = sqlite3_step(check);
    }
    sqlite3_finalize(check);
    if (stepped != SQLITE_DONE) {
        return LastError();
    }
    if (verdict != "ok") {
        return "failed its integrity check: " + verdict;
    }

    sqlite3_stmt* columns = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA table_info(prefs)", -1, &columns, nullptr) !=
        SQLITE_OK) {
        return LastError();
    }
    std::string names;
    bool keyIsPrimary = false;
    while (sqlite3_step(columns) == SQLITE_ROW) {
        const std::string name = ColumnText(columns, 1);
        names += (names.empty() ? "" : ", ") + name;
        keyIsPrimary = keyIsPrimary || (name == "key" && sqlite3_column_int(columns, 5) == 1);
    }
    sqlite3_finalize(columns);
    if (names == "key, type, value" && keyIsPrimary) {
        contents = Contents::PrefsTable;
        return {};
    }
    if (!names.empty()) {
        return "its table prefs has the columns (" + names +
               "), not (key TEXT PRIMARY KEY, type, value)";
    }

    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT count(*) FROM sqlite_schema", -1, &tables,
                           nullptr) != SQLITE_OK) {
        return LastError();
    }
    const bool empty = sqlite3_step(tables) == SQLITE_ROW && sqlite3_column_int(tables, 0) == 0;
    sqlite3_finalize(tables);
    if (!empty) {
        return "it holds other tables but no prefs table";
    }
    contents = Contents::Nothing;
    return {};
}

std::string PrefsDatabase::CheckIntegrityAndSchema() {
    // Only reads until the file has proved to be ours: switching the journal mode writes the
    // header, and a file moved aside must keep the bytes it had.
    Contents contents = Contents::Nothing;
    std::string problem = Inspect(contents);
    if (problem.empty()) {
        problem = UseWriteAheadLog();
    }
    if (problem.empty() && contents == Contents::Nothing &&
        sqlite3_exec(connection, CREATE_TABLE_SQL, nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem = LastError();
    }
    return problem;
}

std::string PrefsDatabase::UseWriteAheadLog() {
    // WAL with synchronous=NORMAL: a commit is one append to the WAL with no fsync, which
    // survives a crash or kill of the game; power loss is covered by the periodic checkpoint,
    // which another thread runs, so this connection never checkpoints by itself.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;";
    return sqlite3_exec(connection, setup, nullptr, nullptr, nullptr) == SQLITE_OK ? std::string()
                                                                                   : LastError();
}

std::string PrefsDatabase::ReadAll(OpenResult& result) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT key, type, value FROM prefs", -1, &rows, nullptr) !=
        SQLITE_OK) {
        return LastError();
    }
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(rows)) == SQLITE_ROW) {
        std::string key = ColumnText(rows, 0);
        const std::int64_t kind = sqlite3_column_int64(rows, 1);
        std::string problem;
        if (auto value = DecodeValue(rows, kind, problem)) {
            result.entries.push_back({std::move(key), std::move(*value)});
        } else {
            result.badRows.push_back("key \"" + key + "\" " + problem);
        }
    }
    sqlite3_finalize(rows);
    return stepped == SQLITE_DONE ? std::string() : LastError();
}

bool PrefsDatabase::Prepare() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, statement,
                                  nullptr) == SQLITE_OK;
    };
    // IMMEDIATE takes the write lock at BEGIN, so a busy file fails before any row is bound.
    return prepare("BEGIN IMMEDIATE", &beginStatement) && prepare("COMMIT", &commitStatement) &&
           prepare("ROLLBACK", &rollbackStatement) && prepare(UPSERT_SQL, &upsertStatement);
}

bool PrefsDatabase::Step(sqlite3_stmt* statement) {
    const int stepped = sqlite3_step(statement);
    sqlite3_reset(statement);
    return stepped == SQLITE_DONE;
}

bool PrefsDatabase::Begin() {
    return Step(beginStatement);
}

bool PrefsDatabase::Put(std::string_view key, const PrefValue& value) {
    sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsertStatement, 2, static_cast<int>(KindOf(value)));
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsertStatement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsertStatement, 3, StoredDouble(*real));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsertStatement, 3, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }
    return Step(upsertStatement);
}

bool PrefsDatabase::Commit() {
    return Step(commitStatement);
}

void PrefsDatabase::Rollback() {
    if (!sqlite3_get_autocommit(connection)) {
        Step(rollbackStatement);
    }
}

bool PrefsDatabase::Checkpoint(bool& complete) {
    int logFrames = 0;
    int copiedFrames = 0;
    const bool done = sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                &logFrames, &copiedFrames) == SQLITE_OK;
    complete = done && logFrames > 0 && copiedFrames == logFrames;
    return done;
}

// The WAL starts again from its beginning at the first write after a complete checkpoint, and
// that write syncs the new WAL header. So that the sync falls here and not in some frame's
// commit, this connection makes that first write: the user_version it already has, written
// again. It changes no byte of the save.
bool PrefsDatabase::RestartLog() {
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA user_version", -1, &read, nullptr) != SQLITE_OK) {
        return false;
    }
    const bool gotVersion = sqlite3_step(read) == SQLITE_ROW;
    const int version = gotVersion ? sqlite3_column_int(read, 0) : 0;
    sqlite3_finalize(read);
    const std::string rewrite =
        "BEGIN IMMEDIATE; PRAGMA user_version=" + std::to_string(version) + "; COMMIT;";
    if (!gotVersion ||
        sqlite3_exec(connection, rewrite.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        Rollback();
        return false;
    }
    return true;
}

std::string PrefsDatabase::LastError() const {
    return connection ? sqlite3_errmsg(connection) : "out of memory";
}

bool PrefsDatabase::LastFailureWasBusy() const {
    return connection && (sqlite3_extended_errcode(connection) & 0xff) == SQLITE_BUSY;
}

}  // namespace engine
