/* newlib's open flags and Linux's, both ways, and the kernel's stat record; kept apart so the host
   tests can check the tables. */
#include <string.h>

#include "linux_syscalls.h"

/* newlib (sys/_default_fcntl.h) values, fixed here so the host build sees the same numbers. */
enum { NL_O_WRONLY = 1, NL_O_RDWR = 2, NL_O_APPEND = 0x0008, NL_O_CREAT = 0x0200, NL_O_TRUNC = 0x0400,
       NL_O_EXCL = 0x0800, NL_O_NONBLOCK = 0x4000, NL_O_NOCTTY = 0x8000, NL_O_NOFOLLOW = 0x100000,
       NL_O_DIRECTORY = 0x200000 };

static const int kFlagPairs[][2] = {
    {NL_O_APPEND, LINUX_O_APPEND}, {NL_O_CREAT, LINUX_O_CREAT},       {NL_O_TRUNC, LINUX_O_TRUNC},
    {NL_O_EXCL, LINUX_O_EXCL},     {NL_O_NONBLOCK, LINUX_O_NONBLOCK}, {NL_O_NOCTTY, LINUX_O_NOCTTY},
    {NL_O_NOFOLLOW, LINUX_O_NOFOLLOW}, {NL_O_DIRECTORY, LINUX_O_DIRECTORY},
};

static int translate(int f, int from, int to) {
    int out = f & 3; /* the access mode has the same values */
    for (unsigned i = 0; i < sizeof kFlagPairs / sizeof kFlagPairs[0]; ++i)
        if (f & kFlagPairs[i][from]) out |= kFlagPairs[i][to];
    return out;
}

int linuxOpenFlags(int f) { return translate(f, 0, 1); }
int newlibOpenFlags(int f) { return translate(f, 1, 0); }

/* dev, ino (4 bytes each), then mode as 16 bits; size after nlink, uid, gid and rdev. */
struct LinuxStat linuxStatFields(const unsigned char raw[LINUX_STAT_BYTES]) {
    struct LinuxStat st;
    unsigned short mode;
    unsigned int size;
    memcpy(&mode, raw + 8, sizeof mode);
    memcpy(&size, raw + 20, sizeof size);
    st.mode = mode;
    st.size = size;
    return st;
}
