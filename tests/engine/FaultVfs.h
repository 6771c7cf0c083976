/*
 * Puts a thin layer between SQLite and its default VFS and checks the requested faults before
 * passing a call on. Tests change the shared settings through Current() and open their database
 * with the VFS that Name() registers. Read, write, delete and mapping faults are looked up at each
 * call, so they also reach files that are already open, while readOnlyFiles acts only at open. The
 * settings stay until a test puts them back.
 */
#pragma once
// A SQLite VFS over the default one that fails on request: a full disk, a read-only file or folder,
// read errors. Root ignores file modes, so tests make these conditions here instead.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace testvfs {

// The default values let calls through. The two error fields hold SQLite result codes, where 0
// means no fault.
struct Faults {
    int writeError = 0;          // xWrite fails with this (SQLITE_FULL: a full disk); the -shm cannot grow
    int readError = 0;           // xRead fails with this
    bool readOnlyFiles = false;  // files that exist open read-only, as a file without write permission
    bool noCreate = false;       // no file (nor -shm) can be made and none removed: a read-only folder
    int writes = 0;              // writes that reached the disk, for tests that wait for one
};

inline Faults& Current() {
    static Faults faults;
    return faults;
}

namespace detail {

// SQLite sees only base, which must stay the first member for the casts between sqlite3_file and
// File to hold. The default VFS's own file object lies right behind this one in the same
// allocation, and real points to it. SQLite keeps the name string alive until the file is closed;
// it is null for a temporary file.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;
};

// Null asks for the default VFS. This stays the real one because ours is registered without
// becoming the default; otherwise these calls would lead back into themselves.
inline sqlite3_vfs* Real() { return sqlite3_vfs_find(nullptr); }
inline sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// Any stat failure counts as a missing file, and size is then left untouched.
inline bool FileExists(const std::string& path, sqlite3_int64* size = nullptr) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    if (size) *size = st.st_size;
    return true;
}

inline int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
inline int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    if (Current().readError) return Current().readError;
    return R(f)->pMethods->xRead(R(f), p, n, o);
}
inline int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    if (Current().writeError) return Current().writeError;
    // Counts a write as it is handed on, whatever the real call returns. Writes refused above are
    // not counted.
    ++Current().writes;
    return R(f)->pMethods->xWrite(R(f), p, n, o);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 n) { return R(f)->pMethods->xTruncate(R(f), n); }
inline int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
inline int FileSize(sqlite3_file* f, sqlite3_int64* n) { return R(f)->pMethods->xFileSize(R(f), n); }
inline int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
inline int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
inline int CheckLock(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
inline int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
inline int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
inline int DeviceChars(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
// The WAL index is mapped memory and grows without xWrite, so it needs its own checks. Regions
// count from 0: with size 32768, page 1 needs 65536 bytes, so under writeError a 32768-byte -shm
// is refused, while page 0 of the same file still maps.
inline int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    const std::string shm = std::string(reinterpret_cast<File*>(f)->name) + "-shm";
    sqlite3_int64 have = 0;
    const bool exists = FileExists(shm, &have);
    if (Current().noCreate && !exists) return SQLITE_CANTOPEN;
    if (Current().writeError && (!exists || have < sqlite3_int64(page + 1) * size)) return SQLITE_IOERR_SHMSIZE;
    return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int o, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), o, n, flags); }
inline void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
inline int ShmUnmap(sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); }
inline int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return R(f)->pMethods->xFetch(R(f), o, n, p); }
inline int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); }

// Entries go by position, in the order of sqlite3_io_methods. Version 3 tells SQLite that the
// table reaches as far as xFetch and xUnfetch, and the forwarding relies on the real file's table
// offering the same calls.
inline const sqlite3_io_methods kMethods = {
    3,          Close,      Read,       Write,      Truncate,   Sync,        FileSize,  Lock,  Unlock,
    CheckLock,  FileControl, SectorSize, DeviceChars, ShmMap,   ShmLock,     ShmBarrier, ShmUnmap, Fetch,
    Unfetch,
};

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    auto* file = reinterpret_cast<File*>(f);
    // Null methods tell SQLite there is nothing to close, which must hold if the open is refused
    // below.
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->name = name;
    const bool exists = name && FileExists(name);
    if (Current().noCreate && !exists) return SQLITE_CANTOPEN;
    // Drops the write and create bits but keeps the rest: 0x106 (main database, read-write,
    // create) becomes 0x101. A missing file keeps its flags and can still be created.
    if (Current().readOnlyFiles && exists && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = Real()->xOpen(Real(), name, file->real, flags, out);
    // Follows the real file and not rc: SQLite closes a file whose methods are set even after a
    // failed open, and that close has to reach the real one.
    if (file->real->pMethods) file->base.pMethods = &kMethods;
    return rc;
}
inline int Delete(sqlite3_vfs*, const char* name, int sync) {
    if (Current().noCreate) return SQLITE_IOERR_DELETE;
    return Real()->xDelete(Real(), name, sync);
}
inline int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return Real()->xAccess(Real(), name, flags, out);
}
inline int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return Real()->xFullPathname(Real(), name, n, out);
}
inline void* DlOpen(sqlite3_vfs*, const char* name) { return Real()->xDlOpen(Real(), name); }
inline void DlError(sqlite3_vfs*, int n, char* out) { Real()->xDlError(Real(), n, out); }
inline void (*DlSym(sqlite3_vfs*, void* h, const char* s))(void) { return Real()->xDlSym(Real(), h, s); }
inline void DlClose(sqlite3_vfs*, void* h) { Real()->xDlClose(Real(), h); }
inline int Randomness(sqlite3_vfs*, int n, char* out) { return Real()->xRandomness(Real(), n, out); }
inline int Sleep(sqlite3_vfs*, int us) { return Real()->xSleep(Real(), us); }
inline int CurrentTime(sqlite3_vfs*, double* t) { return Real()->xCurrentTime(Real(), t); }
inline int LastError(sqlite3_vfs*, int n, char* out) { return Real()->xGetLastError(Real(), n, out); }
inline int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return Real()->xCurrentTimeInt64(Real(), t); }

}  // namespace detail

// The VFS's name for SqlitePrefStore::Options::vfs; registered at the first call.
inline const char* Name() {
    // SQLite keeps the pointer it is given, so the object must live as long as the process. An
    // empty zName marks it as not yet registered.
    static sqlite3_vfs vfs{};
    if (!vfs.zName) {
        sqlite3_vfs* real = detail::Real();
        vfs.iVersion = 2;
        // SQLite allocates this many bytes per file, enough for the wrapper and the real object
        // behind it. With 8-byte pointers the wrapper takes 24, so a real size of 120 would give
        // 144.
        vfs.szOsFile = static_cast<int>(sizeof(detail::File)) + real->szOsFile;
        vfs.mxPathname = real->mxPathname;
        vfs.zName = "ironvale-faults";
        vfs.xOpen = detail::Open;
        vfs.xDelete = detail::Delete;
        vfs.xAccess = detail::Access;
        vfs.xFullPathname = detail::FullPathname;
        vfs.xDlOpen = detail::DlOpen;
        vfs.xDlError = detail::DlError;
        vfs.xDlSym = detail::DlSym;
        vfs.xDlClose = detail::DlClose;
        vfs.xRandomness = detail::Randomness;
        vfs.xSleep = detail::Sleep;
        vfs.xCurrentTime = detail::CurrentTime;
        vfs.xGetLastError = detail::LastError;
        vfs.xCurrentTimeInt64 = detail::CurrentTimeInt64;
        // The 0 keeps the default VFS as it is, so only connections that ask for this name meet
        // the faults.
        sqlite3_vfs_register(&vfs, 0);
    }
    return vfs.zName;
}

}  // namespace testvfs
