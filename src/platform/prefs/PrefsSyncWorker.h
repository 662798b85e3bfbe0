#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class PrefsDatabase;

// Syncs the save against power loss on its own thread, so that no frame pays for an fsync.
//
// A commit of the main connection only appends to the WAL (synchronous=NORMAL); what survives
// a power cut is what a checkpoint synced. The worker runs that checkpoint on its own SQLite
// connection, opened and used on its thread only: SQLite's WAL lets one connection checkpoint
// while another writes, so the two share nothing but the file and SQLite's own locks. After
// a checkpoint that copied the whole WAL, the worker also makes the write that starts the WAL
// again from its beginning (PrefsDatabase::RestartLog), because that write syncs the new WAL
// header and would otherwise fall into a frame's commit.
//
// The checkpoint and the restart are one step that no commit may come between, or the commit
// would start the WAL again itself; the write turn keeps them apart. The main thread takes it
// with a try (a frame never waits; its values stay pending for a later frame), the worker
// waits for it. Syncs run when asked, never by a timer of their own, so a test that decides
// when to ask decides what the database file holds.
class PrefsSyncWorker {
public:
    explicit PrefsSyncWorker(std::filesystem::path file);
    // Runs the sync asked for last, if it has not run, and joins the thread.
    ~PrefsSyncWorker();
    PrefsSyncWorker(const PrefsSyncWorker&) = delete;
    PrefsSyncWorker& operator=(const PrefsSyncWorker&) = delete;

    // A sync will run soon; returns at once.
    void Request();
    // Returns once every sync asked for so far has run.
    void AwaitRequested();
    // Why the last sync failed, once; nothing when it did not. Asked every frame, so it takes
    // the worker's mutex only when there is a failure to hand over: a worker that lost its
    // core while holding the mutex would otherwise stall the frame.
    std::optional<std::string> TakeFailure();
    // Held by a commit of the main connection and by the worker's sync.
    std::timed_mutex& WriteTurn() { return writeTurn; }

private:
    void Run();
    // Runs on the worker's thread; an error text, or empty.
    std::string SyncOnce();

    const std::filesystem::path file;
    // The worker's connection: made, used and closed on its thread only.
    std::unique_ptr<PrefsDatabase> database;
    std::timed_mutex writeTurn;
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t requested = 0;
    std::uint64_t done = 0;
    bool stopping = false;
    std::optional<std::string> failure;
    std::atomic<bool> failed{false};
    // Last, so that it starts once everything above exists.
    std::thread thread;
};

}  // namespace engine
