// The pure parts of the Windows back end: command-line split, key map.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/scancodes.h"
#include "runtime/backends/win32/command_line.h"
#include "runtime/backends/win32/keymap.h"

// The cases pin these rules: blanks and tabs after the name are skipped; a quoted name may contain
// spaces or be followed directly by an argument; an unterminated quote swallows the whole line;
// spacing inside the rest is kept verbatim ("-a  b").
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

// Codes with no mapping, including 300, which lies beyond one byte, must give 0. Letter keys are
// compared with uppercase character literals because Windows numbers letter virtual keys that way.
TEST(Win32Keys, GameKeysAnswerOnTheirVirtualKeys) {
    struct Case { int code, vk; } cases[] = {
        {ScanUp, VK_UP}, {ScanPageUp, VK_PRIOR}, {ScanLeft, VK_LEFT}, {ScanRight, VK_RIGHT}, {ScanDown, VK_DOWN},
        {ScanPageDown, VK_NEXT}, {ScanEscape, VK_ESCAPE}, {ScanZ, 'Z'}, {ScanX, 'X'}, {ScanA, 'A'}, {ScanB, 'B'},
        {ScanSpace, VK_SPACE}, {ScanLeftAlt, VK_LMENU}, {ScanF4, VK_F4},
        {0, 0}, {255, 0}, {300, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(win32::virtualKeyForScanCode(c.code), c.vk) << c.code;
}

// Windows' own table of key positions agrees with our names for every letter.
TEST(Win32Keys, LettersLieWhereTheNamesSay) {
    // Kept in alphabetical order, so index k pairs with the character 'A' + k in the check below.
    const int letters[26] = {ScanA, ScanB, ScanC, ScanD, ScanE, ScanF, ScanG, ScanH, ScanI, ScanJ, ScanK, ScanL, ScanM,
                             ScanN, ScanO, ScanP, ScanQ, ScanR, ScanS, ScanT, ScanU, ScanV, ScanW, ScanX, ScanY, ScanZ};
    for (int k = 0; k < 26; ++k) EXPECT_EQ(win32::virtualKeyForScanCode(letters[k]), 'A' + k) << char('A' + k);
}
