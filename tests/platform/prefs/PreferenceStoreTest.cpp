/*
 * Runs the preference store against real files in temporary folders and checks what reaches the
 * disk, when, and on which thread. A typical test sets values, ends a frame at a chosen time,
 * waits for the worker, then looks at the file through a separate SQLite connection, which sees
 * committed data alone. Frame times are passed in as numbers, so the commit and sync rhythm is
 * tested without real waiting. Other tests damage, lock or protect the file before opening it and
 * compare the reported problem lines. Saving on destruction is relied on throughout: a store has
 * to be gone before the same folder is opened again.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "IoCountingVfs.h"
#include "PrefsTestFiles.h"
#include "platform/prefs/PrefsSaveWorker.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::PreferenceStore;
using engine::PrefKind;
using engine::PrefValue;
using prefs_test::FilesStartingWith;
using prefs_test::IoCountingVfs;
using prefs_test::OutsideReader;
using prefs_test::ReadBytes;
using prefs_test::TemporaryDirectory;
using prefs_test::WriteBytes;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Collects the store's problem reports. The sink captures this object's address, so the log must
// outlive the store and stay where it is; declare it before the store.
struct ProblemLog {
    std::vector<std::string> lines;
    engine::PrefsProblemSink Sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

void Put(PreferenceStore& store, const std::string& key, const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        store.SetInt(key, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        store.SetFloat(key, *real);
    } else {
        // The last branch takes whatever is left as a string; with a further kind in PrefValue,
        // std::get would throw here until a branch is added.
        store.SetString(key, std::get<std::string>(value));
    }
}

// Floats compare by their bits, so -0 and 0 differ and a NaN equals a NaN.
bool SameStored(const PrefValue& a, const PrefValue& b) {
    // Kinds are compared first, so int 0 and float 0 differ, and the std::get on b below cannot
    // throw.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* real = std::get_if<float>(&a)) {
        const float other = std::get<float>(b);
        return std::isnan(*real)
                   ? std::isnan(other)
                   : std::bit_cast<std::uint32_t>(*real) == std::bit_cast<std::uint32_t>(other);
    }
    return a == b;
}

// Looks the key up among the entries instead of through a getter, because a getter returns the
// default for a missing key: a lost ZERO would still read as 0. Here a missing key gives nullopt,
// and the kind comes back with the value.
std::optional<PrefValue> Stored(const PreferenceStore& store, const std::string& key) {
    for (const engine::PrefEntry& entry : store.Entries()) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return std::nullopt;
}

TEST(PreferenceStore, EveryKindReadsBackUnchangedAfterReopening) {
    // The edges of each kind. SQLite turns a bound NaN into NULL, so NOT_A_NUMBER cannot simply be
    // stored as a real. WITH_NUL passes its length of 3, since a string built from the bare
    // literal would end at the NUL.
    const std::vector<std::pair<std::string, PrefValue>> values = {
        {"COIN", 250},
        {"LOWEST", std::numeric_limits<int>::min()},
        {"HIGHEST", std::numeric_limits<int>::max()},
        {"ZERO", 0},
        {"SPEED", 0.1f},
        {"PRICE", -47.5f},
        {"LARGEST", std::numeric_limits<float>::max()},
        {"TINIEST", std::numeric_limits<float>::denorm_min()},
        {"NEGATIVE_ZERO", -0.0f},
        {"INFINITE", std::numeric_limits<float>::infinity()},
        {"NOT_A_NUMBER", std::numeric_limits<float>::quiet_NaN()},
        {"NAME", std::string("Corner Mart")},
        {"EMPTY", std::string()},
        {"ACCENTED", std::string("Caf\xc3\xa9 \xe2\x98\x95")},
        {"WITH_NUL", std::string("a\0b", 3)},
        {"LONG", std::string(100000, 'x')},
    };
    TemporaryDirectory folder;
    ProblemLog problems;
    {
        // This scope ends without a frame or a commit, so the values reach the file through the
        // destructor alone.
        auto store = PreferenceStore::Open(folder.Path(), problems.Sink());
        for (const auto& [key, value] : values) {
            Put(*store, key, value);
        }
    }
    auto store = PreferenceStore::Open(folder.Path(), problems.Sink());
    for (const auto& [key, value] : values) {
        const std::optional<PrefValue> stored = Stored(*store, key);
        ASSERT_TRUE(stored.has_value()) << key;
        EXPECT_TRUE(SameStored(*stored, value)) << key;
    }
    EXPECT_THAT(problems.lines, IsEmpty());
}

TEST(PreferenceStore, TheSqliteToolShowsTheKeysAndValuesAsTheGameWroteThem) {
    TemporaryDirectory folder;
    auto store = PreferenceStore::Open(folder.Path());
    store->SetInt("COIN", 250);
    store->SetFloat("SPEED", 0.1f);
    store->SetString("NAME", "Corner Mart");
    // Without the commit the values would still be pending in the store and the second connection
    // would find no rows.
    store->CommitNow();

    OutsideReader reader(folder / "prefs.sqlite3");
    // The type numbers 1, 2 and 3 are part of the file format, for int, float and string; changing
    // them would make existing saves unreadable. The float is expected as 0.1, although 0.1f
    // widened to a double is about 0.10000000149.
    EXPECT_THAT(reader.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
                ElementsAre("COIN|1|integer|250", "NAME|3|text|Corner Mart", "SPEED|2|real|0.1"));
}

TEST(PreferenceStore, ReadingAKeyAsAnotherKindGivesTheDefaultAsAMissingKeyDoes) {
    TemporaryDirectory folder;
    auto store = PreferenceStore::Open(folder.Path());
    store->SetInt("LEVEL", 5);
    store->SetFloat("VOLUME", 0.5f);
    store->SetString("NAME", "Mart");

    // No conversion takes place: the int 5 read as a float gives the default -1, not 5.0. The
    // defaults differ from the stored values so that a conversion would show.
    EXPECT_EQ(store->GetFloat("LEVEL", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("LEVEL", "none"), "none");
    EXPECT_EQ(store->GetInt("VOLUME", -1), -1);
    EXPECT_EQ(store->GetString("VOLUME", "none"), "none");
    EXPECT_EQ(store->GetInt("NAME", -1), -1);
    EXPECT_EQ(store->GetFloat("NAME", -1.0f), -1.0f);
    // Reading with the wrong kind leaves the key in place.
    EXPECT_TRUE(store->HasKey("LEVEL"));

    EXPECT_EQ(store->GetInt("ABSENT"), 0);
    EXPECT_EQ(store->GetFloat("ABSENT"), 0.0f);
    EXPECT_EQ(store->GetString("ABSENT"), "");
    EXPECT_FALSE(store->HasKey("ABSENT"));

    // Writing another kind replaces the kind too, also in the file.
    store->SetString("LEVEL", "five");
    // The old store must go first. In the assignment below, Open runs before the old pointer is
    // released, so two stores would hold the same folder.
    store.reset();
    store = PreferenceStore::Open(folder.Path());
    EXPECT_EQ(store->GetInt("LEVEL", -1), -1);
    EXPECT_EQ(store->GetString("LEVEL"), "five");

    std::vector<std::string> listed;
    for (const engine::PrefEntry& entry : store->Entries()) {
        listed.push_back(entry.key + ":" + std::string(engine::KindName(entry.Kind())));
    }
    // Entries come back ordered by key, not in the order written, which was LEVEL, VOLUME, NAME.
    EXPECT_THAT(listed, ElementsAre("LEVEL:string", "NAME:string", "VOLUME:float"));
}

// A frame that meets the worker moving its queue hands its values over on the next frame; the
// test plays that next frame at the same time, so that what a frame commits never depends on
// where the worker's thread happened to be.
void EndFrame(PreferenceStore& store, double time) {
    store.EndFrame(time);
    // Repeating the same time keeps the retry in the same 1/60 s slot, so a test that counts
    // commits still sees one frame.
    while (store.HandOverDeferred()) {
        std::this_thread::yield();
        store.EndFrame(time);
    }
}

TEST(PreferenceStore, AFramesWritesAreCommittedTogetherAtTheEndOfTheFrame) {
    TemporaryDirectory folder;
    auto store = PreferenceStore::Open(folder.Path());
    OutsideReader reader(folder / "prefs.sqlite3");
    const std::string everything = "SELECT key, value FROM prefs ORDER BY key";

    store->SetInt("COIN", 90);
    store->SetInt("ZONE_PAID", 10);
    store->SetString("ZONE", "bought");
    EXPECT_EQ(store->GetInt("COIN"), 90);
    // The game reads its own pending 90 at once, while the file has nothing until the frame ends.
    EXPECT_THAT(reader.Rows(everything), IsEmpty());
    EndFrame(*store, 1.0);
    // Ending the frame just hands the values to the worker; the file can be checked once the
    // worker has committed them.
    store->AwaitCommits();
    EXPECT_THAT(reader.Rows(everything), ElementsAre("COIN|90", "ZONE|bought", "ZONE_PAID|10"));

    // A frame within the same sixtieth of a second: both values wait, neither goes alone.
    store->SetInt("COIN", 80);
    store->SetInt("ZONE_PAID", 20);
    // Slots are whole sixtieths of the clock: 1.0 s and 1.005 s both fall in slot 60 (1.005 * 60 =
    // 60.3), so this frame has to wait.
    EndFrame(*store, 1.005);
    store->AwaitCommits();
    EXPECT_THAT(reader.Rows(everything), ElementsAre("COIN|90", "ZONE|bought", "ZONE_PAID|10"));
    // Slot 61. Nothing new was set, yet this frame must still carry the values left waiting by the
    // previous one.
    EndFrame(*store, 1.0 + 1.0 / 60);
    store->AwaitCommits();
    EXPECT_THAT(reader.Rows(everything), ElementsAre("COIN|80", "ZONE|bought", "ZONE_PAID|20"));
}

TEST(PreferenceStore, FramesCommitAtMostOncePerSixtiethOfASecondAndCommitNowAtOnce) {
    struct Frame {
        double time;
        bool commits;
    };
    // A frame commits when its slot differs from that of the last commit, in either direction.
    // 0.0166 s is slot 0 (0.996), 0.034 s is slot 2 (2.04), and going from 5.0 s back to 2.0 s
    // moves from slot 300 to 120. Waiting for a later slot would stop saving for three seconds
    // there.
    const Frame frames[] = {
        {0.0, true},       // the first frame
        {0.004, false},    // the same 1/60 s slot
        {0.0166, false},   // still the first slot
        {1.0 / 60, true},  // exactly the next one
        {0.020, false},    //
        {0.034, true},     // a jittery 14 ms later, but in the next slot
        {5.0, true},       // after a long pause
        {2.0, true},       // the clock set back
        {2.001, false},    //
    };
    TemporaryDirectory folder;
    auto store = PreferenceStore::Open(folder.Path());
    OutsideReader reader(folder / "prefs.sqlite3");
    int frameNumber = 0;
    for (const Frame& frame : frames) {
        // The value is new on each frame, so finding it in the file means that this very frame was
        // committed.
        store->SetInt("FRAME", ++frameNumber);
        EndFrame(*store, frame.time);
        store->AwaitCommits();
        EXPECT_EQ(reader.Value("FRAME") == std::to_string(frameNumber), frame.commits)
            << "frame " << frameNumber << " at " << frame.time << " s";
    }
    // The last frame, at 2.001 s, was held back; CommitNow writes it without waiting for the next
    // slot.
    store->CommitNow();
    EXPECT_EQ(reader.Value("FRAME"), std::to_string(frameNumber));
}

TEST(PreferenceStore, AFastHeadlessRunCommitsOnlyEveryFewFrames) {
    TemporaryDirectory folder;
    auto store = PreferenceStore::Open(folder.Path());
    OutsideReader reader(folder / "prefs.sqlite3");
    int commits = 0;
    // Read before the first frame, so the commit of frame 0 counts as a change.
    std::string lastSeen = reader.Value("FRAME");
    // 120 frames in 0.12 s of real time span the 1/60 s slots 0 to 7.
    for (int frame = 0; frame < 120; ++frame) {
        store->SetInt("FRAME", frame);
        EndFrame(*store, frame * 0.001);
        store->AwaitCommits();
        const std::string seen = reader.Value("FRAME");
        commits += seen != lastSeen;
        lastSeen = seen;
    }
    EXPECT_EQ(commits, 8);
    // Slot 7 begins at 7/60 = 0.1167 s, so frame 117 is its first frame and 118 and 119 stay
    // pending. Measuring 1/60 s from the previous commit would also give 8 commits, at frames 0,
    // 17, 34 and so on, but would end at 119; this value tells the two rules apart.
    EXPECT_EQ(lastSeen, "117");
}

// Only what the database file itself holds survives a power cut; the WAL may not.
std::string ValueInTheDatabaseFileAlone(const TemporaryDirectory& folder, const std::string& key) {
    // SQLite looks for a WAL named after the database file, so a copy under another name is opened
    // without the log that lies beside the original.
    const std::filesystem::path copy = folder / "copy.sqlite3";
    WriteBytes(copy, ReadBytes(folder / "prefs.sqlite3"));
    // Stays the answer when the copy cannot be queried, so callers can tell an unsynced file from
    // one that holds an old value.
    std::string value = "(none)";
    try {
        value = OutsideReader(copy).Value(key);
    } catch (const std::runtime_error&) {
        // Not even the table has reached the file yet.
    }
    // Removed so that the next call in the same folder starts from a new copy.
    std::filesystem::remove(copy);
    return value;
}

TEST(PreferenceStore, CommitsReachTheDatabaseFileWithinASecondAndOnSync) {
    TemporaryDirectory folder;
    auto store = PreferenceStore::Open(folder.Path());
    // The sync runs on the sync worker; waiting for it shows what it was asked to do.
    const auto frameAt = [&](double time) {
        EndFrame(*store, time);
        store->AwaitSync();
    };
    store->SetInt("COIN", 1);
    // The first commit is made at 10.0 s, so its sync is due at 11.0 s: the frame at 10.99 s must
    // leave the file alone.
    frameAt(10.0);
    frameAt(10.99);
    EXPECT_EQ(ValueInTheDatabaseFileAlone(folder, "COIN"), "(none)");
    // This frame writes nothing; the sync is driven by time passing, not by a new value.
    frameAt(11.0);
    EXPECT_EQ(ValueInTheDatabaseFileAlone(folder, "COIN"), "1");

    // The second counts from the oldest commit not yet synced, not from the last sync.
    store->SetInt("COIN", 2);
    // The commit at 11.5 s is due at 12.5 s. The frame at 12.0 s is a full second after the last
    // sync but must not start one, and its own commit of 3 must not push the deadline back: at
    // 12.5 s both have waited long enough and the file holds 3.
    frameAt(11.5);
    store->SetInt("COIN", 3);
    frameAt(12.0);
    EXPECT_EQ(ValueInTheDatabaseFileAlone(folder, "COIN"), "1");
    frameAt(12.5);
    EXPECT_EQ(ValueInTheDatabaseFileAlone(folder, "COIN"), "3");

    store->SetInt("COIN", 4);
    frameAt(12.6);
    EXPECT_EQ(ValueInTheDatabaseFileAlone(folder, "COIN"), "3");
    // The commit at 12.6 s would be due at 13.6 s; Sync brings the file up to date at once.
    store->Sync();
    EXPECT_EQ(ValueInTheDatabaseFileAlone(folder, "COIN"), "4");
}

// A frame at 60 Hz pays for no disk work: not the commit's append to the WAL, which now and
// then waits for the file system's journal, and no fsync; the save worker's thread pays for
// them all.
TEST(PreferenceStore, NoFrameWritesOrSyncsTheSaveTheWorkerDoes) {
    // Comes first because a connection takes its VFS when it is opened, and because the store's
    // files must be closed before the counter is destroyed.
    IoCountingVfs counting;
    TemporaryDirectory folder;
    auto store = PreferenceStore::Open(folder.Path());
    const std::thread::id frames = std::this_thread::get_id();
    // Opening creates the file on this thread and may write and sync there. These baselines
    // separate that cost from the cost of the frames.
    const int syncsOfOpening = counting.SyncsOn(frames);
    const int writesOfOpening = counting.WritesOn(frames);
    OutsideReader reader(folder / "prefs.sqlite3");
    for (int frame = 1; frame <= 5 * 60; ++frame) {
        store->SetInt("COIN", frame);
        store->SetInt("ZONE_PAID", frame);
        EndFrame(*store, frame / 60.0);
        // Frames slower than the worker: each commit after a sync meets a WAL copied whole.
        store->AwaitCommits();
        store->AwaitSync();
        // Frames are 1/60 s apart, so each has a slot of its own and nothing may be left over for
        // the next one.
        ASSERT_FALSE(store->HasPendingWrites()) << "frame " << frame;
    }
    // Equality, not a limit: a single write by a frame fails the test.
    EXPECT_EQ(counting.WritesOn(frames), writesOfOpening);
    EXPECT_EQ(counting.SyncsOn(frames), syncsOfOpening);
    // Each of the 300 frames commits a changed value, which takes at least one write to the WAL.
    EXPECT_GE(counting.WritesOffThread(frames), 5 * 60);
    // The first commit is at 1/60 s and the last at 5 s, which leaves room for four syncs a full
    // second apart. Each one flushes both the WAL and the database file, hence the factor of 2.
    EXPECT_GE(counting.SyncsOffThread(frames), 4 * 2);
    EXPECT_EQ(reader.Value("COIN"), "300");
    EXPECT_EQ(reader.Value("ZONE_PAID"), "300");
}

// The values alone take 2000 * 100 = 200,000 bytes, so the database spans many pages and cutting
// it in half really loses some. They are saved when the store is destroyed at the end of the
// function.
void MakeStoreWithManyKeys(const std::filesystem::path& folder) {
    auto store = PreferenceStore::Open(folder);
    for (int i = 0; i < 2000; ++i) {
        store->SetString("KEY_" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
}

// Uses SQLite directly, so the file is a valid database whose tables are not the ones the store
// creates.
void MakeDatabase(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* connection = nullptr;
    sqlite3_open(file.c_str(), &connection);
    sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

TEST(PreferenceStore, ABrokenFileIsReportedInOneLineMovedAsideWholeAndReplaced) {
    // One way to break a save: make runs in an empty folder before the store opens, and reason is
    // a part of the message that must be reported.
    struct BrokenCase {
        const char* name;
        std::function<void(const std::filesystem::path& folder)> make;
        const char* reason;
    };
    const std::string garbage(5000, '\x5a');
    const BrokenCase cases[] = {
        {"garbage bytes",
         [&](const auto& folder) { WriteBytes(folder / "prefs.sqlite3", garbage); },
         "file is not a database"},
        {"garbage with a WAL beside it",
         [&](const auto& folder) {
             WriteBytes(folder / "prefs.sqlite3", garbage);
             // The log has to move along with its database: left behind, it would lie beside the
             // new prefs.sqlite3 under the matching name.
             WriteBytes(folder / "prefs.sqlite3-wal", "left over from a crash");
         },
         "file is not a database"},
        {"truncated to half",
         [](const auto& folder) {
             MakeStoreWithManyKeys(folder);
             const std::string whole = ReadBytes(folder / "prefs.sqlite3");
             WriteBytes(folder / "prefs.sqlite3", whole.substr(0, whole.size() / 2));
         },
         "malformed"},
        {"a prefs table with other columns",
         [](const auto& folder) {
             // A sound SQLite file with the right table name but the wrong columns still counts as
             // broken, and the message lists what was found.
             MakeDatabase(folder / "prefs.sqlite3", "CREATE TABLE prefs (a, b)");
         },
         "has the columns (a, b)"},
        {"another program's database",
         [](const auto& folder) {
             MakeDatabase(folder / "prefs.sqlite3", "CREATE TABLE scores (x)");
         },
         "no prefs table"},
    };
    for (const BrokenCase& broken : cases) {
        SCOPED_TRACE(broken.name);
        TemporaryDirectory folder;
        broken.make(folder.Path());
        // Taken before Open, since the point is that looking at a broken file and moving it
        // changes none of its bytes.
        const std::string oldBytes = ReadBytes(folder / "prefs.sqlite3");
        const bool hadWal = std::filesystem::exists(folder / "prefs.sqlite3-wal");
        const std::string oldWal = hadWal ? ReadBytes(folder / "prefs.sqlite3-wal") : "";

        ProblemLog problems;
        auto store = PreferenceStore::Open(folder.Path(), problems.Sink());

        // The moved set may also hold the -shm index that SQLite made while looking.
        const auto moved = FilesStartingWith(folder.Path(), "prefs.sqlite3.broken-");
        // An assertion that stops the test here, because front() on an empty vector is undefined.
        ASSERT_THAT(moved, testing::Not(IsEmpty()));
        const std::string movedName = moved.front().filename().string();
        // MatchesRegex has to match the whole name, so this also shows that the first file is the
        // database and not its -wal, whose path is built from it below.
        EXPECT_THAT(movedName,
                    testing::MatchesRegex(R"(prefs\.sqlite3\.broken-[0-9]{8}-[0-9]{6})"));
        // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message.
        EXPECT_TRUE(ReadBytes(moved.front()) == oldBytes) << "the moved file was changed";
        if (hadWal) {
            // The suffix follows the new name, so SQLite would still find this log for the moved
            // database.
            EXPECT_TRUE(ReadBytes(moved.front().string() + "-wal") == oldWal);
        }
        ASSERT_THAT(problems.lines, SizeIs(1));
        EXPECT_THAT(problems.lines[0], HasSubstr((folder / "prefs.sqlite3").string()));
        EXPECT_THAT(problems.lines[0], HasSubstr(broken.reason));
        EXPECT_THAT(problems.lines[0], HasSubstr("moved it to " + moved.front().string()));

        EXPECT_THAT(store->Entries(), IsEmpty());
        EXPECT_TRUE(store->IsPersistent());
        store->SetInt("COIN", 7);
        store.reset();
        // The replacement must be a proper save: it keeps a value over a reopen, and the number of
        // problem lines stays at one.
        store = PreferenceStore::Open(folder.Path(), problems.Sink());
        EXPECT_EQ(store->GetInt("COIN"), 7);
        EXPECT_THAT(problems.lines, SizeIs(1));
    }
}

TEST(PreferenceStore, ABrokenFileNeverReplacesOneMovedAsideBefore) {
    TemporaryDirectory folder;
    ProblemLog problems;
    // The two rounds follow each other at once, so both moves may ask for the same name; the
    // second has to find a free one.
    for (const char* bytes : {"first broken save", "second broken save"}) {
        WriteBytes(folder / "prefs.sqlite3", std::string(bytes) + std::string(4096, '!'));
        // The store is destroyed at the end of this statement, which lets go of the new file it
        // made; that file is then removed so the next round starts like the first.
        PreferenceStore::Open(folder.Path(), problems.Sink());
        std::filesystem::remove(folder / "prefs.sqlite3");
    }
    const auto moved = FilesStartingWith(folder.Path(), "prefs.sqlite3.broken-");
    ASSERT_THAT(moved, SizeIs(2));
    std::vector<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
    // Sorted by content, because the order of the names need not be the order of the moves.
    std::sort(contents.begin(), contents.end());
    EXPECT_THAT(contents[0], testing::StartsWith("first broken save"));
    EXPECT_THAT(contents[1], testing::StartsWith("second broken save"));
    EXPECT_THAT(problems.lines, SizeIs(2));
}

TEST(PreferenceStore, StoredValuesThatDoNotFitTheirKindAreReportedByKeyAndReadAsTheDefault) {
    TemporaryDirectory folder;
    // The temporary store ends with this statement, which saves GOOD, creates the table and frees
    // the file for the outside connection.
    PreferenceStore::Open(folder.Path())->SetInt("GOOD", 1);
    // Four rows the store would not write itself: text under the int kind, 2^40 where an int ends
    // at 2^31 - 1, a kind number with no meaning, and a blob under the string kind.
    OutsideReader(folder / "prefs.sqlite3")
        .Execute(
            "INSERT INTO prefs VALUES ('TEXT_AS_INT', 1, 'abc'), ('HUGE_INT', 1, 1099511627776), "
            "('ODD_KIND', 7, 3), ('BLOB_AS_STRING', 3, x'00ff')");

    ProblemLog problems;
    auto store = PreferenceStore::Open(folder.Path(), problems.Sink());
    EXPECT_EQ(store->GetInt("GOOD"), 1);
    EXPECT_EQ(store->GetInt("TEXT_AS_INT", -1), -1);
    EXPECT_EQ(store->GetInt("HUGE_INT", -1), -1);
    // With an unknown kind there is no getter that could match, so the key counts as missing.
    EXPECT_FALSE(store->HasKey("ODD_KIND"));
    EXPECT_EQ(store->GetString("BLOB_AS_STRING", "none"), "none");
    ASSERT_THAT(problems.lines, SizeIs(4));
    for (const char* key : {"TEXT_AS_INT", "HUGE_INT", "ODD_KIND", "BLOB_AS_STRING"}) {
        // The key is looked for with its quotes, as the message prints it.
        EXPECT_THAT(problems.lines, testing::Contains(HasSubstr("\"" + std::string(key) + "\"")));
    }

    // Writing the key again repairs its row.
    store->SetInt("TEXT_AS_INT", 5);
    store.reset();
    // Cleared after the old store is gone, so the lines counted below come from the new opening
    // alone.
    problems.lines.clear();
    store = PreferenceStore::Open(folder.Path(), problems.Sink());
    EXPECT_EQ(store->GetInt("TEXT_AS_INT"), 5);
    // Three of the four remain: the rewritten row is good now, while the other bad rows were left
    // in the file and are reported again.
    EXPECT_THAT(problems.lines, SizeIs(3));
}

TEST(PreferenceStore, AFileLockedByAnotherProcessIsLeftWhereItIs) {
    TemporaryDirectory folder;
    PreferenceStore::Open(folder.Path())->SetInt("COIN", 5);
    OutsideReader otherGame(folder / "prefs.sqlite3");
    // In exclusive locking mode SQLite keeps the file lock after COMMIT, so the file stays locked
    // with no transaction open until this connection closes.
    otherGame.Execute("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");

    ProblemLog problems;
    auto store = PreferenceStore::Open(folder.Path(), problems.Sink());
    ASSERT_THAT(problems.lines, SizeIs(1));
    EXPECT_THAT(problems.lines[0], HasSubstr("in use by another process"));
    // A locked save is not a broken one; moving it would take the file away from the process that
    // is using it.
    EXPECT_THAT(FilesStartingWith(folder.Path(), "prefs.sqlite3.broken-"), IsEmpty());
    EXPECT_FALSE(store->IsPersistent());
    // The store still works for this run, from memory.
    store->SetInt("COIN", 6);
    EXPECT_EQ(store->GetInt("COIN"), 6);
}

// The store opened read-only stands for a file the system will not let the game write; the
// mode bits stand for it only where the tests do not run as root.
TEST(PreferenceStore, AnIntactSaveThatCannotBeWrittenIsReportedAndNeverMovedAside) {
    // One way to refuse writing. protect is called with 1 to apply it and with 0 to undo it; its
    // mode argument is just that switch, not the permission bits.
    struct Refusal {
        const char* name;
        engine::PrefsAccess access;
        std::function<void(const std::filesystem::path& folder, mode_t mode)> protect;
    };
    const auto noChange = [](const std::filesystem::path&, mode_t) {};
    const Refusal refusals[] = {
        {"opened for reading only", engine::PrefsAccess::ReadOnly, noChange},
        {"a read-only folder", engine::PrefsAccess::ReadWrite,
         [](const auto& folder, mode_t mode) { chmod(folder.c_str(), mode ? 0555 : 0755); }},
        {"a read-only file", engine::PrefsAccess::ReadWrite,
         [](const auto& folder, mode_t mode) {
             chmod((folder / "prefs.sqlite3").c_str(), mode ? 0444 : 0644);
         }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        if (refusal.access == engine::PrefsAccess::ReadWrite && geteuid() == 0) {
            continue;  // root writes whatever the mode bits say
        }
        TemporaryDirectory folder;
        PreferenceStore::Open(folder.Path())->SetInt("COIN", 250);
        // The save as it was closed, to prove later that the refused opening left each byte alone.
        const std::string bytes = ReadBytes(folder / "prefs.sqlite3");

        refusal.protect(folder.Path(), 1);
        ProblemLog problems;
        auto store = PreferenceStore::Open(folder.Path(), problems.Sink(), refusal.access);
        EXPECT_TRUE(store->CannotBeWritten());
        EXPECT_FALSE(store->IsPersistent());
        // Destroyed while the protection is still on, so closing is covered by the byte comparison
        // as well.
        store.reset();
        // The protection has to go before the last Open, which needs to write, and before the
        // temporary folder is removed.
        refusal.protect(folder.Path(), 0);

        ASSERT_THAT(problems.lines, SizeIs(1));
        EXPECT_THAT(problems.lines[0], HasSubstr((folder / "prefs.sqlite3").string()));
        EXPECT_THAT(problems.lines[0], HasSubstr("cannot be written"));
        EXPECT_THAT(FilesStartingWith(folder.Path(), "prefs.sqlite3.broken-"), IsEmpty());
        EXPECT_TRUE(ReadBytes(folder / "prefs.sqlite3") == bytes);
        EXPECT_EQ(PreferenceStore::Open(folder.Path())->GetInt("COIN"), 250);
    }
}

TEST(PreferenceStore, ABrokenFileOpenedForReadingOnlyIsStillTakenForBroken) {
    TemporaryDirectory folder;
    WriteBytes(folder / "prefs.sqlite3", std::string(5000, '\x5a'));
    ProblemLog problems;
    auto store =
        PreferenceStore::Open(folder.Path(), problems.Sink(), engine::PrefsAccess::ReadOnly);
    // Being broken outweighs being read-only: the content is judged first, so the file is moved
    // aside and not reported as an intact save that cannot be written.
    EXPECT_FALSE(store->CannotBeWritten());
    EXPECT_THAT(FilesStartingWith(folder.Path(), "prefs.sqlite3.broken-"), SizeIs(1));
}

// The sqlite3 tool, or a copy of the game from before the folder lock, in a write: frames go on
// at once, and what they wrote lands whole, in order, once the lock is gone. More frames than
// the worker queues are merged, and still land as the last frame's state.
TEST(PreferenceStore, AWriteLockHeldElsewhereNeverStallsAFrameAndItsWritesLandLater) {
    struct Case {
        const char* name;
        int frames;
    };
    const Case cases[] = {
        {"a few frames", 10},
        {"more frames than the worker queues",
         static_cast<int>(engine::PrefsSaveWorker::MAX_QUEUED_BATCHES) * 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TemporaryDirectory folder;
        ProblemLog problems;
        auto store = PreferenceStore::Open(folder.Path(), problems.Sink());
        // Committed before the lock is taken, so there is a known old value to find while the
        // writes are blocked.
        store->SetInt("COIN", 1);
        store->CommitNow();
        OutsideReader other(folder / "prefs.sqlite3");
        // Takes SQLite's write lock without changing anything. Reading goes on, so the same
        // connection can check what is committed.
        other.Execute("BEGIN IMMEDIATE");

        const auto start = std::chrono::steady_clock::now();
        for (int frame = 1; frame <= test.frames; ++frame) {
            store->SetInt("COIN", 100 + frame);
            store->SetInt("ZONE_PAID", frame);
            // A key of its own for each frame: COIN shows just the last value, but if merging the
            // queue dropped a frame, its key would be missing at the end.
            store->SetInt("FRAME_" + std::to_string(frame), frame);
            // The member is called directly, not through the helper above, because repeating a
            // deferred hand-over would add waiting to the loop being timed.
            store->EndFrame(frame / 60.0);
            EXPECT_TRUE(store->HasPendingWrites());
        }
        // Waiting for the lock, as the store once did for 200 ms a frame, would take seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

        std::string problem;
        // The lock is still held, so the wait must end at its 50 ms limit with false and a reason,
        // and the values must stay pending.
        EXPECT_FALSE(store->CommitWithin(std::chrono::milliseconds(50), problem));
        EXPECT_THAT(problem, HasSubstr("another process holds its write lock"));
        // One line for the whole blockage, however many frames and retries ran into it.
        ASSERT_THAT(problems.lines, SizeIs(1));
        EXPECT_THAT(problems.lines[0], HasSubstr("another process holds its write lock"));
        EXPECT_EQ(other.Value("COIN"), "1");

        other.Execute("ROLLBACK");
        EXPECT_TRUE(store->CommitWithin(PreferenceStore::COMMIT_PATIENCE, problem)) << problem;
        EXPECT_FALSE(store->HasPendingWrites());
        // After 10 frames COIN is 110 and ZONE_PAID is 10. An older batch landing after a newer
        // one would leave smaller numbers.
        EXPECT_EQ(other.Value("COIN"), std::to_string(100 + test.frames));
        EXPECT_EQ(other.Value("ZONE_PAID"), std::to_string(test.frames));
        for (int frame = 1; frame <= test.frames; ++frame) {
            ASSERT_EQ(other.Value("FRAME_" + std::to_string(frame)), std::to_string(frame));
        }
    }
}

// Quit hands over what is pending, the worker commits and syncs it all, then the file is let go.
TEST(PreferenceStore, CloseLandsEveryFrameStillQueuedBehindAHeldLock) {
    TemporaryDirectory folder;
    ProblemLog problems;
    auto store = PreferenceStore::Open(folder.Path(), problems.Sink());
    {
        // The scope closes this connection before the store closes, so no outside reader or lock
        // is in the way of the last sync.
        OutsideReader other(folder / "prefs.sqlite3");
        other.Execute("BEGIN IMMEDIATE");
        for (int frame = 1; frame <= 30; ++frame) {
            store->SetInt("COIN", frame);
            store->EndFrame(frame / 60.0);
        }
        // No frame follows this write, so Close has to hand it over itself, behind the 30 frames
        // before it.
        store->SetInt("COIN", 31);
        other.Execute("ROLLBACK");
    }
    store->Close();
    EXPECT_FALSE(store->HasPendingWrites());
    // Read without the WAL: Close must have copied the last value into the database file, not
    // merely committed it.
    EXPECT_EQ(ValueInTheDatabaseFileAlone(folder, "COIN"), "31");
}

TEST(PreferenceStore, AMissingSaveFolderIsCreated) {
    TemporaryDirectory folder;
    // Three levels are missing, so the parents have to be created along with the folder itself.
    const std::filesystem::path saveFolder = folder / "deep/down/cornermart";
    auto store = PreferenceStore::Open(saveFolder);
    store->SetInt("COIN", 3);
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(saveFolder)->GetInt("COIN"), 3);
}

TEST(PreferenceStore, AFolderThatCannotBeCreatedLeavesAWorkingStoreInMemory) {
    TemporaryDirectory folder;
    // A regular file in the middle of the path stops the folder from being created even for root,
    // which permission bits would not.
    WriteBytes(folder / "blocker", "a file where the folder should be");
    ProblemLog problems;
    auto store = PreferenceStore::Open(folder / "blocker/save", problems.Sink());
    ASSERT_THAT(problems.lines, SizeIs(1));
    EXPECT_THAT(problems.lines[0], HasSubstr((folder / "blocker/save").string()));
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("COIN", 4);
    // Ending a frame must work without a file too, since the game's loop goes on the same way.
    store->EndFrame(0.0);
    EXPECT_EQ(store->GetInt("COIN"), 4);
}

TEST(PreferenceStore, WritesAfterCloseAreReportedOnceAndNotSaved) {
    TemporaryDirectory folder;
    ProblemLog problems;
    auto store = PreferenceStore::Open(folder.Path(), problems.Sink());
    store->SetInt("COIN", 1);
    store->Close();
    store->SetInt("LATE", 2);
    store->SetInt("LATER", 3);
    // Two late writes but one line, which names the first key.
    ASSERT_THAT(problems.lines, SizeIs(1));
    EXPECT_THAT(problems.lines[0], HasSubstr("\"LATE\" was written after the store was closed"));
    store.reset();
    store = PreferenceStore::Open(folder.Path());
    // The value set before Close was saved although no frame had ended.
    EXPECT_EQ(store->GetInt("COIN"), 1);
    EXPECT_FALSE(store->HasKey("LATE"));
}

using test_support::ScopedEnvironment;

TEST(PreferenceStore, DefaultDirectoryFollowsXdgDataHomeElseHome) {
    struct Case {
        const char* dataHome;
        const char* expected;
    };
    // A trailing slash makes no difference. An unset, empty or relative XDG_DATA_HOME falls back
    // to HOME; the XDG rules have relative paths ignored, as they would depend on the directory
    // the game was started from.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/cornermart"},
        {"/data/xdg/", "/data/xdg/cornermart"},
        {nullptr, "/home/ana/.local/share/cornermart"},
        {"", "/home/ana/.local/share/cornermart"},
        {"relative/data", "/home/ana/.local/share/cornermart"},
    };
    ScopedEnvironment home("HOME", "/home/ana");
    for (const Case& entry : cases) {
        // Set anew for each case, while HOME above stays the same for the whole test and does not
        // depend on who runs it.
        ScopedEnvironment dataHome("XDG_DATA_HOME", entry.dataHome);
        EXPECT_EQ(PreferenceStore::DefaultDirectory(), entry.expected)
            << "XDG_DATA_HOME=" << (entry.dataHome ? entry.dataHome : "(unset)");
    }
}

}  // namespace
