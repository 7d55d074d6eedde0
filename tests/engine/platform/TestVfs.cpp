/*
 * Puts itself between SQLite and the platform's own VFS as the default, passing calls on while it
 * can refuse writes, treat a folder as read-only or simulate a power cut. Database, WAL and
 * journal files each get a log, keyed by path, of the bytes overwritten since their last sync. A
 * write or truncate adds to the log, a successful sync empties it, and a cut plays it backwards so
 * the disk holds what was last synced. After the cut, opens, reads, writes, truncates, syncs and
 * deletes fail. One mutex guards the settings, the counter and the logs, since SQLite may call
 * from several threads.
 */
#include "tests/engine/platform/TestVfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string_view>

namespace platform_tests {

// SQLite allocates this object and knows it only as a sqlite3_file, so base must stay the first
// member for the casts in the file methods to hold. The real VFS's file object lies behind it in
// the same allocation, and real points there.
struct TestVfs::File {
    sqlite3_file base;
    TestVfs* owner = nullptr;
    std::string path;  // empty: a temporary file, whose contents do not outlive a cut
    sqlite3_file* real = nullptr;
};

namespace {

// Where the real VFS's file object sits behind ours.
constexpr std::size_t kRealOffset = (sizeof(TestVfs::File) + 15) & ~std::size_t{15};

// A null name, which SQLite passes for temporary files, counts as not existing.
bool Exists(const char* path) {
    struct stat s {};
    return path && stat(path, &s) == 0;
}

}  // namespace

TestVfs::TestVfs() {
    // Looked up before this VFS registers as the default; afterwards the same call would return
    // this one and each forwarded call would come back here.
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) std::abort();
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes per open file, enough for both objects. If File took 56
    // bytes, the real one would start at 64, the next multiple of 16.
    vfs_.szOsFile = static_cast<int>(kRealOffset) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "dm-test";
    // The callbacks are static, and this pointer is how Of gets back to the object.
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    vfs_.xAccess = &Access;
    vfs_.xFullPathname = &FullPathname;
    vfs_.xRandomness = &Randomness;
    vfs_.xSleep = &Sleep;
    vfs_.xCurrentTime = &CurrentTime;
    vfs_.xGetLastError = &GetLastError;
    vfs_.xCurrentTimeInt64 = &CurrentTimeInt64;

    // Version 2 without memory maps: every read and write comes through here.
    methods_.iVersion = 2;
    methods_.xClose = &Close;
    methods_.xRead = &Read;
    methods_.xWrite = &Write;
    methods_.xTruncate = &Truncate;
    methods_.xSync = &Sync;
    methods_.xFileSize = &FileSize;
    methods_.xLock = &Lock;
    methods_.xUnlock = &Unlock;
    methods_.xCheckReservedLock = &CheckReservedLock;
    methods_.xFileControl = &FileControl;
    methods_.xSectorSize = &SectorSize;
    methods_.xDeviceCharacteristics = &DeviceCharacteristics;
    methods_.xShmMap = &ShmMap;
    methods_.xShmLock = &ShmLock;
    methods_.xShmBarrier = &ShmBarrier;
    methods_.xShmUnmap = &ShmUnmap;
    methodsNoShm_ = methods_;
    // Version 1 tells SQLite that the file has no shared-memory methods. Files opened in the
    // read-only folder get this table.
    methodsNoShm_.iVersion = 1;
    methodsNoShm_.xShmMap = nullptr;
    methodsNoShm_.xShmLock = nullptr;
    methodsNoShm_.xShmBarrier = nullptr;
    methodsNoShm_.xShmUnmap = nullptr;

    // The 1 makes this the default VFS, so a database opened without naming one comes through
    // here. The object must therefore exist before the store under test opens its file.
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) std::abort();
}

TestVfs::~TestVfs() {
    // Files still open point back to this object through owner, so they have to be closed before
    // it goes. SQLite then makes another registered VFS the default.
    sqlite3_vfs_unregister(&vfs_);
}

void TestVfs::FailWrites(int code) {
    std::lock_guard lock(mutex_);
    // SQLITE_OK lets writes through again.
    failCode_ = code;
}

void TestVfs::ReadOnlyFolder(std::string folder) {
    std::lock_guard lock(mutex_);
    // The slash keeps the prefix test to whole folder names: /tmp/a/ does not match /tmp/ab/x.db.
    // An empty name turns the restriction off.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    readOnly_ = std::move(folder);
}

void TestVfs::CutPower() {
    std::lock_guard lock(mutex_);
    CutPowerLocked();
}

void TestVfs::CutPowerAfter(int operations) {
    std::lock_guard lock(mutex_);
    // Counted from now: after 7 operations, a call with 3 sets the mark to 10, and the third
    // operation from here is the one that fails.
    cutAt_ = operations_ + operations;
}

bool TestVfs::PowerIsCut() const {
    std::lock_guard lock(mutex_);
    return cut_;
}

int TestVfs::Operations() const {
    std::lock_guard lock(mutex_);
    return operations_;
}

TestVfs* TestVfs::Of(sqlite3_vfs* vfs) {
    return static_cast<TestVfs*>(vfs->pAppData);
}

// The caller holds the mutex. Only writes and syncs of logged files are counted. The operation
// that reaches the mark is not carried out, because its caller returns an error on true; a
// negative mark means no cut is planned.
bool TestVfs::CountAndCheckCut() {
    ++operations_;
    if (cutAt_ >= 0 && operations_ >= cutAt_) {
        CutPowerLocked();
        return true;
    }
    return false;
}

void TestVfs::CutPowerLocked() {
    // The files are rolled back only once, even if a planned cut and a direct one both happen. The
    // caller holds the mutex.
    if (cut_) return;
    cut_ = true;
    for (auto& [path, log] : logs_) {
        // A new file that was never synced has nothing that must survive, so it disappears
        // altogether.
        if (log.neverSynced) {
            unlink(path.c_str());
            continue;
        }
        const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        // Newest first, so that the oldest bytes win where writes overlap: if A was overwritten by
        // B and then by C, the log holds A, B, and going backwards puts back B, then A.
        for (auto undo = log.undo.rbegin(); undo != log.undo.rend(); ++undo) {
            if (pwrite(fd, undo->bytes.data(), undo->bytes.size(), undo->offset) < 0) break;
        }
        // Drops whatever was appended since the last sync. The log holds no bytes for such writes,
        // so the length alone undoes them.
        if (ftruncate(fd, log.syncedSize) != 0) {
            // Nothing better to do: the test sees what the disk holds.
        }
        close(fd);
    }
    logs_.clear();
}

// Must run before the change, with the mutex held, while the old bytes can still be read. Only
// bytes inside the file are saved: 200 bytes written at 4000 into a file of 4096 save 96.
void TestVfs::Remember(File& file, sqlite3_int64 offset, sqlite3_int64 amount) {
    sqlite3_int64 size = 0;
    if (file.real->pMethods->xFileSize(file.real, &size) != SQLITE_OK || offset >= size) return;
    const sqlite3_int64 n = std::min(amount, size - offset);
    Undo undo{offset, std::vector<char>(static_cast<std::size_t>(n))};
    file.real->pMethods->xRead(file.real, undo.bytes.data(), static_cast<int>(n), offset);
    logs_[file.path].undo.push_back(std::move(undo));
}

// --- the VFS ---------------------------------------------------------------------------

int TestVfs::Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags,
                  int* outFlags) {
    TestVfs* self = Of(vfs);
    // Constructed in memory that SQLite owns, so nothing deletes it: each failing path here, and
    // Close, must call the destructor by hand to free the path string.
    auto* file = new (f) File;
    // While this is null SQLite takes the open as failed and does not call Close. It is set only
    // at the very end.
    file->base.pMethods = nullptr;
    file->owner = self;
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kRealOffset);
    // Cleared so that after a failed open it shows whether the real VFS still expects a close.
    file->real->pMethods = nullptr;
    // Other files keep an empty path, so their writes are neither refused, counted nor undone.
    const bool logged =
        name && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL));
    bool readOnly = false;
    {
        std::lock_guard lock(self->mutex_);
        if (self->cut_) {
            file->~File();
            return SQLITE_CANTOPEN;
        }
        readOnly =
            name && !self->readOnly_.empty() && std::string_view(name).starts_with(self->readOnly_);
    }
    // Asked before the real open, which may create the file.
    const bool existed = Exists(name);
    if (readOnly && logged && !(flags & SQLITE_OPEN_READONLY)) {
        if (!existed) {
            file->~File();
            return SQLITE_CANTOPEN;
        }
        // An existing file in the read-only folder is still opened, but for reading only; a
        // missing one cannot be created there.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (file->real->pMethods) file->real->pMethods->xClose(file->real);
        file->~File();
        return rc;
    }
    if (logged) {
        file->path = name;
        std::lock_guard lock(self->mutex_);
        // A second open of the same path keeps the first log; a new one would take unsynced bytes
        // for synced. For a file that already existed, the size at the first open counts as
        // synced.
        if (!self->logs_.count(file->path)) {
            FileLog& log = self->logs_[file->path];
            log.neverSynced = !existed;
            if (existed) file->real->pMethods->xFileSize(file->real, &log.syncedSize);
        }
    }
    file->base.pMethods = readOnly ? &self->methodsNoShm_ : &self->methods_;
    return SQLITE_OK;
}

int TestVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    TestVfs* self = Of(vfs);
    std::lock_guard lock(self->mutex_);
    if (self->cut_) return SQLITE_IOERR_DELETE;
    if (!self->readOnly_.empty() && std::string_view(name).starts_with(self->readOnly_))
        return SQLITE_IOERR_DELETE;
    // A delete is not counted and is final at once: with its log gone, a later cut does not touch
    // this path unless the file is opened again.
    self->logs_.erase(name);
    return self->real_->xDelete(self->real_, name, syncDir);
}

int TestVfs::Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    TestVfs* self = Of(vfs);
    {
        std::lock_guard lock(self->mutex_);
        if (self->cut_) return SQLITE_IOERR_ACCESS;
        // Only the question whether the file can be written is answered with no; the others go to
        // the real VFS.
        if (!self->readOnly_.empty() && flags == SQLITE_ACCESS_READWRITE &&
            std::string_view(name).starts_with(self->readOnly_)) {
            *out = 0;
            return SQLITE_OK;
        }
    }
    return self->real_->xAccess(self->real_, name, flags, out);
}

int TestVfs::FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    // The real VFS gets its own pointer, not this one, since its functions expect their own data
    // there.
    return Of(vfs)->real_->xFullPathname(Of(vfs)->real_, name, size, out);
}

int TestVfs::Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return Of(vfs)->real_->xRandomness(Of(vfs)->real_, size, out);
}

int TestVfs::Sleep(sqlite3_vfs* vfs, int micros) {
    return Of(vfs)->real_->xSleep(Of(vfs)->real_, micros);
}

int TestVfs::CurrentTime(sqlite3_vfs* vfs, double* out) {
    return Of(vfs)->real_->xCurrentTime(Of(vfs)->real_, out);
}

int TestVfs::CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Of(vfs)->real_->xCurrentTimeInt64(Of(vfs)->real_, out);
}

int TestVfs::GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return Of(vfs)->real_->xGetLastError(Of(vfs)->real_, size, out);
}

// --- the files -------------------------------------------------------------------------

int TestVfs::Close(sqlite3_file* f) {
    auto* file = reinterpret_cast<File*>(f);
    // Not stopped by a cut, so SQLite can still release its files after one. The real file is
    // closed first, while the object that points to it is still alive.
    const int rc = file->real->pMethods->xClose(file->real);
    file->~File();
    return rc;
}

int TestVfs::Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    auto* file = reinterpret_cast<File*>(f);
    {
        std::lock_guard lock(file->owner->mutex_);
        if (file->owner->cut_) return SQLITE_IOERR_READ;
    }
    return file->real->pMethods->xRead(file->real, out, amount, offset);
}

int TestVfs::Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    auto* file = reinterpret_cast<File*>(f);
    TestVfs* self = file->owner;
    // Held through the real write, so a cut from another thread falls before or after the whole
    // write and the saved bytes match what was replaced.
    std::lock_guard lock(self->mutex_);
    if (self->cut_) return SQLITE_IOERR_WRITE;
    if (!file->path.empty()) {
        // A refused write returns before the count, so it does not bring a planned cut nearer.
        if (self->failCode_ != SQLITE_OK) return self->failCode_;
        if (self->CountAndCheckCut()) return SQLITE_IOERR_WRITE;
        self->Remember(*file, offset, amount);
    }
    return file->real->pMethods->xWrite(file->real, data, amount, offset);
}

int TestVfs::Truncate(sqlite3_file* f, sqlite3_int64 size) {
    auto* file = reinterpret_cast<File*>(f);
    TestVfs* self = file->owner;
    std::lock_guard lock(self->mutex_);
    if (self->cut_) return SQLITE_IOERR_TRUNCATE;
    if (!file->path.empty()) {
        sqlite3_int64 now = 0;
        // Shrinking loses the tail, so it is saved first: from 12288 to 4096 that is 8192 bytes at
        // offset 4096. A truncate is not counted as an operation.
        if (file->real->pMethods->xFileSize(file->real, &now) == SQLITE_OK && size < now)
            self->Remember(*file, size, now - size);
    }
    return file->real->pMethods->xTruncate(file->real, size);
}

int TestVfs::Sync(sqlite3_file* f, int flags) {
    auto* file = reinterpret_cast<File*>(f);
    TestVfs* self = file->owner;
    std::lock_guard lock(self->mutex_);
    if (self->cut_) return SQLITE_IOERR_FSYNC;
    if (file->path.empty()) return file->real->pMethods->xSync(file->real, flags);
    // A cut here comes before the real sync, so the writes this sync was to secure are rolled back
    // with the rest.
    if (self->CountAndCheckCut()) return SQLITE_IOERR_FSYNC;
    const int rc = file->real->pMethods->xSync(file->real, flags);
    if (rc == SQLITE_OK) {
        // From here the present contents and size are what a cut returns to. After a failed sync
        // the log stays, and the earlier state still counts.
        FileLog& log = self->logs_[file->path];
        log.undo.clear();
        log.neverSynced = false;
        file->real->pMethods->xFileSize(file->real, &log.syncedSize);
    }
    return rc;
}

int TestVfs::FileSize(sqlite3_file* f, sqlite3_int64* size) {
    auto* file = reinterpret_cast<File*>(f);
    return file->real->pMethods->xFileSize(file->real, size);
}

// Locks are left to the real file even after a cut, so SQLite can unlock and close in its usual
// order.
int TestVfs::Lock(sqlite3_file* f, int level) {
    auto* file = reinterpret_cast<File*>(f);
    return file->real->pMethods->xLock(file->real, level);
}

int TestVfs::Unlock(sqlite3_file* f, int level) {
    auto* file = reinterpret_cast<File*>(f);
    return file->real->pMethods->xUnlock(file->real, level);
}

int TestVfs::CheckReservedLock(sqlite3_file* f, int* out) {
    auto* file = reinterpret_cast<File*>(f);
    return file->real->pMethods->xCheckReservedLock(file->real, out);
}

int TestVfs::FileControl(sqlite3_file* f, int op, void* arg) {
    auto* file = reinterpret_cast<File*>(f);
    return file->real->pMethods->xFileControl(file->real, op, arg);
}

int TestVfs::SectorSize(sqlite3_file* f) {
    auto* file = reinterpret_cast<File*>(f);
    return file->real->pMethods->xSectorSize(file->real);
}

int TestVfs::DeviceCharacteristics(sqlite3_file* f) {
    auto* file = reinterpret_cast<File*>(f);
    return file->real->pMethods->xDeviceCharacteristics(file->real);
}

// This memory holds SQLite's index of the WAL, which it can rebuild from the WAL file, so changes
// to it are neither logged nor counted.
int TestVfs::ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    auto* file = reinterpret_cast<File*>(f);
    return file->real->pMethods->xShmMap(file->real, page, size, extend, out);
}

int TestVfs::ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    auto* file = reinterpret_cast<File*>(f);
    return file->real->pMethods->xShmLock(file->real, offset, n, flags);
}

void TestVfs::ShmBarrier(sqlite3_file* f) {
    auto* file = reinterpret_cast<File*>(f);
    file->real->pMethods->xShmBarrier(file->real);
}

int TestVfs::ShmUnmap(sqlite3_file* f, int deleteFlag) {
    auto* file = reinterpret_cast<File*>(f);
    return file->real->pMethods->xShmUnmap(file->real, deleteFlag);
}

}  // namespace platform_tests
