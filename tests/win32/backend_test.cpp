// The pure parts of the Windows back end: command-line split, key map.
#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/backends/win32/command_line.h"
#include "runtime/backends/win32/keymap.h"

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

TEST(Win32Keys, ExtendedKeysAnswerToTheirOwnCodes) {
    struct Case { int code, vk; } cases[] = {
        {200, VK_UP}, {201, VK_PRIOR}, {203, VK_LEFT}, {205, VK_RIGHT}, {208, VK_DOWN}, {209, VK_NEXT},
        {1, VK_ESCAPE}, {44, 'Z'}, {45, 'X'}, {30, 'A'}, {48, 'B'}, {57, VK_SPACE}, {56, VK_LMENU}, {62, VK_F4}, {0, 0}, {255, 0}, {300, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(win32::virtualKeyForScanCode(c.code), c.vk) << c.code;
}
