// The desktop keyboard answers to the PC set-1 codes the game and presentFrame ask about.
#include "runtime/backends/sdl2/keymap.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/scancodes.h"

namespace {

// One expectation: a set-one code and the SDL key it must map to. The code is also printed on
// failure so the failing case can be told apart.
struct KeyCase {
    int code;
    SDL_Scancode key;
};

// Value-parameterised fixture: gtest runs AnswersOnItsKey once for each KeyCase listed in
// GameKeys.
class SetOneCode : public testing::TestWithParam<KeyCase> {};

TEST_P(SetOneCode, AnswersOnItsKey) {
    EXPECT_EQ(sdl2::scancodeForSetOne(GetParam().code), GetParam().key) << "code " << GetParam().code;
}

// Besides the game keys, the list pins codes outside the table (0, -1 and 256), which must answer
// SDL_SCANCODE_UNKNOWN rather than index past it.
INSTANTIATE_TEST_SUITE_P(GameKeys, SetOneCode,
                         testing::Values(KeyCase{ScanEscape, SDL_SCANCODE_ESCAPE}, KeyCase{ScanReturn, SDL_SCANCODE_RETURN},
                                         KeyCase{ScanA, SDL_SCANCODE_A}, KeyCase{ScanZ, SDL_SCANCODE_Z},
                                         KeyCase{ScanX, SDL_SCANCODE_X}, KeyCase{ScanB, SDL_SCANCODE_B},
                                         KeyCase{ScanLeftAlt, SDL_SCANCODE_LALT}, KeyCase{ScanSpace, SDL_SCANCODE_SPACE},
                                         KeyCase{ScanF4, SDL_SCANCODE_F4}, KeyCase{ScanUp, SDL_SCANCODE_UP},
                                         KeyCase{ScanPageUp, SDL_SCANCODE_PAGEUP}, KeyCase{ScanLeft, SDL_SCANCODE_LEFT},
                                         KeyCase{ScanRight, SDL_SCANCODE_RIGHT}, KeyCase{ScanDown, SDL_SCANCODE_DOWN},
                                         KeyCase{ScanPageDown, SDL_SCANCODE_PAGEDOWN},
                                         // keypad keys share the arrows' second byte, not their code
                                         KeyCase{ScanKeypad8, SDL_SCANCODE_KP_8}, KeyCase{ScanRightAlt, SDL_SCANCODE_RALT},
                                         KeyCase{0, SDL_SCANCODE_UNKNOWN}, KeyCase{-1, SDL_SCANCODE_UNKNOWN},
                                         KeyCase{256, SDL_SCANCODE_UNKNOWN}));

// The map records, for each key, the first code that produced it. emplace reports fresh == false
// on a repeat, and 'at' then points at the earlier code, so the message names both colliding
// codes.
TEST(SetOneTable, NoKeyAnswersToTwoCodes) {
    std::map<SDL_Scancode, int> seen;
    for (int code = 0; code < 256; ++code) {
        const SDL_Scancode key = sdl2::scancodeForSetOne(code);
        // UNKNOWN is skipped because every unmapped code legitimately shares it.
        if (key == SDL_SCANCODE_UNKNOWN) continue;
        const auto [at, fresh] = seen.emplace(key, code);
        EXPECT_TRUE(fresh) << "codes " << at->second << " and " << code;
    }
    EXPECT_GE(seen.size(), 100u);  // the whole main block, keypad and extended keys
}

}  // namespace
