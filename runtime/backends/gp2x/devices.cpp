// The handheld's devices: two framebuffers flipped through the display controller, the button
// word, the F-200's touch screen, OSS sound and the clock, all through old-ABI system calls.
#include "runtime/backends/gp2x/devices.h"

#include <cstring>
#include <string>
#include <vector>

#include "runtime/backends/gp2x/libc/linux_syscalls.h"

extern "C" char** environ;

namespace gp2x {
namespace {

constexpr long kFbIoGetFixedInfo = 0x4602;
constexpr long kDspSpeed = 0xC0045002, kDspStereo = 0xC0045003, kDspSetFormat = 0xC0045005;
constexpr long kDspSetFragment = 0xC004500A, kDspGetOutSpace = 0x8010500C;
constexpr int kFormatS16LE = 0x10;
constexpr long kRegisterBase = 0xC0000000, kRegisterSpan = 0x10000;
// Display controller: odd and even field start addresses of the RGB layer, 16-bit halves.
constexpr int kOddLow = 0x290E / 2, kOddHigh = 0x2910 / 2, kEvenLow = 0x2912 / 2, kEvenHigh = 0x2914 / 2;
constexpr int kFrameBytes = 320 * 240 * 2;

int fbFd[2] = {-1, -1};
uint16_t* fbPixels[2] = {nullptr, nullptr};
unsigned long fbPhysical[2] = {0, 0};
int memFd = -1;
volatile uint16_t* regs = nullptr;
uint16_t savedRegs[4];
int hidden = 1;
int gpioFd = -1, touchFd = -1, dspFd = -1;
Touch lastTouch;
Calibration calibration;

long sys(long nr, long a = 0, long b = 0, long c = 0, long d = 0) { return linuxCall(nr, a, b, c, d); }

void* mapShared(int fd, long length, long offset) {
    long args[6] = {0, length, 3 /* read, write */, 1 /* shared */, fd, offset};
    const long r = sys(SYS_MMAP, long(args));
    return (r < 0 && r > -4096) ? nullptr : reinterpret_cast<void*>(r);
}

std::string readWholeFile(const char* path) {
    const int fd = int(sys(SYS_OPEN, long(path), 0));
    if (fd < 0) return "";
    std::string text;
    char buffer[256];
    long n;
    while ((n = sys(SYS_READ, fd, long(buffer), sizeof buffer)) > 0) text.append(buffer, size_t(n));
    sys(SYS_CLOSE, fd);
    return text;
}

void setLayerAddress(unsigned long address) {
    regs[kOddLow] = uint16_t(address & 0xFFFF);
    regs[kOddHigh] = uint16_t(address >> 16);
    regs[kEvenLow] = uint16_t(address & 0xFFFF);
    regs[kEvenHigh] = uint16_t(address >> 16);
}

}  // namespace

bool openDisplay() {
    const char* names[2] = {"/dev/fb0", "/dev/fb1"};
    for (int i = 0; i < 2; ++i) {
        fbFd[i] = int(sys(SYS_OPEN, long(names[i]), LINUX_O_RDWR));
        if (fbFd[i] < 0) return false;
        // Without the buffer's address the first one is shown as it stands, never flipped.
        unsigned char fixed[80] = {};
        if (sys(SYS_IOCTL, fbFd[i], kFbIoGetFixedInfo, long(fixed)) >= 0)
            std::memcpy(&fbPhysical[i], fixed + 16, sizeof(unsigned long));  // smem_start
        fbPixels[i] = static_cast<uint16_t*>(mapShared(fbFd[i], kFrameBytes, 0));
        if (!fbPixels[i]) return false;
    }
    memFd = int(sys(SYS_OPEN, long("/dev/mem"), LINUX_O_RDWR));
    if (memFd >= 0) regs = static_cast<volatile uint16_t*>(mapShared(memFd, kRegisterSpan, kRegisterBase));
    if (regs && (fbPhysical[0] == 0 || fbPhysical[1] == 0)) {
        sys(SYS_MUNMAP, long(regs), kRegisterSpan);
        regs = nullptr;
    }
    if (regs) {
        savedRegs[0] = regs[kOddLow];
        savedRegs[1] = regs[kOddHigh];
        savedRegs[2] = regs[kEvenLow];
        savedRegs[3] = regs[kEvenHigh];
    }
    return true;
}

void showFrame(const uint32_t* pixels) {
    uint16_t* out = fbPixels[regs ? hidden : 0];
    if (!out) return;
    toRgb565(pixels, out);
    if (regs) {
        setLayerAddress(fbPhysical[hidden]);
        hidden ^= 1;
    }
}

// Sixteen pixels a step: two loads and two stores of eight registers, and each pair of pixels
// packed into one word in ten instructions (rgb565 twice; the first's copy of red above bit 15
// is cleared, the second's drops out of the shift). The compiler keeps single loads, so by hand.
void toRgb565(const uint32_t* pixels, uint16_t* out) {
    const uint32_t* const end = pixels + 320 * 240;
    const uint32_t mask = 0x1F001F;
#define QUIRP_RGB565_PAIR(a, b)                 \
    "and r12, %[mask], " a ", lsr #3\n\t"         \
    "and " a ", " a ", #0xFC00\n\t"                \
    "orr " a ", " a ", r12\n\t"                    \
    "orr " a ", r12, " a ", lsr #5\n\t"            \
    "bic " a ", " a ", #0x1F0000\n\t"              \
    "and r12, %[mask], " b ", lsr #3\n\t"         \
    "and " b ", " b ", #0xFC00\n\t"                \
    "orr " b ", " b ", r12\n\t"                    \
    "orr " b ", r12, " b ", lsr #5\n\t"            \
    "orr " a ", " a ", " b ", lsl #16\n\t"
#define QUIRP_RGB565_EIGHT                                                       \
    "ldmia %[src]!, {r0-r7}\n\t" QUIRP_RGB565_PAIR("r0", "r1") QUIRP_RGB565_PAIR("r2", "r3") \
        QUIRP_RGB565_PAIR("r4", "r5") QUIRP_RGB565_PAIR("r6", "r7") "stmia %[dst]!, {r0, r2, r4, r6}\n\t"
    asm volatile("1:\n\t" QUIRP_RGB565_EIGHT QUIRP_RGB565_EIGHT
                 "cmp %[src], %[end]\n\t"
                 "bne 1b\n\t"
                 : [src] "+r"(pixels), [dst] "+r"(out)
                 : [end] "r"(end), [mask] "r"(mask)
                 : "r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r12", "cc", "memory");
#undef QUIRP_RGB565_EIGHT
#undef QUIRP_RGB565_PAIR
}

void closeDisplay() {
    if (regs) {
        regs[kOddLow] = savedRegs[0];
        regs[kOddHigh] = savedRegs[1];
        regs[kEvenLow] = savedRegs[2];
        regs[kEvenHigh] = savedRegs[3];
        sys(SYS_MUNMAP, long(regs), kRegisterSpan);
        regs = nullptr;
    }
    for (int i = 0; i < 2; ++i)
        if (fbFd[i] >= 0) sys(SYS_CLOSE, fbFd[i]);
}

void openControls() {
    gpioFd = int(sys(SYS_OPEN, long("/dev/GPIO"), 0));
    touchFd = int(sys(SYS_OPEN, long("/dev/touchscreen/wm97xx"), LINUX_O_NONBLOCK));
    parseCalibration(readWholeFile("/etc/pointercal"), calibration);
}

uint32_t readButtons() {
    uint8_t word[4] = {};
    if (gpioFd < 0) return 0;
    sys(SYS_LSEEK, gpioFd, 0, 0);  // the driver ignores it; a stand-in file in tests needs it
    if (sys(SYS_READ, gpioFd, long(word), 4) != 4) return 0;
    return uint32_t(word[0]) | uint32_t(word[1]) << 8 | uint32_t(word[2]) << 16 | uint32_t(word[3]) << 24;
}

Touch readTouch() {
    uint8_t record[8];
    // Drain what the driver holds so the newest sample wins.
    while (touchFd >= 0 && sys(SYS_READ, touchFd, long(record), 8) == 8) {
        const Touch t = touchFromRecord(record, calibration);
        lastTouch.touched = t.touched;
        if (t.touched) {
            lastTouch.x = t.x;
            lastTouch.y = t.y;
        }
    }
    return lastTouch;
}

int openSound(int rate) {
    dspFd = int(sys(SYS_OPEN, long("/dev/dsp"), LINUX_O_WRONLY));
    if (dspFd < 0) return 0;
    int fragment = int(fragmentWord(kSoundFragments, kSoundFragmentBytes));
    int stereo = 1, format = kFormatS16LE, speed = rate;
    sys(SYS_IOCTL, dspFd, kDspSetFragment, long(&fragment));
    sys(SYS_IOCTL, dspFd, kDspStereo, long(&stereo));
    sys(SYS_IOCTL, dspFd, kDspSetFormat, long(&format));
    sys(SYS_IOCTL, dspFd, kDspSpeed, long(&speed));
    return speed > 0 ? speed : rate;
}

int freeSoundFrames() {
    if (dspFd < 0) return 0;
    int info[4] = {};  // fragments, fragstotal, fragsize, bytes
    if (sys(SYS_IOCTL, dspFd, kDspGetOutSpace, long(info)) < 0) return 0;
    return (info[0] * info[2]) / 4;
}

void writeSound(const int16_t* samples, int frames) {
    if (dspFd >= 0) sys(SYS_WRITE, dspFd, long(samples), long(frames) * 4);
}

void closeSound() {
    if (dspFd >= 0) sys(SYS_CLOSE, dspFd);
    dspFd = -1;
}

double clockMs() {
    long tv[2] = {0, 0};
    sys(SYS_GETTIMEOFDAY, long(tv));
    return double(tv[0]) * 1000.0 + double(tv[1]) / 1000.0;
}

// A call with a fifth argument (r4), which linuxCall does not pass.
template <long kNumber>
long callWithFive(long a, long b, long c, long d, long e) {
    register long r0 __asm__("r0") = a;
    register long r1 __asm__("r1") = b;
    register long r2 __asm__("r2") = c;
    register long r3 __asm__("r3") = d;
    register long r4 __asm__("r4") = e;
    __asm__ volatile("swi %[n]" : "+r"(r0) : "r"(r1), "r"(r2), "r"(r3), "r"(r4), [n] "i"(0x900000 + kNumber)
                     : "memory");
    return r0;
}

// select() with no files rounds its timeout up to whole ticks; nanosleep and poll would add a
// tick more on Linux 2.4, up to 20 ms.
void napToNextTick() {
    constexpr long kSelect = 142;
    long timeout[2] = {0, 1000};
    callWithFive<kSelect>(0, 0, 0, 0, long(timeout));
}

void yieldProcessor() {
    constexpr long kSchedYield = 158;
    callWithFive<kSchedYield>(0, 0, 0, 0, 0);
}

std::vector<std::string> listFolder(const std::string& dir) {
    std::vector<std::string> names;
    // Only a folder opens; anything else named so fails at once instead of holding the open.
    const int fd = int(sys(SYS_OPEN, long(dir.c_str()), LINUX_O_DIRECTORY | LINUX_O_NONBLOCK));
    if (fd < 0) return names;
    alignas(8) char buffer[2048];
    long n;
    while ((n = sys(SYS_GETDENTS, fd, long(buffer), sizeof buffer)) > 0) {
        for (long at = 0; at < n;) {
            unsigned short length;
            std::memcpy(&length, buffer + at + 8, 2);  // after d_ino and d_off
            if (length == 0) break;
            names.emplace_back(buffer + at + 10);
            at += length;
        }
    }
    sys(SYS_CLOSE, fd);
    return names;
}

// Looked up, never opened: opening a FIFO would wait for a writer.
bool fileExists(const std::string& path) {
    alignas(8) unsigned char raw[LINUX_STAT_BYTES];
    return sys(SYS_STAT, long(path.c_str()), long(raw)) == 0;
}

void syncDisks() { sys(SYS_SYNC); }

void startMenuProgram() {
    static char menu[] = "/usr/gp2x/gp2xmenu";
    char* argv[] = {menu, nullptr};
    sys(SYS_CHDIR, long("/usr/gp2x"));
    sys(SYS_EXECVE, long(menu), long(argv), long(environ));
}

void changeFolder(const std::string& dir) { sys(SYS_CHDIR, long(dir.c_str())); }

}  // namespace gp2x
