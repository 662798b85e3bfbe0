/*
 * Gives preference tests a throwaway folder, raw file access and a view into a SQLite database
 * through a connection of its own. A test makes the folder, builds its file paths from it, and
 * opens the reader once the database exists there. Query results come back as plain strings, ready
 * to compare. Both classes clean up in their destructors, so a reader declared after the folder
 * closes its connection before the folder is removed.
 */
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace prefs_test {

// A fresh folder under /tmp for one test, removed with everything in it afterwards.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = "/tmp/cornermart-prefs-XXXXXX";
        // mkdtemp replaces the X's in place, so on success pattern holds the name of the folder
        // just created.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed for " + pattern);
        }
        path = pattern;
    }
    ~TemporaryDirectory() {
        // The error_code overload keeps a failed removal from throwing, as an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the same folder while the other object still used it.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

private:
    std::filesystem::path path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller goes on.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Files in `directory` whose names start with `prefix`, sorted.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& directory,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    // Directory iteration has no set order, so sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// A second, independent connection: sees exactly what the store has committed, as the sqlite3
// tool would.
class OutsideReader {
public:
    explicit OutsideReader(const std::filesystem::path& file) {
        // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new, empty database.
        if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            throw std::runtime_error("cannot open " + file.string());
        }
        sqlite3_busy_timeout(connection, 1000);
    }
    ~OutsideReader() { sqlite3_close_v2(connection); }
    OutsideReader(const OutsideReader&) = delete;
    OutsideReader& operator=(const OutsideReader&) = delete;

    // Every result row of `sql`, columns joined by "|" as the sqlite3 tool prints them.
    std::vector<std::string> Rows(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(connection));
        }
        std::vector<std::string> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = sqlite3_column_text(statement, column);
                // NULL becomes an empty string, so a row of 1, NULL and a prints as "1||a".
                row += (column ? "|" : "") +
                       std::string(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // The stored value of `key` as text, or "(none)".
    std::string Value(const std::string& key) const {
        const auto rows = Rows("SELECT value FROM prefs WHERE key = '" + key + "'");
        // A key stored with a NULL value gives "", which differs from "(none)" for a key without a
        // row.
        return rows.empty() ? "(none)" : rows.front();
    }

    void Execute(const std::string& sql) const {
        if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(connection));
        }
    }

private:
    sqlite3* connection = nullptr;
};

}  // namespace prefs_test
