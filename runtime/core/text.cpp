// Texts and the failures of the checked arrays.
#include <algorithm>

#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/core/surface.h"

void assignString(Text& text, const Text& value) { text = value; }

char* reserveStringBuffer(Text& text, double n) {
    const int64_t size = std::clamp<int64_t>(core::truncWhole(n), 0, int64_t(1) << 20);
    if (int64_t(text.size()) < size) text.resize(size_t(size));
    return text.data();
}

Text concatenateText(const Text& text, const Text& tail) { return text + tail; }

Text extractSubstring(const Text& text, double start, double count) {
    const int64_t from = core::truncWhole(start), n = core::truncWhole(count);
    if (n <= 0 || from < 0 || from >= int64_t(text.size())) return Text();
    return text.substr(size_t(from), size_t(std::min<int64_t>(n, int64_t(text.size()) - from)));
}

double getStringLength(const Text& text) { return double(text.size()); }

void failArrayIndex() { core::runtimeError(9, "array index outside its dimension"); }
void failArrayAlloc() { core::runtimeError(7, "no memory for an array of that size"); }
void failArrayRemoval() { core::runtimeError(8, "bad array removal or append"); }
