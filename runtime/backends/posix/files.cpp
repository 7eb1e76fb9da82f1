// Opening, creating, syncing and replacing files on POSIX systems: the file set of every program
// built for Linux (desktop, headless, handheld).
// Strict C++ hides POSIX from the C libraries' headers unless asked for (newlib on the handheld);
// sync() is an X/Open one.
#define _XOPEN_SOURCE 700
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

// A folder that cannot be read, or a file system that cannot sync one (EINVAL), keeps the
// rename as it stands: the file itself is already on the device.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY);
    if (fd < 0) return true;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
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

// The rename, then the folder synced, so that the new name outlasts a power cut.
bool replaceFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    const bool synced = syncFolder(folderOf(to));
#ifdef QUIRP_SYNC_DISKS_AFTER_REPLACE
    ::sync();  // the handheld's old kernel: its folder sync is not trusted alone
#endif
    return synced;
}

}  // namespace backend
