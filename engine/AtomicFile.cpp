/*
 * Writes a whole file by way of a temporary sibling: create, write, flush, close, rename over the
 * target, then flush the folder. Each step up to the rename must succeed before the next begins. A
 * failure leaves through Fail, which builds the message and supplies the false result.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& step, int code) {
    if (error) *error = step + ": " + std::strerror(code);
    return false;
}

// The part before the last slash: "saves/a.txt" gives "saves", "a.txt" gives "." and "/a.txt"
// gives "/".
std::string Folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error) {
    static std::atomic<unsigned> counter{0};
    // Unique per process and call, so two writers never share a temporary file.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp, errno);

    const char* p = data.data();
    std::size_t left = data.size();
    // write may take fewer bytes than asked, so the loop advances by what was taken; a call
    // interrupted by a signal is simply repeated.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close and unlink may overwrite errno.
            const int code = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            return Fail(error, "cannot write " + tmp, code);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Flushed before the rename; otherwise the new name could reach the disk ahead of the data.
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, "cannot flush " + tmp, code);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(tmp.c_str());
        return Fail(error, "cannot close " + tmp, code);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(tmp.c_str());
        return Fail(error, "cannot replace " + path, code);
    }
    // The rename itself reaches the disk with the folder's entry; a folder that cannot be flushed
    // still holds the new file.
    const int dir = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
