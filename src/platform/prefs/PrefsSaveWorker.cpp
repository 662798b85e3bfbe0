/*
 * Moves preference writes onto one thread that commits queued batches to SQLite in order. Callers
 * append under the mutex and wake the thread, which takes one batch out of the queue, commits it
 * with the mutex released, then records the result under the mutex again. Progress is tracked by
 * numbers: each handover and each sync request raises a counter, and a waiter sleeps until the
 * matching finished counter reaches the value it saw. Callers and worker share one condition
 * variable, so wakeups use notify_all.
 */
#include "platform/prefs/PrefsSaveWorker.h"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/prefs/PrefsDatabase.h"

namespace engine {

PrefsSaveWorker::PrefsSaveWorker(std::unique_ptr<PrefsDatabase> database)
    : database(std::move(database)), thread([this] { Run(); }) {}

PrefsSaveWorker::~PrefsSaveWorker() {
    {
        // Set under the mutex so the change cannot fall between the worker's test of its condition
        // and its sleep; the wakeup would be lost there and the join would hang.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

bool PrefsSaveWorker::TryHandOver(Batch& batch) {
    std::unique_lock lock(mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        return false;
    }
    Enqueue(batch);
    lock.unlock();
    changed.notify_all();
    return true;
}

void PrefsSaveWorker::HandOver(Batch batch) {
    std::unique_lock lock(mutex);
    Enqueue(batch);
    lock.unlock();
    changed.notify_all();
}

void PrefsSaveWorker::Enqueue(Batch& batch) {
    ++handedOver;
    // Mirrors the difference of the two counters, so that HasUncommitted can answer without the
    // mutex.
    uncommitted.store(handedOver - committed, std::memory_order_release);
    if (queue.size() >= MAX_QUEUED_BATCHES) {
        Merge(queue.back().values, batch);
        // The merged batch takes the newest number. With batch 1 in flight and 2 to 121 queued,
        // handover 122 merges into 121's batch, and committing that moves `committed` from 120
        // straight to 122.
        queue.back().upTo = handedOver;
    } else {
        queue.push_back({std::move(batch), handedOver});
    }
    // Leaves the caller's batch empty on both paths; after a merge it still holds moved-from
    // entries.
    batch.clear();
}

// The later values replace the earlier ones of the same key: the merged batch holds the state
// at the end of the later frames, still whole.
void PrefsSaveWorker::Merge(Batch& into, Batch& later) {
    // Reserved first, so that no key the index points into moves.
    into.reserve(into.size() + later.size());
    std::unordered_map<std::string_view, std::size_t> indexOf;
    indexOf.reserve(into.size());
    for (std::size_t i = 0; i < into.size(); ++i) {
        indexOf.emplace(into[i].key, i);
    }
    // {a=1, b=2} merged with {b=3, c=4} gives {a=1, b=3, c=4}. Appended keys are not indexed, so a
    // key repeated within `later` is appended twice and the upserts, run in order, keep the last
    // value.
    for (PrefEntry& entry : later) {
        const auto found = indexOf.find(entry.key);
        if (found == indexOf.end()) {
            into.push_back(std::move(entry));
        } else {
            into[found->second].value = std::move(entry.value);
        }
    }
}

bool PrefsSaveWorker::AwaitCommitted(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex);
    // Fixed before waiting, so batches handed over during the wait do not prolong it.
    const std::uint64_t target = handedOver;
    return changed.wait_until(lock, deadline, [&] { return committed >= target; });
}

std::string PrefsSaveWorker::CommitFailure() {
    std::lock_guard lock(mutex);
    return commitFailing ? commitFailure : std::string();
}

void PrefsSaveWorker::RequestSync() {
    {
        std::lock_guard lock(mutex);
        ++syncsRequested;
    }
    changed.notify_all();
}

void PrefsSaveWorker::AwaitSyncs() {
    std::unique_lock lock(mutex);
    const std::uint64_t asked = syncsRequested;
    changed.wait(lock, [&] { return syncsDone >= asked; });
}

std::vector<PrefsSaveWorker::Problem> PrefsSaveWorker::TakeProblems() {
    if (!hasProblems.load(std::memory_order_acquire)) {
        return {};
    }
    std::lock_guard lock(mutex);
    hasProblems.store(false, std::memory_order_relaxed);
    return std::exchange(problems, {});
}

void PrefsSaveWorker::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        // A batch still in flight here is one whose commit failed, and it makes the wait return at
        // once for the retry.
        changed.wait(lock, [&] {
            return stopping || inFlight || !queue.empty() || syncsDone < syncsRequested;
        });
        if (!inFlight && !queue.empty()) {
            inFlight = std::move(queue.front());
            queue.pop_front();
        }
        if (inFlight) {
            if (CommitInFlight(lock)) {
                continue;  // the batches queued behind it come before a sync
            }
            if (stopping) {
                GiveUp();
            }
        }
        // Also reached while a commit keeps failing, so a long-held write lock does not block
        // AwaitSyncs.
        if (syncsDone < syncsRequested) {
            SyncAsked(lock);
        }
        if (inFlight) {
            // Handovers also signal `changed`; testing only `stopping` keeps them from cutting the
            // retry pause short.
            changed.wait_for(lock, RETRY_INTERVAL, [&] { return stopping; });
        } else if (stopping && queue.empty() && syncsDone == syncsRequested) {
            break;
        }
    }
    lock.unlock();
    // Closes the connection on the thread that used it, before the destructor's join returns.
    database.reset();
}

bool PrefsSaveWorker::CommitInFlight(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    // Read without the mutex, which works because only the worker's thread touches `inFlight`.
    std::string problem = CommitOnce(inFlight->values);
    lock.lock();
    if (problem.empty()) {
        MarkCommitted(inFlight->upTo);
        inFlight.reset();
        commitFailing = false;
        return true;
    }
    if (!commitFailing) {
        // Once per run of failures: a lock held for a minute is one line, not 3600.
        Post({Problem::Kind::Commit, problem, inFlight->values.size()});
    }
    commitFailing = true;
    commitFailure = std::move(problem);
    return false;
}

void PrefsSaveWorker::GiveUp() {
    // Counts the dropped batches as finished so that no waiter is left behind: with 5 in flight
    // and 6 and 7 queued, `committed` becomes 7.
    MarkCommitted(queue.empty() ? inFlight->upTo : queue.back().upTo);
    inFlight.reset();
    queue.clear();
}

void PrefsSaveWorker::MarkCommitted(std::uint64_t upTo) {
    committed = upTo;
    uncommitted.store(handedOver - committed, std::memory_order_release);
    changed.notify_all();
}

void PrefsSaveWorker::SyncAsked(std::unique_lock<std::mutex>& lock) {
    // Requests that come while this sync runs are served by the next one.
    const std::uint64_t serving = syncsRequested;
    lock.unlock();
    std::string problem = SyncOnce();
    lock.lock();
    if (!problem.empty()) {
        Post({Problem::Kind::Sync, std::move(problem)});
    }
    // A failed sync counts as done too, so AwaitSyncs returns either way; the failure is reported
    // through TakeProblems.
    syncsDone = serving;
    changed.notify_all();
}

void PrefsSaveWorker::Post(Problem problem) {
    // Called with the mutex held, which keeps the list and its flag in step.
    problems.push_back(std::move(problem));
    hasProblems.store(true, std::memory_order_release);
}

std::string PrefsSaveWorker::CommitOnce(const Batch& batch) {
    bool written = database->Begin();
    for (std::size_t i = 0; written && i < batch.size(); ++i) {
        written = database->Put(batch[i].key, batch[i].value);
    }
    written = written && database->Commit();
    if (written) {
        return {};
    }
    // Read before the rollback, which runs on the same connection and can replace its last error.
    const std::string error = database->LastFailureWasBusy()
                                  ? "another process holds its write lock: " + database->LastError()
                                  : database->LastError();
    database->Rollback();
    return error;
}

std::string PrefsSaveWorker::SyncOnce() {
    bool complete = false;
    if (!database->Checkpoint(complete)) {
        return database->LastError();
    }
    // Not starting the WAL again costs speed, not safety: the next commit does it, with its
    // sync, on this thread too.
    if (complete) {
        database->RestartLog();
    }
    return {};
}

}  // namespace engine
