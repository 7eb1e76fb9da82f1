// Texts and the failures of the checked arrays.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/core/numbers.h"

void assignString(Text& text, const Text& value) { text = value; }

char* reserveStringBuffer(Text& text, double n) {
    const int64_t size = core::truncWhole(n);
    // The caller writes up to n bytes: a smaller buffer is never handed out.
    try {
        if (uint64_t(std::max<int64_t>(size, 0)) > text.max_size()) throw std::length_error("text buffer");
        // Only ever grows the text: a text of 10 bytes asked for 4 keeps all 10, and a negative n,
        // clamped to 0 in the check above, changes nothing.
        if (int64_t(text.size()) < size) text.resize(size_t(size));
    } catch (const std::exception&) {
        // A too-large size and a failed allocation both end here, reported as a memory error
        // naming the requested n.
        core::runtimeError(ErrorChannelOrMemory, "no memory for a text buffer of " + core::formatNumber(n) + " bytes");
    }
    return text.data();
}

Text concatenateText(const Text& text, const Text& tail) { return text + tail; }

Text extractSubstring(const Text& text, double start, double count) {
    const int64_t from = core::truncWhole(start), n = core::truncWhole(count);
    // Start is 0-based; a non-positive count, or a start before or past the text, gives empty
    // text.
    if (n <= 0 || from < 0 || from >= int64_t(text.size())) return Text();
    // The count is cut at the text's end: "hello" with start 3 and count 10 yields "lo".
    return text.substr(size_t(from), size_t(std::min<int64_t>(n, int64_t(text.size()) - from)));
}

double getStringLength(const Text& text) { return double(text.size()); }

void failArrayIndex() { core::runtimeError(ErrorArrayIndex, "array index outside its dimension"); }
void failArrayAlloc() { core::runtimeError(ErrorChannelOrMemory, "no memory for an array of that size"); }
void failArrayRemoval() { core::runtimeError(ErrorArrayRecord, "bad array removal or append"); }
