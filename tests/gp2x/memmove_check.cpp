// The handheld's own memmove and memcpy against a byte-by-byte model: every alignment of both ends,
// moves up and down, overlapping or not (memcpy only not), short and long, nothing else touched.
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSpan = 512;

// volatile, so the compiler cannot turn the model into a call of the routine it checks
void modelMove(volatile uint8_t* buffer, int to, int from, int count) {
    uint8_t copy[kSpan];
    for (int i = 0; i < count; ++i) copy[i] = buffer[from + i];
    for (int i = 0; i < count; ++i) buffer[to + i] = copy[i];
}

}  // namespace

int main() {
    static const int counts[] = {0, 1, 3, 4, 5, 31, 32, 33, 64, 100, 127, 128, 200, 255};
    static uint8_t actual[kSpan], expected[kSpan];
    long wrong = 0;
    for (int from = 0; from < 8; ++from)
        for (int to = 0; to < 40; ++to)
            for (const int count : counts) {
                const int src = 128 + from, dst = 96 + to;
                for (int i = 0; i < kSpan; ++i) actual[i] = expected[i] = uint8_t(i * 7 + 3);
                modelMove(expected, dst, src, count);
                void* const result = std::memmove(actual + dst, actual + src, size_t(count));
                if ((result != actual + dst || std::memcmp(actual, expected, kSpan) != 0) && wrong++ < 5)
                    std::printf("moving %d bytes from %d to %d went wrong\n", count, src, dst);
                if (dst + count > src && src + count > dst) continue;  // overlapping: not for memcpy
                for (int i = 0; i < kSpan; ++i) actual[i] = uint8_t(i * 7 + 3);
                void* const copied = std::memcpy(actual + dst, actual + src, size_t(count));
                if ((copied != actual + dst || std::memcmp(actual, expected, kSpan) != 0) && wrong++ < 5)
                    std::printf("copying %d bytes from %d to %d went wrong\n", count, src, dst);
            }
    std::printf("%ld moves wrong\n", wrong);
    return wrong == 0 ? 0 : 1;
}
