/*
 * Puts a counting layer between SQLite and the disk. The constructor copies the default VFS, swaps
 * in its own open function and registers the copy as the new default. From then on an opened file
 * is a small wrapper in front of the real file, and its method table passes calls on, noting
 * writes and syncs on the way. The counts are kept per calling thread in two maps behind one
 * mutex. Create the object before the connections it should watch and destroy it after they are
 * closed, because an open file keeps a pointer back to it.
 */
#pragma once

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace prefs_test {

// While it lives, every SQLite file opened goes through it to the system's own VFS, and each
// write and fsync is counted by the thread that asked for it: a test can then say which
// thread paid for the disk work of the save.
class IoCountingVfs {
public:
    IoCountingVfs() {
        real = sqlite3_vfs_find(nullptr);
        // Copying the whole struct keeps the system's own functions for the rest, such as deleting
        // files or reading the clock; the open call is the one function replaced.
        shim = *real;
        shim.zName = "io-counting";
        // SQLite allocates this many bytes per file and hands them to xOpen, so the size has to
        // cover the wrapper plus the real VFS's own file state, which Open places right behind it.
        shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        shim.xOpen = &Open;
        shim.pAppData = this;
        // The 1 makes the shim the default, so connections that name no VFS pass through it.
        if (sqlite3_vfs_register(&shim, 1) != SQLITE_OK) {
            throw std::runtime_error("cannot register the I/O-counting VFS");
        }
    }
    ~IoCountingVfs() {
        sqlite3_vfs_unregister(&shim);
        // Registering the real VFS again is allowed and makes it the default once more, whichever
        // one SQLite fell back to after the shim left.
        sqlite3_vfs_register(real, 1);
    }
    // SQLite holds the address of shim, and shim points to this object, so a copy would leave both
    // pointing at the wrong place.
    IoCountingVfs(const IoCountingVfs&) = delete;
    IoCountingVfs& operator=(const IoCountingVfs&) = delete;

    int SyncsOn(std::thread::id thread) const { return CountOn(syncs, thread); }
    int SyncsOffThread(std::thread::id thread) const { return CountOffThread(syncs, thread); }
    int WritesOn(std::thread::id thread) const { return CountOn(writes, thread); }
    int WritesOffThread(std::thread::id thread) const { return CountOffThread(writes, thread); }

private:
    // The base must stay the first member: SQLite sees just a sqlite3_file pointer, and the static
    // methods cast it back to File.
    struct File {
        sqlite3_file base;
        IoCountingVfs* vfs;
        sqlite3_file* real;
    };
    using Counts = std::map<std::thread::id, int>;
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    // The callbacks are static, so the owner is found through the file; the member pointer picks
    // which map to raise. A thread's first call creates its entry at zero.
    static void CountFor(sqlite3_file* file, Counts IoCountingVfs::*counts) {
        IoCountingVfs* self = reinterpret_cast<File*>(file)->vfs;
        std::lock_guard lock(self->mutex);
        ++(self->*counts)[std::this_thread::get_id()];
    }
    int CountOn(const Counts& counts, std::thread::id thread) const {
        std::lock_guard lock(mutex);
        const auto found = counts.find(thread);
        return found == counts.end() ? 0 : found->second;
    }
    int CountOffThread(const Counts& counts, std::thread::id thread) const {
        std::lock_guard lock(mutex);
        int total = 0;
        for (const auto& [by, count] : counts) {
            // With counts A:3, B:5, C:2 and thread A, the total is 5 + 2 = 7.
            total += by == thread ? 0 : count;
        }
        return total;
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<IoCountingVfs*>(vfs->pAppData);
        auto* wrapped = reinterpret_cast<File*>(file);
        wrapped->vfs = self;
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        // The real VFS gets its own pointer, not the shim's, whose pAppData has been replaced by
        // the pointer to this object.
        const int opened = self->real->xOpen(self->real, name, wrapped->real, flags, outFlags);
        // After a failed open SQLite still calls xClose if pMethods is set, so the wrapper has
        // methods exactly when the real file has them.
        wrapped->base.pMethods = wrapped->real->pMethods ? &METHODS : nullptr;
        return opened;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // Counted before the call, so a write that fails counts as well.
        CountFor(f, &IoCountingVfs::writes);
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        CountFor(f, &IoCountingVfs::syncs);
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) {
        return Real(f)->pMethods->xUnlock(Real(f), level);
    }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    }
    static int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* data) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, data);
    }

    // The unix VFS gives every file version 3 methods; so does the shim.
    static constexpr sqlite3_io_methods METHODS = {
        3,
        &Close,
        &Read,
        &Write,
        &Truncate,
        &Sync,
        &FileSize,
        &Lock,
        &Unlock,
        &CheckReservedLock,
        &FileControl,
        &SectorSize,
        &DeviceCharacteristics,
        &ShmMap,
        &ShmLock,
        &ShmBarrier,
        &ShmUnmap,
        &Fetch,
        &Unfetch,
    };

    sqlite3_vfs* real = nullptr;
    sqlite3_vfs shim{};
    // Mutable because the const counting queries lock it too, while a worker thread may be adding
    // entries.
    mutable std::mutex mutex;
    Counts syncs;
    Counts writes;
};

}  // namespace prefs_test
