/*
 * Keeps typed preferences in memory and writes changes through to a SQLite file. SqlitePrefStore
 * loads the whole table into cache_ on opening; a setter changes cache_ first and then writes its
 * row. When the file cannot be used, the store turns pending: changes are noted in dirty_ or by
 * replaceAll_, and later saves and flushes reopen the file and write them back. When SQLite
 * reports damage, the file is moved aside and a new one is filled from the cache or from rows
 * salvaged by a reader that parses pages and log itself.
 */
#include "engine/PrefStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "engine/Debug.h"

namespace engine {

// ---- MemoryPrefStore ----

const PrefValue* MemoryPrefStore::Find(std::string_view key) const {
    // The pointer reaches into values_, so it must be used before the store changes.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Types are not converted: a key stored as a float or a string gives the default here, as a
// missing key does.
int MemoryPrefStore::GetInt(std::string_view key, int defaultValue) const {
    const PrefValue* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefValue* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

PrefType MemoryPrefStore::TypeOf(std::string_view key) const {
    const PrefValue* v = Find(key);
    if (!v) return PrefType::None;
    // The cases follow the order of the variant's alternatives; reordering PrefValue would
    // silently change the answers.
    switch (v->index()) {
        case 0: return PrefType::Int;
        case 1: return PrefType::Float;
        default: return PrefType::String;
    }
}

// The new value may have another type than the old one; the key keeps one entry, with the latest
// type.
void MemoryPrefStore::Put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

// ---- SqlitePrefStore ----

namespace {
// WITHOUT ROWID makes SQLite keep the rows in an index b-tree with the key inside the record,
// which is why the salvage walks this table as an index. The value column has no declared type, so
// numbers and text are stored as they were bound.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// The type column holds one of these words.
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";

// The text is fetched before its length, because fetching may convert the value and change the
// byte count. The view belongs to the statement and ends with its next step, reset or finalize.
// NULL gives an empty view.
std::string_view ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    int n = sqlite3_column_bytes(stmt, col);
    return p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC: the statement is stepped and its bindings cleared before the text goes away.
    return sqlite3_bind_text64(stmt, index, text.data(), static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Extended result codes keep the primary code in their low byte, so the mask lets every kind of
// corruption code match.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// One stored value as either reader sees it: the type word and the value's storage class.
struct StoredValue {
    // The views point into a statement or a decoded record; Decode must run before either moves
    // on.
    std::string_view type;
    int storage = SQLITE_NULL;
    sqlite3_int64 i = 0;
    double d = 0;
    std::string_view bytes;
};

// Shared by the SQLite path and the salvage path, so both accept the same rows. The type word and
// the storage class must agree; otherwise the row counts as unreadable.
std::optional<PrefValue> Decode(const StoredValue& v) {
    if (v.type == kTypeInt && v.storage == SQLITE_INTEGER) {
        // SQLite integers have 64 bits: a stored 3000000000 does not fit an int and is refused,
        // not wrapped.
        if (v.i >= std::numeric_limits<int>::min() && v.i <= std::numeric_limits<int>::max())
            return PrefValue(static_cast<int>(v.i));
    } else if (v.type == kTypeFloat && (v.storage == SQLITE_FLOAT || v.storage == SQLITE_INTEGER)) {
        double d = v.storage == SQLITE_FLOAT ? v.d : static_cast<double>(v.i);
        // Infinity passes, as a float can hold it. A finite double beyond the float range is
        // refused, because the cast would be undefined.
        if (!std::isfinite(d) || std::fabs(d) <= std::numeric_limits<float>::max())
            return PrefValue(static_cast<float>(d));
    } else if (v.type == kTypeFloat && v.storage == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        return PrefValue(std::numeric_limits<float>::quiet_NaN());
    } else if (v.type == kTypeString && (v.storage == SQLITE_TEXT || v.storage == SQLITE_BLOB)) {
        return PrefValue(std::string(v.bytes));
    }
    return std::nullopt;
}

void SkipWarning(const std::string& key, std::string_view type) {
    Debug::LogWarning("Prefs: skipping stored key '" + key + "' with type '" + std::string(type) +
                      "' and an unreadable value");
}

// ---- Reading a damaged file without SQLite ----
// Follows the file format: the prefs table's b-tree from its root, pages taken from the log's last
// commit where the log has them. Anything that does not parse is skipped, never guessed at.

std::uint32_t Be16(const unsigned char* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }
// The bytes are widened to unsigned before shifting; a plain byte would become a signed int, and a
// high bit shifted by 24 would not fit it.
std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A file read through the SQLite VFS, so the process's locks on it stay as SQLite keeps them.
class VfsFile {
public:
    // The name comes from sqlite3_create_filename because a VFS may look for URI parameters behind
    // the end of the path, which a plain string does not have.
    VfsFile(sqlite3_vfs* vfs, const std::string& path, bool mainDb) : vfs_(vfs) {
        if (!vfs_) return;
        name_ = sqlite3_create_filename(path.c_str(), "", "", 0, nullptr);
        if (!name_) return;
        // A VFS uses a file object of its own size, larger than sqlite3_file, so raw memory of
        // szOsFile bytes is provided. The vector starts zeroed, and file_ points into it, so it
        // must not be resized later.
        mem_.resize(static_cast<std::size_t>(vfs_->szOsFile));
        auto* f = reinterpret_cast<sqlite3_file*>(mem_.data());
        int flags = SQLITE_OPEN_READONLY | (mainDb ? SQLITE_OPEN_MAIN_DB : SQLITE_OPEN_WAL);
        int out = 0;
        // A failed xOpen may still set pMethods, and by SQLite's contract the file must then be
        // closed too.
        int rc = vfs_->xOpen(vfs_, name_, f, flags, &out);
        if (rc == SQLITE_OK && f->pMethods) file_ = f;
        else if (f->pMethods) f->pMethods->xClose(f);
    }
    // The VFS may use the name until the file is closed, so it is freed last.
    ~VfsFile() {
        if (file_) file_->pMethods->xClose(file_);
        sqlite3_free_filename(name_);
    }
    // A copy would close the same handle and free the same name twice.
    VfsFile(const VfsFile&) = delete;
    VfsFile& operator=(const VfsFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // Gives -1 when the file is not open or its size cannot be had; the minimum-size tests of the
    // callers turn that down.
    sqlite3_int64 Size() const {
        sqlite3_int64 n = 0;
        if (!file_ || file_->pMethods->xFileSize(file_, &n) != SQLITE_OK) return -1;
        return n;
    }
    bool Read(unsigned char* buf, int n, sqlite3_int64 offset) const { return ReadSome(buf, n, offset) == n; }
    // Bytes read from offset; the rest of buf is zeros. A file cut short gives the part it still has.
    int ReadSome(unsigned char* buf, int n, sqlite3_int64 offset) const {
        if (!file_) return 0;
        int rc = file_->pMethods->xRead(file_, buf, n, offset);
        if (rc == SQLITE_OK) return n;
        if (rc != SQLITE_IOERR_SHORT_READ) return 0;
        // A short read does not say how many bytes came, so the count is worked out from the file
        // size.
        const sqlite3_int64 have = Size() - offset;
        return have <= 0 ? 0 : static_cast<int>(std::min<sqlite3_int64>(have, n));
    }

private:
    sqlite3_vfs* vfs_ = nullptr;
    sqlite3_filename name_ = nullptr;
    std::vector<char> mem_;
    sqlite3_file* file_ = nullptr;
};

// Presents the database as numbered pages at its last verified commit. Either source is enough:
// with an unusable database header, the page size and the page count come from the log.
class PageReader {
public:
    PageReader(sqlite3_vfs* vfs, const std::string& path) : db_(vfs, path, true), wal_(vfs, path + "-wal", false) {
        unsigned char h[100];
        const sqlite3_int64 dbSize = db_.Size();
        // The file header takes 100 bytes, and its 16-byte signature includes the closing zero.
        if (dbSize >= 100 && db_.Read(h, 100, 0) && std::memcmp(h, "SQLite format 3\0", 16) == 0) {
            // The size field has 16 bits, and 65536 does not fit, so the format writes it as 1.
            std::uint32_t size = Be16(h + 16);
            if (size == 1) size = 65536;
            // Byte 20 is the space reserved at the end of each page. The format wants at least 480
            // usable bytes, so a 512-byte page may reserve 32 at most.
            if (ValidPageSize(size) && h[20] <= size - 480) {
                pageSize_ = size;
                usable_ = size - h[20];
                // When the header's count cannot be relied on, the file length gives it: 40960
                // bytes in pages of 4096 make 10 pages.
                const std::uint32_t counted = Be32(h + 28);
                // The header's page count holds only while its change counter matches.
                pageCount_ = counted != 0 && Be32(h + 24) == Be32(h + 92)
                                 ? counted
                                 : static_cast<std::uint32_t>(dbSize / size);
            }
        }
        // Runs last, because it checks the log's page size against the one found above and may
        // replace the page count.
        ReadLog();
    }

    bool Usable() const { return pageSize_ != 0; }
    std::uint32_t UsableSize() const { return usable_; }

    // The page's bytes that could be read (0: none); a page the file's end cuts gives its first part.
    std::size_t Page(std::uint32_t n, std::vector<unsigned char>& out) const {
        if (n == 0 || n > pageCount_ || !pageSize_) return 0;
        // Callers reuse the buffer, so it is cleared and no bytes of an earlier page remain.
        out.assign(pageSize_, 0);
        const int size = static_cast<int>(pageSize_);
        // A page in the log is newer than the one in the database. If its frame cannot be read the
        // answer is 0, and the older copy is not used in its place.
        auto it = frames_.find(n);
        if (it != frames_.end()) return wal_.Read(out.data(), size, it->second) ? pageSize_ : 0;
        // The product is formed in 64 bits, since a page offset can pass 4 GB. Pages count from 1,
        // so page 1 lies at offset 0.
        return static_cast<std::size_t>(db_.ReadSome(out.data(), size, sqlite3_int64(n - 1) * pageSize_));
    }

private:
    // A power of two has a single bit set, so 4096 & 4095 is 0 while 5000 & 4999 is not.
    static bool ValidPageSize(std::uint32_t s) { return s >= 512 && s <= 65536 && (s & (s - 1)) == 0; }

    // Only frames up to the last commit whose checksums chain from the log's header count; the
    // newest of them for each page wins, so no older value comes back.
    void ReadLog() {
        const sqlite3_int64 size = wal_.Size();
        unsigned char h[32];
        if (size < 32 || !wal_.Read(h, 32, 0)) return;
        const std::uint32_t magic = Be32(h);
        // The lowest bit of the magic merely tells the byte order of the checksum words, so the
        // comparison masks it out.
        if ((magic & 0xfffffffe) != 0x377f0682 || Be32(h + 4) != 3007000) return;
        const bool bigEndian = magic & 1;
        const std::uint32_t size32 = Be32(h + 8);
        // A log whose page size differs from the database's cannot belong to it as it stands and
        // is ignored.
        if (!ValidPageSize(size32) || (pageSize_ && size32 != pageSize_)) return;
        std::uint32_t s1 = 0, s2 = 0;
        // s1 and s2 are not reset after this: each frame's checksum continues from the one before,
        // so a frame verifies only if everything ahead of it does.
        Checksum(bigEndian, h, 24, s1, s2);
        if (s1 != Be32(h + 24) || s2 != Be32(h + 28)) return;

        std::vector<unsigned char> frame(24 + size32);
        // Frames wait here until a commit frame confirms them; a transaction cut off at the end of
        // the log is dropped with this map.
        std::unordered_map<std::uint32_t, sqlite3_int64> uncommitted;
        std::unordered_map<std::uint32_t, sqlite3_int64> committed;
        std::uint32_t committedPages = 0;
        // A frame is a 24-byte header and one page. With pages of 4096 bytes, frames start at 32,
        // 4152 and 8272.
        for (sqlite3_int64 off = 32; off + 24 + size32 <= size; off += 24 + size32) {
            if (!wal_.Read(frame.data(), static_cast<int>(frame.size()), off)) break;
            const unsigned char* f = frame.data();
            // The 8 salt bytes must equal the header's. Frames left from before the log was
            // restarted carry older ones and mark the end of the current content.
            if (Be32(f) == 0 || std::memcmp(f + 8, h + 16, 8) != 0) break;
            // The checksum covers the first 8 header bytes and the page, not the salt or the
            // stored checksum itself.
            Checksum(bigEndian, f, 8, s1, s2);
            Checksum(bigEndian, f + 24, size32, s1, s2);
            // Once the chain breaks, no later frame can be verified, so reading stops instead of
            // skipping one frame.
            if (s1 != Be32(f + 16) || s2 != Be32(f + 20)) break;
            uncommitted[Be32(f)] = off + 24;
            // Nonzero on a commit frame only, where it holds the database size in pages after that
            // commit.
            if (Be32(f + 4) != 0) {
                for (const auto& [page, at] : uncommitted) committed[page] = at;
                uncommitted.clear();
                committedPages = Be32(f + 4);
            }
        }
        // Without a complete commit, the view taken from the database header stays in force.
        if (committed.empty()) return;
        if (!pageSize_) {
            pageSize_ = size32;
            usable_ = size32;  // page 1 from the log gives the reserved bytes below
        }
        frames_ = std::move(committed);
        // The commit's count replaces the header's, since the logged transactions may have grown
        // or shrunk the database. It must be set with frames_ before Page is called below.
        pageCount_ = committedPages;
        std::vector<unsigned char> first;
        if (Page(1, first) > 20 && first[20] <= pageSize_ - 480) usable_ = pageSize_ - first[20];
    }

    // Two running sums over pairs of 32-bit words, wrapping at 2^32 by design. s1 and s2 are both
    // input and output. The lengths passed here, 24, 8 and the page size, are multiples of 8, so
    // no bytes are left over.
    static void Checksum(bool bigEndian, const unsigned char* p, std::uint32_t n, std::uint32_t& s1,
                         std::uint32_t& s2) {
        auto word = [bigEndian](const unsigned char* q) {
            return bigEndian ? Be32(q)
                             : (std::uint32_t(q[3]) << 24) | (std::uint32_t(q[2]) << 16) |
                                   (std::uint32_t(q[1]) << 8) | q[0];
        };
        for (std::uint32_t i = 0; i + 8 <= n; i += 8) {
            s1 += word(p + i) + s2;
            s2 += word(p + i + 4) + s1;
        }
    }

    VfsFile db_;
    VfsFile wal_;
    std::uint32_t pageSize_ = 0;
    std::uint32_t usable_ = 0;
    std::uint32_t pageCount_ = 0;
    // Page number to the offset of its content in the log, past the frame header.
    std::unordered_map<std::uint32_t, sqlite3_int64> frames_;
};

// One decoded record: column values as stored.
struct RecordValue {
    int storage = SQLITE_NULL;
    sqlite3_int64 i = 0;
    double d = 0;
    // A copy, so the record stays valid after the payload it was decoded from is gone.
    std::string bytes;
};

// Reads SQLite's big-endian variable-length integer: seven bits per byte, the top bit meaning that
// more follow. The bytes 0x81 0x01 give (1 << 7) | 1 = 129 with len 2. Returns false when the
// number runs past end.
bool ReadVarint(const unsigned char* p, const unsigned char* end, std::uint64_t& v, std::size_t& len) {
    v = 0;
    for (std::size_t k = 0; k < 9; ++k) {
        if (p + k >= end) return false;
        // The ninth byte gives all its eight bits: 8 * 7 + 8 = 64.
        if (k == 8) {
            v = (v << 8) | p[k];
            len = 9;
            return true;
        }
        v = (v << 7) | (p[k] & 0x7f);
        if (!(p[k] & 0x80)) {
            len = k + 1;
            return true;
        }
    }
    return false;
}

// A record is a header of type codes followed by the values in the same order, so h walks the
// codes while body walks the values. The result is false as soon as either runs out; out may then
// hold the first columns, and callers must not use it.
bool DecodeRecord(const std::string& payload, std::vector<RecordValue>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    const unsigned char* end = p + payload.size();
    std::uint64_t headerSize = 0;
    std::size_t len = 0;
    // The header size counts its own varint, so a value below len is impossible in a sound record.
    if (!ReadVarint(p, end, headerSize, len) || headerSize > payload.size() || headerSize < len) return false;
    const unsigned char* h = p + len;
    const unsigned char* body = p + headerSize;
    out.clear();
    while (h < p + headerSize) {
        std::uint64_t type = 0;
        if (!ReadVarint(h, p + headerSize, type, len)) return false;
        h += len;
        RecordValue v;
        std::size_t n = 0;
        if (type == 0) {
            v.storage = SQLITE_NULL;
        } else if (type <= 6 || type == 8 || type == 9) {
            // Indexed by type code: code 5 is a 6-byte integer and code 6 an 8-byte one. Codes 8
            // and 9 stand for the constants 0 and 1 and take no bytes in the body.
            static constexpr std::size_t kSizes[] = {0, 1, 2, 3, 4, 6, 8};
            n = type <= 6 ? kSizes[type] : 0;
            if (body + n > end) return false;
            std::uint64_t u = 0;
            for (std::size_t k = 0; k < n; ++k) u = (u << 8) | body[k];
            // The single byte 0xFE becomes -2 this way. Eight-byte values are left out, as they
            // need no extension and a shift by 64 is undefined.
            if (n > 0 && n < 8 && (body[0] & 0x80)) u |= ~std::uint64_t(0) << (8 * n);  // sign-extend
            v.storage = SQLITE_INTEGER;
            v.i = type == 8 ? 0 : type == 9 ? 1 : static_cast<sqlite3_int64>(u);
        } else if (type == 7) {
            n = 8;
            if (body + n > end) return false;
            std::uint64_t u = 0;
            for (std::size_t k = 0; k < 8; ++k) u = (u << 8) | body[k];
            v.storage = SQLITE_FLOAT;
            // The eight bytes are the bit pattern of the double, so they are copied and not
            // converted.
            std::memcpy(&v.d, &u, sizeof v.d);
        } else if (type >= 12) {
            // Even codes are blobs and odd ones text, with the length folded in: code 19 is text
            // of (19 - 12) / 2 = 3 bytes.
            n = static_cast<std::size_t>((type - 12) / 2);
            // Compared with the bytes left and not by adding to body, because a damaged length
            // could carry the pointer far past the buffer.
            if (n > static_cast<std::size_t>(end - body)) return false;
            v.storage = (type & 1) ? SQLITE_TEXT : SQLITE_BLOB;
            v.bytes.assign(reinterpret_cast<const char*>(body), n);
        } else {
            return false;  // reserved types
        }
        body += n;
        out.push_back(std::move(v));
    }
    return true;
}

// Walks a table or index b-tree and passes on the payloads it can read. An unreadable page costs
// its own subtree and an unreadable cell costs that cell; the rest of the walk goes on. The
// PageReader must outlive it.
class TreeReader {
public:
    explicit TreeReader(const PageReader& pages) : pages_(pages) {}

    // Calls visit with the payload of every cell of the tree it can read.
    template <typename Visit>
    void Walk(std::uint32_t root, bool index, Visit&& visit) {
        // One reader walks several trees in turn, so the pages seen in the last walk are
        // forgotten.
        visited_.clear();
        WalkPage(root, index, 0, visit);
    }

private:
    template <typename Visit>
    void WalkPage(std::uint32_t pgno, bool index, int depth, Visit& visit) {
        // Links in a damaged file can form a loop; the depth limit and the visited set guarantee
        // that the walk ends and that no page is read twice.
        if (depth > 32 || !visited_.insert(pgno).second) return;
        std::vector<unsigned char> page;
        // Only the bytes read count: a cell that reaches past them is skipped, not read as zeros.
        const std::size_t usable = std::min<std::size_t>(pages_.UsableSize(), pages_.Page(pgno, page));
        // Page 1 begins with the 100-byte file header, and its b-tree header follows that.
        const std::size_t hdr = pgno == 1 ? 100 : 0;
        if (usable < hdr + 12) return;
        const unsigned char kind = page[hdr];
        // Leaves are 0x0a for an index and 0x0d for a table, interior pages 0x02 and 0x05. A page
        // of the wrong sort for this tree is left out with all below it.
        const bool leaf = kind == (index ? 0x0a : 0x0d);
        if (!leaf && kind != (index ? 0x02 : 0x05)) return;
        // An interior page has four more header bytes, which hold the rightmost child read at the
        // end.
        const std::size_t cellsAt = hdr + (leaf ? 8 : 12);
        const std::uint32_t cells = Be16(page.data() + hdr + 3);
        if (cellsAt + 2 * std::size_t(cells) > usable) return;
        for (std::uint32_t c = 0; c < cells; ++c) {
            const std::uint32_t at = Be16(page.data() + cellsAt + 2 * c);
            // A cell must start behind the pointer array and inside the bytes read, and an
            // interior cell needs room for its child number. A bad pointer costs that cell alone.
            if (at < cellsAt + 2 * cells || at >= usable || (!leaf && at + 4 > usable)) continue;
            const unsigned char* p = page.data() + at;
            const unsigned char* end = page.data() + usable;
            if (!leaf) {
                // The child holds the keys before this cell, so it is visited first and the rows
                // come in key order.
                WalkPage(Be32(p), index, depth + 1, visit);
                p += 4;
                if (!index) continue;  // a table's interior cells hold only row ids
            }
            std::uint64_t size = 0;
            std::size_t len = 0;
            if (!ReadVarint(p, end, size, len)) continue;
            p += len;
            // Table cells carry a row id between size and payload. Its value is not used, but it
            // has to be read to find where the payload starts.
            if (!index) {
                std::uint64_t rowid = 0;
                if (!ReadVarint(p, end, rowid, len)) continue;
                p += len;
            }
            std::string payload;
            if (ReadPayload(p, end, size, index, pages_.UsableSize(), payload)) visit(payload);
        }
        if (!leaf) WalkPage(Be32(page.data() + hdr + 8), index, depth + 1, visit);
    }

    bool ReadPayload(const unsigned char* p, const unsigned char* end, std::uint64_t size, bool index,
                     std::uint32_t usable, std::string& out) {
        // A damaged size field could claim nearly any length; 64 MiB is the most that is believed,
        // so memory use stays bounded.
        if (size > (64u << 20)) return false;
        // The format's limits for the part of a payload kept in the cell. With 4096 usable bytes,
        // an index cell keeps at most 1002 and a table leaf 4061; minLocal is 489 for both.
        const std::uint64_t maxLocal = index ? (usable - 12) * 64 / 255 - 23 : usable - 35;
        const std::uint64_t minLocal = (usable - 12) * 32 / 255 - 23;
        std::uint64_t local = size;
        if (size > maxLocal) {
            // Chosen by the format so that the last overflow page is filled where possible. An
            // index payload of 5000 bytes with 4096 usable gives 489 + 4511 % 4092 = 908 local
            // bytes, leaving exactly one overflow page of 4092.
            const std::uint64_t k = minLocal + (size - minLocal) % (usable - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        if (p + local > end) return false;
        out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(local));
        if (local == size) return true;
        if (p + local + 4 > end) return false;
        // The four bytes behind the local part name the first overflow page.
        std::uint32_t next = Be32(p + local);
        std::vector<unsigned char> page;
        std::unordered_set<std::uint32_t> seen;
        // Each overflow page starts with the number of the next, followed by content. A repeated
        // page, a page cut short or a chain that ends early makes the whole payload unreadable, so
        // no partial value is passed on.
        while (out.size() < size) {
            const std::size_t have = pages_.Page(next, page);
            const std::size_t take = std::min<std::size_t>(usable - 4, static_cast<std::size_t>(size - out.size()));
            if (!seen.insert(next).second || have < 4 + take) return false;
            out.append(reinterpret_cast<const char*>(page.data() + 4), take);
            next = Be32(page.data());
        }
        return true;
    }

    const PageReader& pages_;
    std::unordered_set<std::uint32_t> visited_;
};

// Every row of the prefs table the file still yields; rows that are not key, type and value are
// skipped. Gives false when not even the table's root could be found.
bool ReadRowsFromFile(sqlite3_vfs* vfs, const std::string& path, MemoryPrefStore& rows) {
    PageReader pages(vfs, path);
    if (!pages.Usable()) return false;
    TreeReader tree(pages);
    std::uint32_t root = 0;
    std::vector<RecordValue> record;
    // Page 1 is the root of the schema table, whose columns begin with type, name, table name and
    // root page; the prefs row gives the root to walk next.
    tree.Walk(1, false, [&](const std::string& payload) {
        if (!DecodeRecord(payload, record) || record.size() < 4) return;
        if (record[0].bytes == "table" && record[1].bytes == "prefs" && record[3].storage == SQLITE_INTEGER &&
            record[3].i > 0 && record[3].i <= std::numeric_limits<std::uint32_t>::max())
            root = static_cast<std::uint32_t>(record[3].i);
    });
    // The store creates its table first, so with an unreadable schema its root is page 2.
    if (root == 0) root = 2;
    std::vector<unsigned char> rootPage;
    if (pages.Page(root, rootPage) == 0) return false;
    // Walked as an index, because kCreate makes the table WITHOUT ROWID.
    tree.Walk(root, true, [&](const std::string& payload) {
        if (!DecodeRecord(payload, record) || record.size() != 3) return;
        if (record[0].storage != SQLITE_TEXT || record[1].storage != SQLITE_TEXT) return;
        // The views point into record, which stays unchanged until the next payload is decoded.
        StoredValue v{record[1].bytes, record[2].storage, record[2].i, record[2].d, record[2].bytes};
        if (auto value = Decode(v))
            rows.Put(record[0].bytes, std::move(*value));
        else
            SkipWarning(record[0].bytes, v.type);
    });
    // True also when no row could be read: the table was found, and the caller then takes the
    // empty result as the answer.
    return true;
}

// Folder-level file operations never throw: a failure is an answer.
bool Exists(const std::string& path) {
    // Looks at the link itself, so a symbolic link whose target is gone still counts as present
    // and gets moved.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A new name in a folder survives a power cut only once the folder itself is synced. It is done as
// far as possible: a failure is not reported, and the file stays in place.
void SyncFolder(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The numbered copies beside the store: "prefs.db.corrupt" is 0, ".corrupt.N" is N.
std::vector<std::pair<long, std::string>> DamagedCopies(const std::string& base) {
    std::vector<std::pair<long, std::string>> copies;
    const auto file = std::filesystem::path(base);
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const std::string name = file.filename().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (entry.compare(0, name.size(), name) != 0) continue;
        std::string rest = entry.substr(name.size());
        // With the suffix removed, a copy counts even when just its log or its index is left, so
        // its number is not given out again.
        for (const char* suffix : {"-wal", "-shm"})
            if (rest.size() >= 4 && rest.compare(rest.size() - 4, 4, suffix) == 0) rest.resize(rest.size() - 4);
        long number = -1;
        if (rest.empty()) {
            number = 0;
        } else if (rest.size() > 1 && rest[0] == '.' && rest.size() < 12 &&
                   rest.find_first_not_of("0123456789", 1) == std::string::npos) {
            number = std::stol(rest.substr(1));
        }
        // Names that merely begin alike, such as "prefs.db.corrupt.old", have no number and are
        // left alone.
        if (number < 0) continue;
        const std::string path = number == 0 ? base : base + "." + std::to_string(number);
        // The database, the log and the index of one copy share a number and must make one entry,
        // since MoveAside counts entries to decide what to delete.
        if (std::find_if(copies.begin(), copies.end(), [&](const auto& c) { return c.first == number; }) ==
            copies.end())
            copies.emplace_back(number, path);
    }
    // Ascending numbers put the oldest copy first and the newest last, as MoveAside expects.
    std::sort(copies.begin(), copies.end());
    return copies;
}
}  // namespace

SqlitePrefStore::SqlitePrefStore(const std::string& path, Options options)
    : path_(path), options_(std::move(options)) {
    Rows rows;
    std::string reason;
    switch (Open(kOpenLockWait, rows, reason)) {
        case OpenResult::Ok:
            cache_ = std::move(rows);
            cacheComplete_ = true;
            return;
        case OpenResult::Damaged:
            RecoverFromDamage(reason, rows);
            return;
        case OpenResult::Failed:
            cacheComplete_ = readAll_;
            // The file may be locked or read-only and still hold good values, so they are read
            // directly and the session does not start with defaults.
            if (!readAll_) ReadWithoutWriting(rows);
            cache_ = std::move(rows);
            StartPending(reason);
            return;
    }
}

// While changes are waiting, the file is closed without a checkpoint. They are not tried again
// here; that takes a Flush or another save before the store goes away.
SqlitePrefStore::~SqlitePrefStore() { Close(!pending_); }

// Seconds from an arbitrary start, good for differences alone. The steady clock does not jump when
// the system time is changed.
double SqlitePrefStore::Now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// SQLite calls this while another connection holds a lock; count is 0 at the start of a wait.
// Normally each wait then gets busyBudget_ seconds, but during Open all waits share one deadline.
// Returning 0 gives up and the statement reports busy; 1 makes SQLite try again.
int SqlitePrefStore::OnBusy(void* self, int count) {
    auto* store = static_cast<SqlitePrefStore*>(self);
    const double now = store->Now();
    if (!store->busyFixedDeadline_ && count == 0) store->busyDeadline_ = now + store->busyBudget_;
    if (now >= store->busyDeadline_) return 0;
    // Sleeps 10 ms at a time, less at the end: with 4 ms left it sleeps 4 ms and does not overrun
    // the deadline.
    const double nap = std::min(0.01, store->busyDeadline_ - now);
    if (store->options_.sleep)
        store->options_.sleep(nap);
    else
        std::this_thread::sleep_for(std::chrono::duration<double>(nap));
    return 1;
}

// The statements are finalized ahead of their connection. The pointers are cleared, and finalizing
// null does nothing, so a second Close does no harm.
void SqlitePrefStore::Close(bool checkpoint) {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    if (db_) {
        // A file that failed is left as it is: no checkpoint writes into it on the way out.
        if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
}

// The message arrives as a string of its own, because sqlite3_errmsg text belongs to the
// connection closed here.
SqlitePrefStore::OpenResult SqlitePrefStore::OpenFailure(int rc, std::string& reason, const std::string& what) {
    reason = what;
    Close(false);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
}

// Opens or creates the file, prepares the statements and loads the rows. Anything but Ok leaves
// the store closed. Damaged tells the caller to move the file aside, and Failed to leave it alone
// and try later. On a failure rows may hold what was read before it.
SqlitePrefStore::OpenResult SqlitePrefStore::Open(double lockWait, Rows& rows, std::string& reason) {
    Close(false);
    readAll_ = false;
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    auto status = std::filesystem::status(path_, ec);
    if (std::filesystem::exists(status)) {
        // A folder or a device at this path is not the store's to move, so this is Failed and not
        // Damaged.
        if (!std::filesystem::is_regular_file(status)) {
            reason = "it is not a file";
            return OpenResult::Failed;
        }
        // SQLite would take a file of zero bytes for a new, empty database and the loss would pass
        // unnoticed, so it is handled as damage.
        if (std::filesystem::file_size(path_, ec) == 0 && !ec) {
            reason = "the file is empty";
            return OpenResult::Damaged;
        }
    } else if (std::filesystem::file_size(path_ + "-wal", ec) > 0 && !ec) {
        // A fresh file must never be paired with another database's log.
        reason = "the file is missing but its log is there";
        return OpenResult::Damaged;
    } else {
        // An empty log or index left without its file holds nothing.
        std::filesystem::remove(path_ + "-wal", ec);
        std::filesystem::remove(path_ + "-shm", ec);
        if (!CreateFresh(reason)) return OpenResult::Failed;
    }

    // Has to come before the open, since SQLite uses the log and the index with the modes they
    // have by then.
    GiveSideFilesTheFileMode();
    // No CREATE: the file is there or made above, so a file that vanished is not made empty here.
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, options_.vfs);
    // A failed open usually still yields a connection, which holds the message and has to be
    // closed; OpenFailure does that.
    if (rc != SQLITE_OK) return OpenFailure(rc, reason, db_ ? sqlite3_errmsg(db_) : "out of memory");
    // Opened without write access: stop before the first read, which would make a log and an index
    // as read-only as the file and keep the next launch from writing. It is read without SQLite.
    if (sqlite3_db_readonly(db_, "main") == 1) return OpenFailure(SQLITE_READONLY, reason, "the file is read-only");
    sqlite3_extended_result_codes(db_, 1);
    // One deadline covers all the statements below, so a locked file delays the open by about
    // lockWait in total and not once per statement. With a wait of 0 the handler gives up at once.
    busyFixedDeadline_ = true;
    busyDeadline_ = Now() + lockWait;
    sqlite3_busy_handler(db_, &SqlitePrefStore::OnBusy, this);

    // A file that is not a database only fails here, at the first read of its header.
    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (rc != SQLITE_OK) return OpenFailure(rc, reason, sqlite3_errmsg(db_));
    rc = sqlite3_step(mode);
    // Copied before the finalize below, which ends the life of the column text.
    std::string journal = rc == SQLITE_ROW ? std::string(ColumnText(mode, 0)) : std::string(sqlite3_errmsg(db_));
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW) return OpenFailure(rc, reason, journal);

    auto exec = [&](const char* sql) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK;
    };
    // With a log, NORMAL skips the sync at each commit: a power cut may lose the last changes but
    // does not corrupt the file. The create statement does nothing when the table exists.
    if (!exec("PRAGMA synchronous=NORMAL") || !exec(kCreate)) return OpenFailure(rc, reason, sqlite3_errmsg(db_));
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, flags, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, kDelete, -1, flags, &delete_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, kDeleteAll, -1, flags, &deleteAll_, nullptr)) != SQLITE_OK)
        return OpenFailure(rc, reason, sqlite3_errmsg(db_));
    if (!Load(rows, rc)) return OpenFailure(rc, reason, sqlite3_errmsg(db_));
    readAll_ = true;
    // Another journal mode still stores the values correctly, so this is a warning and not a
    // failure.
    if (journal != "wal") Debug::LogWarning("Prefs: journal mode is '" + journal + "', not wal, for '" + path_ + "'");

    // From here on, each wait for a lock gets its own kWriteLockWait, counted from its first busy
    // call.
    busyFixedDeadline_ = false;
    busyBudget_ = kWriteLockWait;
    return OpenResult::Ok;
}

// SQLite makes the log and the index with the file's mode. One made while the file was read-only
// stays read-only after the file is writable again, and every write then fails: match them again.
void SqlitePrefStore::GiveSideFilesTheFileMode() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::perms mode = fs::status(path_, ec).permissions();
    // A file that its owner may not write is left as it is, and so are its side files.
    if (ec || (mode & fs::perms::owner_write) == fs::perms::none) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path_ + suffix;
        const fs::file_status st = fs::status(side, ec);
        if (!ec && fs::is_regular_file(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none)
            fs::permissions(side, mode, fs::perm_options::replace, ec);
    }
}

bool SqlitePrefStore::CreateFresh(std::string& reason) {
    // Builds the new database under a temporary name, so no half-made file is ever seen at path_.
    // Returns true once a file is in place, be it this one or one that another process put there
    // first.
    const std::string temp = path_ + ".new";
    std::error_code ec;
    // Leftovers of an interrupted attempt go first; an old journal or log beside the new file
    // could be applied to it.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(temp + suffix, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options_.vfs);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) reason = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    if (rc == SQLITE_OK) {
        // Made in full under another name, then put in place at once, never over a file that
        // another copy of the game put there meanwhile (where links work; else a rename).
        bool placed = ::link(temp.c_str(), path_.c_str()) == 0 || errno == EEXIST;
        // errno is saved at once, before another call can change it.
        ec = std::error_code(placed ? 0 : errno, std::generic_category());
        if (!placed && (errno == EPERM || errno == ENOTSUP || errno == EXDEV)) {
            std::filesystem::rename(temp, path_, ec);
            placed = !ec;
        }
        if (placed) {
            // After a link both names lead to the same file, so removing the temporary one leaves
            // path_ whole. After a rename there is nothing left to remove.
            std::filesystem::remove(temp, ec);
            SyncFolder(path_);
            return true;
        }
        reason = "cannot put a new file in place: " + ec.message();
    }
    std::filesystem::remove(temp, ec);
    std::filesystem::remove(temp + "-journal", ec);
    return false;
}

// Reads all rows and leaves SQLite's result in rc. Rows that Decode refuses do not fail the load;
// they are left out and reported once the scan has ended well.
bool SqlitePrefStore::Load(Rows& rows, int& rc) {
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return false;
    std::vector<std::pair<std::string, std::string>> skipped;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // Copied, because the column's text is gone after the next step.
        std::string key(ColumnText(select, 0));
        StoredValue v;
        v.type = ColumnText(select, 1);
        v.storage = sqlite3_column_type(select, 2);
        if (v.storage == SQLITE_INTEGER) v.i = sqlite3_column_int64(select, 2);
        if (v.storage == SQLITE_FLOAT) v.d = sqlite3_column_double(select, 2);
        if (v.storage == SQLITE_TEXT || v.storage == SQLITE_BLOB) {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(select, 2));
            v.bytes = p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)))
                        : std::string_view();
        }
        if (auto value = Decode(v))
            rows.Put(key, std::move(*value));
        else
            skipped.emplace_back(std::move(key), v.type);
    }
    // The error is read before the finalize. DONE is the normal end of the rows and is turned into
    // OK.
    rc = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
    sqlite3_finalize(select);
    // On a damaged file, what was read so far stays in rows for the salvage; rows it could not read
    // are then mostly the damage itself, and the salvage reports its own.
    if (rc == SQLITE_OK)
        for (const auto& [key, type] : skipped) SkipWarning(key, type);
    return rc == SQLITE_OK;
}

// The open could not read the file (or only part): read it as it stands on disk, its log applied.
// When the table can be found, those rows replace what the database read before it stopped: the
// database fills a page cut short with zeros and can read rows from them.
void SqlitePrefStore::ReadWithoutWriting(Rows& rows) {
    Rows fromFile;
    // If the direct read cannot find the table, rows stays as the caller passed it.
    if (ReadRowsFromFile(sqlite3_vfs_find(options_.vfs), path_, fromFile)) rows = std::move(fromFile);
}

void SqlitePrefStore::StartPending(const std::string& reason) {
    // Warns when the pending state begins and not on every failed save after it. A caller that
    // wants a fresh warning sets pending_ to false first.
    const bool first = !pending_;
    pending_ = true;
    lastAttempt_ = Now();
    if (first)
        Debug::LogWarning("Prefs: cannot use '" + path_ + "' (" + reason +
                          "); the file is left as it is and values are kept in memory until it can be written");
}

// Settles which values to keep, moves the damaged file aside, then opens a new store and writes
// them to it. If a step fails the store is pending with all those values in cache_, and a later
// Retry writes them.
void SqlitePrefStore::RecoverFromDamage(const std::string& reason, Rows& readSoFar) {
    Close(false);
    // What goes to the fresh store: all the session holds when it mirrored the file, otherwise
    // every row the damaged file yields with this session's changes on top.
    Rows merged;
    std::size_t salvaged = 0;
    // A complete cache already mirrors the file, so nothing has to be read from the damaged one.
    if (cacheComplete_) {
        merged = cache_;
    } else {
        merged = std::move(readSoFar);
        ReadWithoutWriting(merged);
        // Counted before the session's own changes go on top, so the message tells what came from
        // the file.
        salvaged = merged.Count();
        if (replaceAll_) merged.DeleteAll();
        for (const auto& key : dirty_) {
            // A dirty key that the cache lacks was deleted in this session, so it must not come
            // back from the salvaged rows.
            if (cache_.HasKey(key))
                merged.Put(key, cache_.Entries().find(key)->second);
            else
                merged.DeleteKey(key);
        }
    }
    cache_ = std::move(merged);
    cacheComplete_ = true;
    // The fresh store gets everything the cache holds.
    pending_ = true;
    replaceAll_ = true;
    dirty_.clear();

    std::string aside;
    if (!MoveAside(aside)) {
        pending_ = false;
        StartPending(reason + ", and it cannot be moved aside");
        return;
    }
    Rows ignored;
    std::string why;
    // The damaged file is gone from path_, so Open creates an empty store and has no rows of
    // interest to return. replaceAll_ is set, so WriteBack writes the whole cache.
    if (Open(kOpenLockWait, ignored, why) != OpenResult::Ok || WriteBack(cache_) != SQLITE_OK) {
        // An empty reason means that Open succeeded and the write failed; the connection is still
        // open then and holds the message.
        if (why.empty() && db_) why = sqlite3_errmsg(db_);
        Close(false);
        pending_ = false;
        Debug::LogWarning("Prefs: '" + path_ + "' was damaged (" + reason + "); kept it as '" + aside + "'");
        StartPending(why.empty() ? "cannot write a new store" : why);
        return;
    }
    pending_ = false;
    replaceAll_ = false;
    std::string what = salvaged ? "; saved " + std::to_string(salvaged) + " keys it still held" : "";
    Debug::LogWarning("Prefs: '" + path_ + "' was damaged (" + reason + "); kept it as '" + aside +
                      "' and started a new store" + what);
}

bool SqlitePrefStore::MoveAside(std::string& aside) {
    const std::string base = path_ + ".corrupt";
    auto copies = DamagedCopies(base);
    // Numbers continue from the highest in use: with ".corrupt" and ".corrupt.1" present, the next
    // is ".corrupt.2", and no earlier copy is overwritten.
    aside = copies.empty() ? base : base + "." + std::to_string(copies.back().first + 1);
    std::error_code ec;
    // The log first: a database moved without its log must not leave the log for a fresh file.
    for (const char* suffix : {"-wal", "-shm", ""}) {
        if (!Exists(path_ + suffix)) continue;
        std::filesystem::rename(path_ + suffix, aside + suffix, ec);
        if (ec) {
            Debug::LogWarning("Prefs: cannot move '" + path_ + suffix + "' aside: " + ec.message());
            return false;
        }
    }
    copies.emplace_back(copies.empty() ? 0 : copies.back().first + 1, aside);
    // Removes the oldest copies, with their side files, until kKeptCopies remain. The copy just
    // made has the highest number and so is the last to go.
    for (std::size_t i = 0; i + kKeptCopies < copies.size(); ++i)
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copies[i].second + suffix, ec);
    return true;
}

// Runs a prepared statement once and makes it ready for the next use. The error is read before the
// reset, and the bindings are cleared because they point at text owned by the caller.
int SqlitePrefStore::StepStatement(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    rc = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

int SqlitePrefStore::WriteRow(std::string_view key, const PrefValue& value) {
    BindText(upsert_, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
        BindText(upsert_, 2, kTypeInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        BindText(upsert_, 2, kTypeFloat);
        // A float widens to double exactly, so Decode gets the same value back. A NaN is stored as
        // NULL, which Decode turns into NaN again.
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        BindText(upsert_, 2, kTypeString);
        BindText(upsert_, 3, std::get<std::string>(value));
    }
    return StepStatement(upsert_);
}

// Writes the waiting values in one transaction: everything in merged, or the changed keys.
int SqlitePrefStore::WriteBack(const Rows& merged) {
    // IMMEDIATE takes the write lock at the start, so a file in use by another process fails here,
    // before any row has changed.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqlite3_extended_errcode(db_);
    if (replaceAll_) {
        rc = StepStatement(deleteAll_);
        for (auto it = merged.Entries().begin(); rc == SQLITE_OK && it != merged.Entries().end(); ++it)
            rc = WriteRow(it->first, it->second);
    } else {
        for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
            auto found = merged.Entries().find(*it);
            if (found != merged.Entries().end()) {
                rc = WriteRow(*it, found->second);
            } else {
                // A changed key that merged lacks was deleted in memory, so its row is deleted
                // too.
                BindText(delete_, 1, *it);
                rc = StepStatement(delete_);
            }
        }
    }
    if (rc == SQLITE_OK && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        rc = sqlite3_extended_errcode(db_);
    // Either all the waiting values are stored or none. The result of the rollback is ignored,
    // since SQLite may have rolled back by itself and the first error is the one to report.
    if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

void SqlitePrefStore::MarkDirty(std::string_view key) {
    // With replaceAll_ set, WriteBack clears the table and writes every row it is given, without
    // looking at the key list.
    if (!replaceAll_) dirty_.emplace(key);
}

// After a write: a damaged file goes aside, any other failure keeps the value waiting in memory.
void SqlitePrefStore::Written(std::string_view key, int rc) {
    if (rc == SQLITE_OK) return;
    if (IsDamage(rc)) {
        // Direct writes happen while the store is not pending, when the cache is complete, so
        // recovery needs no rows from the file.
        Rows none;
        RecoverFromDamage(sqlite3_errstr(rc), none);
        return;
    }
    MarkDirty(key);
    StartPending(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
}

// Opens the file anew, puts the waiting changes on top of its rows and writes them. The waiting
// changes are cleared only after the commit, so a failed attempt loses none of them.
void SqlitePrefStore::Retry() {
    const double now = Now();
    // Every save in the pending state comes through here; the spacing keeps a burst of them from
    // reopening the file each time.
    if (now - lastAttempt_ < kRetrySpacing) return;
    lastAttempt_ = now;
    Rows fromFile;
    std::string reason;
    // No lock wait: the next save tries again.
    switch (Open(0, fromFile, reason)) {
        case OpenResult::Ok: break;
        case OpenResult::Damaged: RecoverFromDamage(reason, fromFile); return;
        case OpenResult::Failed: return;
    }
    // The file's current rows with this session's changes on top, so the cache matches the file.
    Rows merged = replaceAll_ ? cache_ : std::move(fromFile);
    // Rows that another process wrote meanwhile are kept: just the keys changed in this session
    // replace or delete theirs.
    if (!replaceAll_) {
        for (const auto& key : dirty_) {
            auto found = cache_.Entries().find(key);
            if (found != cache_.Entries().end())
                merged.Put(key, found->second);
            else
                merged.DeleteKey(key);
        }
    }
    int rc = WriteBack(merged);
    if (IsDamage(rc)) {
        Rows none;
        RecoverFromDamage(sqlite3_errstr(rc), none);
        return;
    }
    if (rc != SQLITE_OK) {
        // The next attempt starts from a new connection; dirty_ and replaceAll_ still say what has
        // to be written.
        Close(false);
        return;
    }
    // Replaced after the commit, so the cache never claims rows that the file did not take. It may
    // gain keys that were found in the file.
    cache_ = std::move(merged);
    cacheComplete_ = true;
    pending_ = replaceAll_ = false;
    dirty_.clear();
    Debug::Log("Prefs: saving to '" + path_ + "' again");
}

// The cache changes first, so reads see the new value even if the write fails, and a recovery
// started by the write copies it into the new store.
void SqlitePrefStore::SetInt(std::string_view key, int value) {
    cache_.SetInt(key, value);
    if (pending_) {
        MarkDirty(key);
        Retry();
    } else {
        Written(key, WriteRow(key, PrefValue(value)));
    }
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    cache_.SetFloat(key, value);
    if (pending_) {
        MarkDirty(key);
        Retry();
    } else {
        Written(key, WriteRow(key, PrefValue(value)));
    }
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    if (pending_) {
        MarkDirty(key);
        Retry();
    } else {
        // The temporary value lives until the whole statement ends, so the text bound without a
        // copy is still there when the row is written.
        Written(key, WriteRow(key, PrefValue(std::string(value))));
    }
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    // Removed from the cache first: a waiting key that the cache lacks is what marks a deletion
    // for Retry.
    cache_.DeleteKey(key);
    if (pending_) {
        MarkDirty(key);
        Retry();
        return;
    }
    BindText(delete_, 1, key);
    Written(key, StepStatement(delete_));
}

void SqlitePrefStore::DeleteAll() {
    cache_.DeleteAll();
    // When the file takes the deletion, nothing is left waiting. Otherwise the store turns
    // pending, and replaceAll_ makes the next write clear the table before it adds rows.
    if (!pending_) {
        int rc = StepStatement(deleteAll_);
        if (rc == SQLITE_OK) return;
        if (IsDamage(rc)) {
            Rows none;
            RecoverFromDamage(sqlite3_errstr(rc), none);
            return;
        }
        StartPending(sqlite3_errmsg(db_));
    }
    replaceAll_ = true;
    dirty_.clear();
    Retry();
}

// Saved rows are already committed to the log; this copies them into the database file. While the
// store is pending it tries the file again instead.
void SqlitePrefStore::Flush() {
    if (pending_) {
        Retry();
        return;
    }
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // A passive checkpoint does not wait for other connections. Busy means that part of the log
    // stays for a later checkpoint, so no saved value is lost and no warning is due.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) Debug::LogWarning(std::string("Prefs: save failed: ") + sqlite3_errmsg(db_));
}

}  // namespace engine
