#include "platform/prefs/PreferenceStore.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsSaveWorker.h"

namespace engine {

namespace {

// SQLite keeps a database's state in up to four files; a broken store is moved aside whole.
constexpr const char* FILE_SUFFIXES[] = {"", "-wal", "-shm", "-journal"};

void WriteToStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

bool AnyExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::ranges::any_of(FILE_SUFFIXES, [&](const char* suffix) {
        return std::filesystem::exists(
            std::filesystem::symlink_status(WithSuffix(file, suffix), error));
    });
}

// The name is for the person looking into the folder, so it carries the real local time
// rather than a game clock; a second broken file within the same second gets "-2", "-3", ...
std::filesystem::path BrokenPathFor(const std::filesystem::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".broken-" + stamp;
    std::filesystem::path candidate = base;
    for (int attempt = 2; AnyExists(candidate); ++attempt) {
        candidate = base + "-" + std::to_string(attempt);
    }
    return candidate;
}

// Renames the file and each companion that exists; an error text, or empty when all moved.
std::string MoveAside(const std::filesystem::path& file, const std::filesystem::path& target) {
    for (const char* suffix : FILE_SUFFIXES) {
        const std::filesystem::path from = WithSuffix(file, suffix);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) {
            continue;
        }
        std::filesystem::rename(from, WithSuffix(target, suffix), error);
        if (error) {
            return "renaming " + from.string() + ": " + error.message();
        }
    }
    return {};
}

bool SameValue(int held, int given) {
    return held == given;
}
// Bitwise, so that writing -0 over 0 or a NaN over another NaN is still written.
bool SameValue(float held, float given) {
    return std::bit_cast<std::uint32_t>(held) == std::bit_cast<std::uint32_t>(given);
}
bool SameValue(const std::string& held, std::string_view given) {
    return held == given;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& directory,
                                                       PrefsProblemSink problemSink,
                                                       PrefsAccess access) {
    if (!problemSink) {
        problemSink = WriteToStderr;
    }
    std::unique_ptr<PreferenceStore> store(
        new PreferenceStore(directory / FILE_NAME, std::move(problemSink)));
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        store->Report("prefs: cannot create the save folder " + directory.string() + " (" +
                      error.message() + "); this run keeps its preferences in memory only");
        return store;
    }
    store->OpenFile(access);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, WriteToStderr));
}

std::string PreferenceStore::DefaultDirectory() {
    // The XDG rules ignore a relative value as they ignore an empty one.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        return (std::filesystem::path(dataHome) / "cornermart").string();
    }
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? user->pw_dir : ".";
    }
    return (std::filesystem::path(home) / ".local/share/cornermart").string();
}

PreferenceStore::PreferenceStore(std::filesystem::path filePath, PrefsProblemSink problemSink)
    : filePath(std::move(filePath)), problemSink(std::move(problemSink)) {}

PreferenceStore::~PreferenceStore() {
    Close();
    if (PlayerPrefs::Current() == this) {
        PlayerPrefs::Use(nullptr);
    }
}

void PreferenceStore::OpenFile(PrefsAccess access) {
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(filePath, access);
    if (opened.database) {
        Load(opened);
    } else if (opened.inUse) {
        // Another copy of the game has it: the file is sound, so it must not be moved aside.
        Report("prefs: " + filePath.string() + " is in use by another process (" + opened.problem +
               "); this run keeps its preferences in memory only");
    } else if (opened.cannotBeWritten) {
        // Sound too: moving it aside would look like lost progress, and playing on without a
        // way to save would lose what is played.
        cannotBeWritten = true;
        Report("prefs: " + filePath.string() + " is an intact save but cannot be written (" +
               opened.problem + "); it is left as it is");
    } else {
        StartAfresh(opened.problem, access);
    }
}

void PreferenceStore::StartAfresh(const std::string& problem, PrefsAccess access) {
    const std::string what =
        "prefs: " + filePath.string() + " is not a usable preference store (" + problem + ")";
    const std::filesystem::path brokenPath = BrokenPathFor(filePath);
    const std::string moveError = MoveAside(filePath, brokenPath);
    if (!moveError.empty()) {
        Report(what + " and could not be moved aside (" + moveError +
               "); this run keeps its preferences in memory only");
        return;
    }
    PrefsDatabase::OpenResult fresh = PrefsDatabase::Open(filePath, access);
    if (!fresh.database) {
        Report(what + "; moved it to " + brokenPath.string() +
               ", but an empty store could not be started either (" + fresh.problem +
               "); this run keeps its preferences in memory only");
        return;
    }
    Report(what + "; moved it to " + brokenPath.string() + " and started an empty store");
    Load(fresh);
}

void PreferenceStore::Load(PrefsDatabase::OpenResult& opened) {
    saveWorker = std::make_unique<PrefsSaveWorker>(std::move(opened.database));
    for (PrefEntry& entry : opened.entries) {
        mirror.emplace(std::move(entry.key), Slot{std::move(entry.value)});
    }
    for (const std::string& badRow : opened.badRows) {
        Report("prefs: " + filePath.string() + ": " + badRow +
               "; it reads as the caller's default until the game writes it again");
    }
}

const PrefValue* PreferenceStore::Find(std::string_view key) const {
    const auto found = mirror.find(key);
    return found == mirror.end() ? nullptr : &found->second.value;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const PrefValue* value = Find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefValue* value = Find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

template <class Value, class Given>
void PreferenceStore::Write(std::string_view key, const Given& value) {
    auto found = mirror.find(key);
    if (found == mirror.end()) {
        found = mirror.emplace(std::string(key), Slot{Value(value)}).first;
    } else {
        // Games write the same coin count every frame; an unchanged value costs no commit.
        const Value* held = std::get_if<Value>(&found->second.value);
        if (held && SameValue(*held, value)) {
            return;
        }
        found->second.value = Value(value);
    }
    MarkPending(*found);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Write<int>(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Write<float>(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write<std::string>(key, value);
}

void PreferenceStore::MarkPending(Mirror::value_type& entry) {
    if (closed) {
        if (!reportedWriteAfterClose) {
            Report("prefs: \"" + entry.first +
                   "\" was written after the store was closed and is not saved (close the "
                   "store only after the quit-time saves)");
            reportedWriteAfterClose = true;
        }
        return;
    }
    if (!entry.second.pending) {
        entry.second.pending = true;
        pending.push_back(&entry);
    }
}

std::vector<PrefEntry> PreferenceStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(mirror.size());
    for (const auto& [key, slot] : mirror) {
        entries.push_back({key, slot.value});
    }
    std::ranges::sort(entries, {}, &PrefEntry::key);
    return entries;
}

bool PreferenceStore::HasPendingWrites() const {
    return !pending.empty() || (saveWorker && saveWorker->HasUncommitted());
}

bool PreferenceStore::HandOver(bool wait) {
    if (pending.empty()) {
        return true;
    }
    if (saveWorker) {
        PrefsSaveWorker::Batch batch;
        batch.reserve(pending.size());
        for (const Mirror::value_type* entry : pending) {
            batch.push_back({entry->first, entry->second.value});
        }
        if (wait) {
            saveWorker->HandOver(std::move(batch));
        } else if (!saveWorker->TryHandOver(batch)) {
            return false;  // the worker held its queue for a moment: the next frame hands over
        }
        if (!hasUnsyncedCommits) {
            // A handover between frames counts from the last frame: the sync comes no later.
            hasUnsyncedCommits = true;
            unsyncedSince = lastFrameAt;
        }
    }
    for (Mirror::value_type* entry : pending) {
        entry->second.pending = false;
    }
    pending.clear();
    return true;
}

void PreferenceStore::EndFrame(double unscaledRealSeconds) {
    // Handovers are tied to fixed 1/60 s slots of real time rather than to 1/60 s since the
    // last one: a 60 Hz loop whose frames jitter around 16.7 ms then still commits every frame
    // instead of every other one. The bias puts a time of exactly k/60 s into slot k despite
    // rounding. A clock that steps back (a test resetting it) lands in another slot too.
    const auto slot =
        static_cast<std::int64_t>(std::floor(unscaledRealSeconds * COMMIT_SLOTS_PER_SECOND + 1e-6));
    lastFrameAt = unscaledRealSeconds;
    handOverDeferred = false;
    if (!pending.empty() && slot != lastCommitSlot) {
        handOverDeferred = !HandOver(false);
        if (!handOverDeferred) {
            lastCommitSlot = slot;
        }
    }
    ReportWorkerProblems();
    const double unsyncedFor = unscaledRealSeconds - unsyncedSince;
    if (hasUnsyncedCommits && (unsyncedFor >= SYNC_INTERVAL_SECONDS || unsyncedFor < 0.0)) {
        RequestSync();
    }
}

bool PreferenceStore::CommitWithin(std::chrono::milliseconds patience, std::string& problem) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    HandOver(true);
    problem.clear();
    if (saveWorker && !saveWorker->AwaitCommitted(deadline)) {
        problem = saveWorker->CommitFailure();
        if (problem.empty()) {
            problem = "the save's worker had not written it yet";
        }
        problem = "could not save to " + filePath.string() + " within " +
                  std::to_string(patience.count()) + " ms (" + problem + ")";
    }
    ReportWorkerProblems();
    return problem.empty();
}

void PreferenceStore::CommitNow() {
    std::string problem;
    if (!CommitWithin(COMMIT_PATIENCE, problem)) {
        Report("prefs: " + problem + "; the values are kept and retried");
    }
}

void PreferenceStore::Sync() {
    CommitNow();
    RequestSync();
    AwaitSync();
    ReportWorkerProblems();
}

void PreferenceStore::AwaitSync() {
    if (saveWorker) {
        saveWorker->AwaitSyncs();
    }
}

void PreferenceStore::AwaitCommits() {
    if (saveWorker) {
        saveWorker->AwaitCommitted(std::chrono::steady_clock::now() + std::chrono::hours(24));
    }
}

// With synchronous=NORMAL, SQLite fsyncs the WAL only when it checkpoints, so the sync against
// power loss is a PASSIVE checkpoint: it fsyncs the WAL, copies it into the database file and
// fsyncs that, and it never waits for a reader or a writer. The save worker runs it after the
// batches handed over before the request; the handovers after it count towards the next one.
void PreferenceStore::RequestSync() {
    if (!saveWorker || !hasUnsyncedCommits) {
        return;
    }
    saveWorker->RequestSync();
    hasUnsyncedCommits = false;
}

void PreferenceStore::ReportWorkerProblems() {
    if (!saveWorker) {
        return;
    }
    for (const PrefsSaveWorker::Problem& problem : saveWorker->TakeProblems()) {
        if (problem.kind == PrefsSaveWorker::Problem::Kind::Commit) {
            Report("prefs: could not save " + std::to_string(problem.values) + " values to " +
                   filePath.string() + " (" + problem.text + "); they are kept and retried");
            continue;
        }
        // Tried again a second later, not every frame.
        hasUnsyncedCommits = true;
        unsyncedSince = lastFrameAt;
        Report("prefs: could not sync " + filePath.string() + " (" + problem.text +
               "); it is tried again in a second");
    }
}

void PreferenceStore::Close() {
    if (closed) {
        return;
    }
    Sync();
    saveWorker.reset();
    closed = true;
}

}  // namespace engine
