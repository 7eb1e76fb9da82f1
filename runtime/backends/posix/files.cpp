// Opening, creating and syncing files on POSIX systems, for the back ends that share them.
// Strict C++ hides POSIX from the C libraries' headers unless asked for (newlib on the handheld).
#define _POSIX_C_SOURCE 200809L
#include "runtime/backends/posix/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "runtime/core/backend.h"

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

namespace backend {

// Non-blocking, so a FIFO without a writer cannot stall the open; the flag goes once the
// descriptor is known to be a regular file.
std::FILE* openRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat info;
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* file = nullptr;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flags != -1 &&
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
        file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

// Exclusive and not following links: whatever stands at the name makes the creation fail.
std::FILE* createNewFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) ::close(fd);
    return file;
}

bool syncFile(std::FILE* file) { return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0; }

}  // namespace backend

namespace posix {

bool replaceDurably(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    const int fd = ::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY);
    // A folder that cannot be read, or a file system that cannot sync one (EINVAL), keeps the
    // rename as it stands: the file itself is already on the device.
    if (fd < 0) return true;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

}  // namespace posix
