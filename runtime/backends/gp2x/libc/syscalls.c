/* newlib's system hooks on the handheld's old-ABI Linux kernel, and the process start. */
#include <errno.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>

#include "linux_syscalls.h"

#undef errno
extern int errno;

long linuxCall(long number, long a, long b, long c, long d);

/* The swi immediate carries the call number, so each number needs its own instruction. */
#define LINUX_CALL(nr)                                                                      \
    case nr: {                                                                              \
        register long r0 __asm__("r0") = a;                                                 \
        register long r1 __asm__("r1") = b;                                                 \
        register long r2 __asm__("r2") = c;                                                 \
        register long r3 __asm__("r3") = d;                                                 \
        __asm__ volatile("swi %[n]" : "+r"(r0) : "r"(r1), "r"(r2), "r"(r3), [n] "i"(0x900000 + nr) \
                         : "memory");                                                       \
        return r0;                                                                          \
    }

long linuxCall(long number, long a, long b, long c, long d) {
    switch (number) {
        LINUX_CALL(1) LINUX_CALL(3) LINUX_CALL(4) LINUX_CALL(5) LINUX_CALL(6) LINUX_CALL(10)
        LINUX_CALL(11) LINUX_CALL(12) LINUX_CALL(19) LINUX_CALL(20) LINUX_CALL(36) LINUX_CALL(38)
        LINUX_CALL(45) LINUX_CALL(54) LINUX_CALL(55) LINUX_CALL(78) LINUX_CALL(90) LINUX_CALL(91) LINUX_CALL(106) LINUX_CALL(108)
        LINUX_CALL(118) LINUX_CALL(141) LINUX_CALL(162)
    default:
        return -ENOSYS;
    }
}

static int result(long r) {
    if (r < 0 && r > -4096) {
        errno = (int)-r;
        return -1;
    }
    return (int)r;
}

/* ---- process ---------------------------------------------------------------------------- */
extern int main(int argc, char** argv);
extern void __libc_init_array(void);
extern char** environ;
char** gp2xArgv;

void gp2xStart(long* sp) {
    int argc = (int)sp[0];
    char** argv = (char**)(sp + 1);
    environ = argv + argc + 1;
    gp2xArgv = argv;
    __libc_init_array();
    exit(main(argc, argv));
}

static char* heapEnd;
static char* heapStart;
static unsigned long heapPeak;

unsigned long peakHeapBytes(void) { return heapPeak; }

void _exit(int status) {
    const char* report = getenv("QUIRP_HEAP_REPORT");
    if (report) {
        char line[64];
        int n = 0;
        unsigned long v = heapPeak;
        char digits[16];
        int k = 0;
        do { digits[k++] = (char)('0' + v % 10); v /= 10; } while (v);
        memcpy(line, "peak heap ", 10);
        n = 10;
        while (k) line[n++] = digits[--k];
        memcpy(line + n, " bytes\n", 7);
        n += 7;
        linuxCall(SYS_WRITE, 2, (long)line, n, 0);
    }
    for (;;) linuxCall(SYS_EXIT, status, 0, 0, 0);
}

/* A heap that cannot grow is an allocation failure (malloc gives null, new throws), never an
   exit; a request past the top of the address space would wrap around and must fail too. */
void* _sbrk(ptrdiff_t increment) {
    if (!heapEnd) heapStart = heapEnd = (char*)linuxCall(SYS_BRK, 0, 0, 0, 0);
    char* old = heapEnd;
    const unsigned long end = (unsigned long)heapEnd;
    if (increment > 0 ? (unsigned long)increment > ~0ul - end : (unsigned long)-increment > end - (unsigned long)heapStart) {
        errno = ENOMEM;
        return (void*)-1;
    }
    char* want = heapEnd + increment;
    char* got = (char*)linuxCall(SYS_BRK, (long)want, 0, 0, 0);
    if ((unsigned long)got < (unsigned long)want) {
        errno = ENOMEM;
        return (void*)-1;
    }
    heapEnd = want;
    if ((unsigned long)(heapEnd - heapStart) > heapPeak) heapPeak = (unsigned long)(heapEnd - heapStart);
    return old;
}

int _getpid(void) { return (int)linuxCall(SYS_GETPID, 0, 0, 0, 0); }
int _kill(int pid, int sig) {
    (void)pid;
    (void)sig;
    errno = EINVAL;
    return -1;
}
int getentropy(void* buffer, size_t length) {
    (void)buffer;
    (void)length;
    errno = ENOSYS;
    return -1;
}

/* ---- files -------------------------------------------------------------------------------- */
int _open(const char* path, int flags, int mode) {
    return result(linuxCall(SYS_OPEN, (long)path, linuxOpenFlags(flags), mode, 0));
}
/* newlib closes the standard streams on exit; keep them so the last words still reach stderr. */
int _close(int fd) { return fd <= 2 ? 0 : result(linuxCall(SYS_CLOSE, fd, 0, 0, 0)); }
int _read(int fd, void* buffer, size_t n) { return result(linuxCall(SYS_READ, fd, (long)buffer, (long)n, 0)); }
int _write(int fd, const void* buffer, size_t n) {
    return result(linuxCall(SYS_WRITE, fd, (long)buffer, (long)n, 0));
}
int _lseek(int fd, int offset, int whence) { return result(linuxCall(SYS_LSEEK, fd, offset, whence, 0)); }
int _unlink(const char* path) { return result(linuxCall(SYS_UNLINK, (long)path, 0, 0, 0)); }
int _link(const char* from, const char* to) {
    (void)from;
    (void)to;
    errno = ENOSYS;
    return -1;
}
/* newlib's own rename links and unlinks, which fails over an existing file; the kernel's replaces it. */
int rename(const char* from, const char* to) { return result(linuxCall(SYS_RENAME, (long)from, (long)to, 0, 0)); }

static int statFrom(long r, const unsigned char* raw, struct stat* st) {
    if (result(r) < 0) return -1;
    const struct LinuxStat fields = linuxStatFields(raw);
    memset(st, 0, sizeof *st);
    st->st_mode = (mode_t)fields.mode; /* the file type bits have the same values */
    st->st_size = (off_t)fields.size;
    return 0;
}

int _fstat(int fd, struct stat* st) {
    unsigned char raw[LINUX_STAT_BYTES];
    if (fd <= 2) {
        memset(st, 0, sizeof *st);
        st->st_mode = S_IFCHR; /* enough for newlib's buffering choice */
        return 0;
    }
    return statFrom(linuxCall(SYS_FSTAT, fd, (long)raw, 0, 0), raw, st);
}
/* Never by opening: a FIFO would hold the open. */
int _stat(const char* path, struct stat* st) {
    unsigned char raw[LINUX_STAT_BYTES];
    return statFrom(linuxCall(SYS_STAT, (long)path, (long)raw, 0, 0), raw, st);
}
/* newlib's own fcntl only fails (it has no hook for it here); only the status flags need translating. */
int fcntl(int fd, int cmd, ...) {
    enum { GET_STATUS = 3, SET_STATUS = 4 };
    va_list args;
    va_start(args, cmd);
    int arg = va_arg(args, int);
    va_end(args);
    if (cmd == SET_STATUS) arg = linuxOpenFlags(arg);
    const int r = result(linuxCall(SYS_FCNTL, fd, cmd, arg, 0));
    return cmd == GET_STATUS && r >= 0 ? newlibOpenFlags(r) : r;
}
int fsync(int fd) { return result(linuxCall(SYS_FSYNC, fd, 0, 0, 0)); }
void sync(void) { linuxCall(SYS_SYNC, 0, 0, 0, 0); }
int _isatty(int fd) { return fd <= 2; }

int _gettimeofday(struct timeval* tv, void* tz) {
    long raw[2];
    (void)tz;
    if (result(linuxCall(SYS_GETTIMEOFDAY, (long)raw, 0, 0, 0)) < 0) return -1;
    tv->tv_sec = raw[0];
    tv->tv_usec = raw[1];
    return 0;
}
