/* newlib's open flags to Linux's; kept apart so the host tests can check the table. */
#include "linux_syscalls.h"

/* newlib (sys/_default_fcntl.h) values, fixed here so the host build sees the same numbers. */
enum { NL_O_WRONLY = 1, NL_O_RDWR = 2, NL_O_APPEND = 0x0008, NL_O_CREAT = 0x0200, NL_O_TRUNC = 0x0400,
       NL_O_EXCL = 0x0800, NL_O_NONBLOCK = 0x4000 };

int linuxOpenFlags(int f) {
    int out = f & 3;
    if (f & NL_O_APPEND) out |= LINUX_O_APPEND;
    if (f & NL_O_CREAT) out |= LINUX_O_CREAT;
    if (f & NL_O_TRUNC) out |= LINUX_O_TRUNC;
    if (f & NL_O_EXCL) out |= LINUX_O_EXCL;
    if (f & NL_O_NONBLOCK) out |= LINUX_O_NONBLOCK;
    return out;
}
