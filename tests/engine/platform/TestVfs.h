#pragma once
// TestVfs: SQLite's file layer with faults on demand, in the manner of SQLite's own crash
// and I/O-error tests. While one exists it is SQLite's default VFS, a shim over the real
// one, so everything that opens a database in the process goes through it:
//   - FailWrites(code): every write fails with `code` (SQLITE_FULL for a full disk,
//     SQLITE_IOERR_WRITE for a failing one) until FailWrites(SQLITE_OK);
//   - ReadOnlyFolder(folder): files in it open for reading only and none can be made
//     there (no shared-memory index either), as in a read-only folder; "" ends it;
//   - a power cut, now or after the next N writes and syncs: every write not yet synced
//     is undone on the disk (files made and never synced are gone), and from then on
//     every read, write, sync and open fails, as on a machine that is off.
// Destroy every connection that used it before the TestVfs itself.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform_tests {

class TestVfs {
public:
    TestVfs();
    ~TestVfs();
    TestVfs(const TestVfs&) = delete;
    TestVfs& operator=(const TestVfs&) = delete;

    void FailWrites(int code);
    void ReadOnlyFolder(std::string folder);
    void CutPower();
    // The power goes at the `operations`-th write or sync from now (that one never happens).
    void CutPowerAfter(int operations);
    bool PowerIsCut() const;
    // Writes and syncs of database and journal files so far.
    int Operations() const;

    struct File;  // an open file: ours in front, the real VFS's behind it

private:
    struct Undo {
        sqlite3_int64 offset;
        std::vector<char> bytes;
    };
    // What a power cut would undo in one file: everything since its last sync.
    struct FileLog {
        bool neverSynced = false;  // made by this run and never synced: a cut removes it
        sqlite3_int64 syncedSize = 0;
        std::vector<Undo> undo;  // oldest first
    };
    static TestVfs* Of(sqlite3_vfs* vfs);
    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags);
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out);
    static int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out);
    static int Randomness(sqlite3_vfs* vfs, int size, char* out);
    static int Sleep(sqlite3_vfs* vfs, int micros);
    static int CurrentTime(sqlite3_vfs* vfs, double* out);
    static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out);
    static int GetLastError(sqlite3_vfs* vfs, int size, char* out);

    static int Close(sqlite3_file* file);
    static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset);
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);
    static int Truncate(sqlite3_file* file, sqlite3_int64 size);
    static int Sync(sqlite3_file* file, int flags);
    static int FileSize(sqlite3_file* file, sqlite3_int64* size);
    static int Lock(sqlite3_file* file, int level);
    static int Unlock(sqlite3_file* file, int level);
    static int CheckReservedLock(sqlite3_file* file, int* out);
    static int FileControl(sqlite3_file* file, int op, void* arg);
    static int SectorSize(sqlite3_file* file);
    static int DeviceCharacteristics(sqlite3_file* file);
    static int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out);
    static int ShmLock(sqlite3_file* file, int offset, int n, int flags);
    static void ShmBarrier(sqlite3_file* file);
    static int ShmUnmap(sqlite3_file* file, int deleteFlag);

    // Counts one write or sync; true when the power goes with it. Under mutex_.
    bool CountAndCheckCut();
    void CutPowerLocked();
    // The bytes [offset, offset + amount) of `file` as they are now, for its undo log.
    void Remember(File& file, sqlite3_int64 offset, sqlite3_int64 amount);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    sqlite3_io_methods methods_{};
    sqlite3_io_methods methodsNoShm_{};

    mutable std::mutex mutex_;
    int failCode_ = SQLITE_OK;
    std::string readOnly_;  // a folder, ending in '/'; empty: none
    bool cut_ = false;
    int operations_ = 0;
    int cutAt_ = -1;  // the operation count at which the power goes
    std::map<std::string, FileLog> logs_;
};

}  // namespace platform_tests
