// The start-up "Loading..." frame, drawn before any font is loaded: a few built-in letters.
#include <cstring>

#include "runtime/core/program.h"
#include "runtime/core/surface.h"

namespace core {
namespace {

struct Letter {
    char c;
    unsigned char rows[7];  // five pixels a row, the high bit on the left
};

constexpr Letter kLetters[] = {
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}},
    {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}}, {'d', {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}},
    {'i', {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}}, {'n', {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {'g', {0x00, 0x00, 0x0F, 0x11, 0x0F, 0x01, 0x0E}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
};

const Letter* findLetter(char c) {
    for (const Letter& letter : kLetters)
        if (letter.c == c) return &letter;
    return nullptr;
}

}  // namespace

void drawLoadingText() {
    static const char kText[] = "Loading...";
    const int pitch = 6, length = int(std::strlen(kText));
    const int left = (kWidth - length * pitch) / 2, top = (kHeight - 7) / 2;
    for (int i = 0; i < length; ++i) {
        const Letter* letter = findLetter(kText[i]);
        for (int row = 0; letter && row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (letter->rows[row] & (0x10 >> column)) plot(left + i * pitch + column, top + row, 0xFFFFFF);
    }
}

}  // namespace core
