#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/PrefsDatabase.h"

namespace engine {

class PrefsSaveWorker;

// Receives one line per problem the store meets with its file (broken, unreadable values,
// failed commits). The default writes to stderr.
using PrefsProblemSink = std::function<void(const std::string& line)>;

// The game's whole save: int, float and string values by key in DIR/prefs.sqlite3.
//
// Reads are served by an in-memory mirror loaded at open, so a value written is read back at
// once. Writes go to the mirror and a set of pending keys; EndFrame hands the pending values
// of the frame to the save worker as one batch, which it commits as ONE transaction, so the
// file always holds the state at the end of a whole frame (never coins spent without the
// zone's paid portion beside them). No frame touches the disk.
//
// Per frame (t = the unscaled real time passed to EndFrame):
//   Set...            mirror updated, key pending
//   EndFrame(t)       pending values handed over if t lies in a later 1/60 s slot than the
//                     last handover; otherwise they wait for a later frame
//                     a sync is asked of the worker once the oldest unsynced handover is a
//                     second old; the frame does not wait for it
// A frame never waits: when the worker holds its queue for a moment the values stay pending
// for the next frame, and when another process (the sqlite3 tool) holds the write lock the
// worker retries its batch while later ones queue behind it, still whole frames and in order
// (see PrefsSaveWorker for the bound on the queue). CommitWithin(patience) hands over at once
// whatever the slot and waits at most `patience` until everything handed over is on disk
// (automation commands); Sync() commits, syncs and waits for the sync (pause, quit); Close()
// does both, lets the worker finish and lets go of the file.
//
// Reading a key as another kind than it holds (GetFloat on an int) returns the caller's
// default, as a missing key does: the game only reads keys with the kind it wrote them, so a
// mismatch is a wrong key, and a converted value would hide it. Writing a key with another
// kind replaces the value and its kind. There is no delete: the game never deletes keys.
//
// A file that cannot be opened or is not an intact store is reported in one line, moved aside
// to prefs.sqlite3.broken-YYYYMMDD-HHMMSS (with its -wal and -shm) and replaced by an empty
// store; nothing throws. A file that reads as an intact store but cannot be written is never
// moved aside: it is reported, left as it is, and CannotBeWritten() says so, for the game to
// stop rather than play progress it cannot keep. Main thread only (the save worker keeps the
// connection to itself).
class PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";
    // Frame commits per second of real time, at most: a crash loses at most one slot.
    static constexpr double COMMIT_SLOTS_PER_SECOND = 60.0;
    // How long, in real time, a commit may stay in the unsynced WAL, exposed to power loss.
    static constexpr double SYNC_INTERVAL_SECONDS = 1.0;

    // How long a commit that must land before an answer waits for a held lock.
    static constexpr std::chrono::milliseconds COMMIT_PATIENCE{1000};

    // Never throws and never returns null; see the class comment for what a bad file gives.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& directory,
                                                 PrefsProblemSink problemSink = {},
                                                 PrefsAccess access = PrefsAccess::ReadWrite);
    // A store with no file: for tests and tools that must not touch a save.
    static std::unique_ptr<PreferenceStore> InMemory();
    // $XDG_DATA_HOME/cornermart, else $HOME/.local/share/cornermart.
    static std::string DefaultDirectory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Every key with its kind and value, sorted by key (developer overlay, console).
    std::vector<PrefEntry> Entries() const;

    void EndFrame(double unscaledRealSeconds);
    // False, with the reason (naming the lock that was held), when the values could not be
    // committed within `patience`; they stay pending.
    bool CommitWithin(std::chrono::milliseconds patience, std::string& problem);
    void CommitNow();
    void Sync();
    // Returns once the syncs asked for so far have run (tests, tools).
    void AwaitSync();
    // Returns once every value handed over so far is committed (tests, tools); unbounded.
    void AwaitCommits();
    // Commits, syncs and closes the file; later writes stay in memory only and are reported.
    void Close();

    // Values written and not yet committed (waiting for their slot, the worker or a lock).
    bool HasPendingWrites() const;
    // The last EndFrame was due to hand its values over but found the worker moving its queue;
    // the next frame hands them over, even one in the same 1/60 s slot.
    bool HandOverDeferred() const { return handOverDeferred; }
    // The save file, or empty for a store that runs without one.
    const std::filesystem::path& FilePath() const { return filePath; }
    bool IsPersistent() const { return saveWorker != nullptr; }
    // The save read as intact but cannot be written; it was left untouched.
    bool CannotBeWritten() const { return cannotBeWritten; }

private:
    struct Slot {
        PrefValue value;
        bool pending = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Mirror = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    PreferenceStore(std::filesystem::path filePath, PrefsProblemSink problemSink);
    void OpenFile(PrefsAccess access);
    void StartAfresh(const std::string& problem, PrefsAccess access);
    void Load(PrefsDatabase::OpenResult& opened);
    const PrefValue* Find(std::string_view key) const;
    template <class Value, class Given>
    void Write(std::string_view key, const Given& value);
    void MarkPending(Mirror::value_type& entry);
    void Report(const std::string& line) const { problemSink(line); }
    // Moves the pending values to the worker; false when `wait` is not given and the worker
    // held its queue, the values then stay pending.
    bool HandOver(bool wait);
    void RequestSync();
    void ReportWorkerProblems();

    std::filesystem::path filePath;
    PrefsProblemSink problemSink;
    std::unique_ptr<PrefsSaveWorker> saveWorker;
    Mirror mirror;
    // Map nodes never move, so the pending list can point into the mirror.
    std::vector<Mirror::value_type*> pending;
    std::int64_t lastCommitSlot = INT64_MIN;
    double lastFrameAt = 0.0;
    bool handOverDeferred = false;
    // When the oldest handover not yet synced was made; meaningful while hasUnsyncedCommits.
    double unsyncedSince = 0.0;
    bool hasUnsyncedCommits = false;
    bool cannotBeWritten = false;
    bool closed = false;
    bool reportedWriteAfterClose = false;
};

}  // namespace engine
