// The pure parts of the Windows back end: command-line split, window scale, key map.
#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/backends/win32/command_line.h"
#include "runtime/backends/win32/keymap.h"
#include "runtime/backends/win32/window.h"

TEST(Win32CommandLine, SkipsTheProgramName) {
    struct Case { const char* line; const char* rest; } cases[] = {
        {"quirp.exe", ""},
        {"quirp.exe -a b", "-a b"},
        {"quirp.exe \t -a", "-a"},
        {"\"C:\\Program Files\\quirp.exe\" -a  b", "-a  b"},
        {"\"C:\\quirp.exe\"-a", "-a"},
        {"\"unterminated", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(win32::argumentsAfterProgramName(c.line), c.rest) << c.line;
}

TEST(Win32Window, LargestWholeScaleThatFits) {
    struct Case { int areaW, areaH, scale; } cases[] = {
        {320, 240, 1}, {639, 480, 1}, {640, 480, 2}, {1920, 1040, 4}, {2560, 1400, 5}, {100, 100, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(win32::fittingScale(320, 240, c.areaW, c.areaH), c.scale) << c.areaW;
}

TEST(Win32Keys, ExtendedKeysAnswerToTheirOwnCodes) {
    struct Case { int code, vk; } cases[] = {
        {200, VK_UP}, {201, VK_PRIOR}, {203, VK_LEFT}, {205, VK_RIGHT}, {208, VK_DOWN}, {209, VK_NEXT},
        {1, VK_ESCAPE}, {44, 'Z'}, {45, 'X'}, {30, 'A'}, {48, 'B'}, {57, VK_SPACE}, {56, VK_LMENU}, {62, VK_F4}, {0, 0}, {255, 0}, {300, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(win32::virtualKeyForScanCode(c.code), c.vk) << c.code;
}
