/* Old-ABI Linux system calls (swi 0x900000 + number), the only kind the handheld's kernel knows. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

long linuxCall(long number, long a, long b, long c, long d);

enum {
    SYS_EXIT = 1, SYS_READ = 3, SYS_WRITE = 4, SYS_OPEN = 5, SYS_CLOSE = 6, SYS_UNLINK = 10,
    SYS_EXECVE = 11, SYS_CHDIR = 12, SYS_LSEEK = 19, SYS_GETPID = 20, SYS_SYNC = 36, SYS_RENAME = 38,
    SYS_BRK = 45, SYS_IOCTL = 54, SYS_FCNTL = 55, SYS_GETTIMEOFDAY = 78, SYS_MMAP = 90, SYS_MUNMAP = 91,
    SYS_STAT = 106, SYS_FSTAT = 108, SYS_FSYNC = 118, SYS_GETDENTS = 141, SYS_NANOSLEEP = 162
};

/* Linux open flags on ARM; newlib's values differ, so every open is translated. */
enum {
    LINUX_O_WRONLY = 01, LINUX_O_RDWR = 02, LINUX_O_CREAT = 0100, LINUX_O_EXCL = 0200, LINUX_O_NOCTTY = 0400,
    LINUX_O_TRUNC = 01000, LINUX_O_APPEND = 02000, LINUX_O_NONBLOCK = 04000, LINUX_O_DIRECTORY = 040000,
    LINUX_O_NOFOLLOW = 0100000
};

int linuxOpenFlags(int newlibFlags);
int newlibOpenFlags(int linuxFlags);

/* The kernel's struct stat on ARM, which stat and fstat fill: only the fields we use. */
enum { LINUX_STAT_BYTES = 64 };
struct LinuxStat {
    unsigned mode;
    unsigned long size;
};
struct LinuxStat linuxStatFields(const unsigned char raw[LINUX_STAT_BYTES]);
unsigned long peakHeapBytes(void);

#ifdef __cplusplus
}
#endif
