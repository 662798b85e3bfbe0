#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PrefValue.h"

namespace engine {

class PrefsDatabase;

// Writes the save on its own thread, so that no frame pays for the disk: neither a commit's
// append to the WAL (which now and then waits for the file system's journal) nor the sync
// against power loss.
//
// The main thread hands over batches, each the values one or more whole frames changed; the
// worker commits each batch as ONE transaction, in the order handed over, on the connection
// the store opened (used by this thread only from then on). The handover is a try of a mutex
// that the worker holds only to move batches in and out of its queue, never during I/O: a frame
// that finds it held keeps its values for the next frame.
//
// A commit that finds the write lock held by another process (the sqlite3 tool) is retried
// about once a frame's time later; batches handed over meanwhile queue behind it. The queue
// is bounded: once it holds MAX_QUEUED_BATCHES, a new batch is merged into the newest queued
// one, which then lands the later state of whole frames at once.
//
// Syncs run when asked, after the batches handed over before the ask, never by a timer of
// their own, so a test that decides when to ask decides what the database file holds. A sync
// is a PASSIVE checkpoint; after one that copied the whole WAL the worker also makes the write
// that starts the WAL again from its beginning (PrefsDatabase::RestartLog), which syncs the
// new WAL header.
class PrefsSaveWorker {
public:
    using Batch = std::vector<PrefEntry>;
    // Two seconds of frames at 60 Hz.
    static constexpr std::size_t MAX_QUEUED_BATCHES = 120;
    // How long a commit that found the write lock held waits before it tries again.
    static constexpr std::chrono::milliseconds RETRY_INTERVAL{16};

    struct Problem {
        enum class Kind { Commit, Sync } kind;
        std::string text;
        std::size_t values = 0;  // the values of the batch that could not be committed
    };

    explicit PrefsSaveWorker(std::unique_ptr<PrefsDatabase> database);
    // Commits what is queued and runs the sync asked for last, then joins the thread. A commit
    // that still fails then is given up: its values are lost, as the caller was told when it
    // could not commit them in time.
    ~PrefsSaveWorker();
    PrefsSaveWorker(const PrefsSaveWorker&) = delete;
    PrefsSaveWorker& operator=(const PrefsSaveWorker&) = delete;

    // Queues `batch` unless the worker holds its queue at this moment; false then, and the
    // batch is left as it was. Never waits.
    bool TryHandOver(Batch& batch);
    // Queues `batch`, waiting for the queue's mutex (never held during I/O).
    void HandOver(Batch batch);
    // Waits until every batch handed over so far is committed, at most until `deadline`.
    bool AwaitCommitted(std::chrono::steady_clock::time_point deadline);
    // Batches handed over and not yet committed.
    bool HasUncommitted() const { return uncommitted.load(std::memory_order_acquire) > 0; }
    // Why the last commit failed, while it keeps failing; empty otherwise.
    std::string CommitFailure();

    // A sync will run soon; returns at once.
    void RequestSync();
    // Returns once every sync asked for so far has run.
    void AwaitSyncs();
    // What went wrong since last asked, in order. Asked every frame, so it takes the mutex
    // only when there is something to hand over.
    std::vector<Problem> TakeProblems();

private:
    void Run();
    void Enqueue(Batch& batch);
    static void Merge(Batch& into, Batch& later);
    // With the mutex held on entry and return, released during the I/O.
    bool CommitInFlight(std::unique_lock<std::mutex>& lock);
    void SyncAsked(std::unique_lock<std::mutex>& lock);
    void GiveUp();
    void MarkCommitted(std::uint64_t upTo);
    // These run on the worker's thread with the mutex released; an error text, or empty.
    std::string CommitOnce(const Batch& batch);
    std::string SyncOnce();
    void Post(Problem problem);

    // Made on the caller's thread, used on the worker's only.
    std::unique_ptr<PrefsDatabase> database;
    std::mutex mutex;
    std::condition_variable changed;
    struct Queued {
        Batch values;
        std::uint64_t upTo;  // the number of the last handover merged into it
    };
    std::deque<Queued> queue;
    // The batch being committed, out of the queue so that no merge can touch it.
    std::optional<Queued> inFlight;
    std::uint64_t handedOver = 0;
    std::uint64_t committed = 0;
    std::atomic<std::uint64_t> uncommitted{0};
    std::uint64_t syncsRequested = 0;
    std::uint64_t syncsDone = 0;
    bool stopping = false;
    bool commitFailing = false;
    std::string commitFailure;
    std::vector<Problem> problems;
    std::atomic<bool> hasProblems{false};
    // Last, so that it starts once everything above exists.
    std::thread thread;
};

}  // namespace engine
