// The handheld's translations: button word to scan codes, touch calibration, sound fragments,
// file names without regard to case, newlib's open flags to Linux's and back, the kernel's stat record,
// and the display's pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/scancodes.h"
#include "runtime/backends/gp2x/controls.h"
#include "runtime/backends/gp2x/libc/linux_syscalls.h"

using namespace gp2x;

TEST(Gp2xButtons, WordAnswersScanCodes) {
    struct Case { uint32_t word; int code; bool held; } cases[] = {
        {A, ScanZ, true}, {A, ScanA, true}, {B, ScanX, true}, {B, ScanB, false}, {0xFFFFFFFFu, ScanB, false},
        {Click, ScanSpace, true}, {X, ScanZ, false}, {Y, ScanX, false},
        {Up, ScanUp, true}, {UpLeft, ScanUp, true}, {UpLeft, ScanLeft, true}, {UpRight, ScanRight, true}, {UpRight, ScanUp, true},
        {DownLeft, ScanDown, true}, {DownLeft, ScanLeft, true}, {DownRight, ScanRight, true}, {DownRight, ScanDown, true},
        {UpLeft, ScanRight, false}, {Down, ScanUp, false},
        {VolUp, ScanPageUp, true}, {VolDown, ScanPageDown, true}, {VolUp, ScanEscape, false}, {VolUp | VolDown, ScanEscape, true},
        {1u << 19, ScanEscape, false}, {1u << 19, ScanSpace, false}, {(1u << 19) | A, ScanZ, true}, {Start, ScanEscape, false},
    };
    for (const Case& c : cases) EXPECT_EQ(buttonsAnswer(c.word, c.code), c.held) << std::hex << c.word << " " << std::dec << c.code;
}

TEST(Gp2xTouch, DefaultCalibrationMapsCornersAndClamps) {
    Calibration cal;
    struct Case { int pressure, rx, ry; bool touched; int x, y; } cases[] = {
        {0, 2000, 2000, false, 0, 0},
        {100, 242, 3841, true, 0, 0},       // top-left corner
        {100, 3625, 97, true, 319, 239},    // bottom-right corner
        {100, 0, 4095, true, 0, 0},         // beyond the glass: clamped
        {100, 4095, 0, true, 319, 239},
        {100, 1933, 1969, true, 160, 120},
    };
    for (const Case& c : cases) {
        const uint8_t record[8] = {uint8_t(c.pressure), uint8_t(c.pressure >> 8), uint8_t(c.rx), uint8_t(c.rx >> 8),
                                   uint8_t(c.ry), uint8_t(c.ry >> 8), 0, 0};
        const Touch t = touchFromRecord(record, cal);
        EXPECT_EQ(t.touched, c.touched) << c.rx;
        if (c.touched) {
            EXPECT_NEAR(t.x, c.x, 1) << c.rx;
            EXPECT_NEAR(t.y, c.y, 1) << c.ry;
        }
    }
}

TEST(Gp2xTouch, PointercalFileReplacesTheDefaults) {
    Calibration cal;
    EXPECT_TRUE(parseCalibration("1 0 0 0 1 0 1\n", cal));
    const uint8_t record[8] = {1, 0, 100, 0, 50, 0, 0, 0};
    const Touch t = touchFromRecord(record, cal);
    EXPECT_EQ(t.x, 100);
    EXPECT_EQ(t.y, 50);
    Calibration kept;
    EXPECT_FALSE(parseCalibration("1 2 3", kept));
    EXPECT_FALSE(parseCalibration("1 0 0 0 1 0 0", kept));  // a zero divisor is no calibration
    EXPECT_EQ(kept.a[0], 6203);
}

TEST(Gp2xSound, FragmentWord) {
    EXPECT_EQ(fragmentWord(8, 1024), 0x0008000Au);
    EXPECT_EQ(fragmentWord(4, 2048), 0x0004000Bu);
    EXPECT_EQ(fragmentWord(2, 1500), 0x0002000Au);  // rounded down to a power of two
}

TEST(Gp2xFiles, NamesMatchWithoutRegardToCase) {
    const std::vector<std::string> folder = {"SCREEN.PNG", "Font.png", "hc.txt", "music.mp3x"};
    EXPECT_EQ(matchIgnoringCase("screen.png", folder), "SCREEN.PNG");
    EXPECT_EQ(matchIgnoringCase("font.PNG", folder), "Font.png");
    EXPECT_EQ(matchIgnoringCase("HC.TXT", folder), "hc.txt");
    EXPECT_EQ(matchIgnoringCase("music.mp3", folder), "");
    EXPECT_EQ(matchIgnoringCase("logo.png", folder), "");
}

// Linux's numbers for ARM written out: O_DIRECTORY and O_NOFOLLOW differ from other machines'.
TEST(Gp2xFiles, NewlibOpenFlagsBecomeLinuxFlagsAndBack) {
    struct Case { int newlib, linux; } cases[] = {
        {0, 0}, {1, 01}, {2, 02},
        {1 | 0x0200 | 0x0400, 01 | 0100 | 01000},
        {1 | 0x0008 | 0x0200, 01 | 02000 | 0100},
        {1 | 0x0200 | 0x0800, 01 | 0100 | 0200},
        {0x4000, 04000},
        {0x4000 | 0x8000, 04000 | 0400},                                        // a file opened to read
        {1 | 0x0200 | 0x0800 | 0x100000 | 0x8000, 01 | 0100 | 0200 | 0100000 | 0400},  // created anew
        {0x200000 | 0x4000, 040000 | 04000},                                      // a folder listed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linuxOpenFlags(c.newlib), c.linux) << std::hex << c.newlib;
        EXPECT_EQ(newlibOpenFlags(c.linux), c.newlib) << std::hex << c.linux;
    }
    EXPECT_EQ(newlibOpenFlags(04000 | 0400000), 0x4000);  // O_LARGEFILE, which newlib lacks, is dropped
}

// The kernel's record: mode as 16 bits at byte 8, size as 32 bits at byte 20, little-endian.
TEST(Gp2xFiles, StatRecordGivesTypeAndSize) {
    struct Case { unsigned mode; unsigned long size; } cases[] = {
        {0100644, 70000}, {0010600, 0}, {0040755, 4096}, {0020666, 0}, {0100600, 0xFFFFFFFFul}};
    for (const Case& c : cases) {
        unsigned char raw[LINUX_STAT_BYTES];
        std::memset(raw, 0xEE, sizeof raw);
        for (int i = 0; i < 2; ++i) raw[8 + i] = uint8_t(c.mode >> (8 * i));
        for (int i = 0; i < 4; ++i) raw[20 + i] = uint8_t(c.size >> (8 * i));
        const LinuxStat st = linuxStatFields(raw);
        EXPECT_EQ(st.mode, c.mode) << std::oct << c.mode;
        EXPECT_EQ(st.size, c.size) << std::oct << c.mode;
    }
}

TEST(Gp2xDisplay, EveryColourKeepsTheTopBitsOfItsChannels) {
    for (uint32_t p = 0; p < (1u << 24); ++p) {
        const uint16_t expected = uint16_t(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
        ASSERT_EQ(rgb565(p), expected) << std::hex << p;
        ASSERT_EQ(rgb565(p | 0xFF000000u), expected) << std::hex << p;  // the unused top byte is ignored
    }
}
