/*
 * Runs checkpoints on a dedicated thread with its own database connection. Request raises a
 * counter and wakes the thread, which syncs with the mutex released and then publishes how far it
 * got; AwaitRequested waits for that number. Two locks are involved: `mutex` guards the counters
 * and the failure text, while the write turn is held during the database work.
 */
#include "platform/prefs/PrefsSyncWorker.h"

#include <utility>

#include "platform/prefs/PrefsDatabase.h"

namespace engine {

PrefsSyncWorker::PrefsSyncWorker(std::filesystem::path file)
    : file(std::move(file)), thread([this] { Run(); }) {}

PrefsSyncWorker::~PrefsSyncWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void PrefsSyncWorker::Request() {
    {
        std::lock_guard lock(mutex);
        ++requested;
    }
    changed.notify_all();
}

void PrefsSyncWorker::AwaitRequested() {
    std::unique_lock lock(mutex);
    const std::uint64_t asked = requested;
    changed.wait(lock, [&] { return done >= asked; });
}

std::optional<std::string> PrefsSyncWorker::TakeFailure() {
    // The flag spares the usual call the mutex; the text itself is read only under it.
    if (!failed.load(std::memory_order_acquire)) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex);
    failed.store(false, std::memory_order_relaxed);
    return std::exchange(failure, std::nullopt);
}

void PrefsSyncWorker::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [&] { return stopping || done < requested; });
        // Equal counters mean that `stopping` ended the wait, so a sync still owed runs before the
        // thread exits.
        if (done == requested) {
            break;
        }
        // Requests that come while this sync runs are served by the next one.
        const std::uint64_t serving = requested;
        lock.unlock();
        std::string problem = SyncOnce();
        lock.lock();
        if (!problem.empty()) {
            failure = std::move(problem);
            failed.store(true, std::memory_order_release);
        }
        // Advances after a failure as well, so waiters are released; three requests made before
        // this sync began are all served by it.
        done = serving;
        changed.notify_all();
    }
    lock.unlock();
    database.reset();
}

std::string PrefsSyncWorker::SyncOnce() {
    std::string problem;
    // Opened by the first sync, on this thread; if opening fails, the pointer stays empty and the
    // next sync tries again.
    if (!database) {
        database = PrefsDatabase::OpenCompanion(file, problem);
        if (!database) {
            return "cannot open a second connection for the sync: " + problem;
        }
    }
    // Taken after the connection is open, so opening it does not hold up commits, and kept until
    // the restart below is done.
    std::lock_guard turn(writeTurn);
    bool complete = false;
    if (!database->Checkpoint(complete)) {
        return database->LastError();
    }
    // Not starting the WAL again costs speed, not safety: a commit does it, with its sync.
    if (complete) {
        database->RestartLog();
    }
    return {};
}

}  // namespace engine
