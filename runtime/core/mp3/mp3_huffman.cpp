// Huffman decoding of the quantised spectrum: two-level lookup tables built once from the
// standard's code words.
#include "runtime/core/mp3/mp3_huffman.h"

#include <cstring>

#include "runtime/core/mp3/mp3_tables.h"

namespace mp3 {
namespace {

// Entry: leaf = (length << 8) | value; link = kLink | (bits << 16) | offset of the sub-table.
constexpr uint32_t kLink = 0x80000000u;
constexpr int kRootBits = 8;
constexpr int kPoolSize = 8192;

struct Lookup {
    const uint32_t* entries = nullptr;
    int rootBits = 0;
};

struct Tables {
    uint32_t pool[kPoolSize];
    Lookup lookup[34];
    Tables();
};

int build(const HuffSource& src, uint32_t* pool, int used, Lookup& out) {
    const int count = src.dim ? src.dim * src.dim : 16;
    int maxLen = 0;
    for (int i = 0; i < count; ++i) maxLen = src.lens[i] > maxLen ? src.lens[i] : maxLen;
    const int root = maxLen < kRootBits ? maxLen : kRootBits;
    uint32_t* t = pool + used;
    int size = 1 << root;
    std::memset(t, 0, sizeof(uint32_t) * size_t(size));
    int subBits[1 << kRootBits] = {};
    for (int i = 0; i < count; ++i) {
        const int l = src.lens[i];
        if (l > root) {
            const int prefix = src.codes[i] >> (l - root);
            if (l - root > subBits[prefix]) subBits[prefix] = l - root;
        }
    }
    for (int p = 0; p < (1 << root); ++p) {
        if (!subBits[p]) continue;
        t[p] = kLink | uint32_t(subBits[p] << 16) | uint32_t(size);
        std::memset(t + size, 0, sizeof(uint32_t) << subBits[p]);
        size += 1 << subBits[p];
    }
    for (int i = 0; i < count; ++i) {
        const int l = src.lens[i];
        const uint32_t code = src.codes[i];
        const uint32_t value = src.dim ? uint32_t(((i / src.dim) << 4) | (i % src.dim)) : uint32_t(i);
        if (l <= root) {
            const uint32_t first = code << (root - l);
            for (uint32_t k = 0; k < (1u << (root - l)); ++k) t[first + k] = (uint32_t(l) << 8) | value;
        } else {
            const uint32_t link = t[code >> (l - root)];
            const int sb = int((link >> 16) & 31);
            const int rest = l - root;
            const uint32_t first = (code & ((1u << rest) - 1)) << (sb - rest);
            for (uint32_t k = 0; k < (1u << (sb - rest)); ++k)
                t[(link & 0xFFFF) + first + k] = (uint32_t(rest) << 8) | value;
        }
    }
    out.entries = t;
    out.rootBits = root;
    return used + size;
}

Tables::Tables() {
    int used = 0;
    for (int n = 0; n < 34; ++n) {
        const HuffSource& src = kHuffSource[n];
        if (!src.codes) continue;
        if (n > 16 && n < 24) { lookup[n] = lookup[16]; continue; }
        if (n > 24 && n < 32) { lookup[n] = lookup[24]; continue; }
        used = build(src, pool, used, lookup[n]);
    }
}

const Tables& tables() {
    static const Tables t;
    return t;
}

// One code word from the top of bits: its table entry (value and the length in bits).
inline uint32_t lookup(uint32_t bits, const Lookup& lu, unsigned& used) {
    uint32_t e = lu.entries[bits >> (32 - lu.rootBits)];
    used = 0;
    if (e & kLink) {
        used = unsigned(lu.rootBits);
        const int sb = int((e >> 16) & 31);
        e = lu.entries[(e & 0xFFFF) + ((bits << lu.rootBits) >> (32 - sb))];
    }
    used += (e >> 8) & 31;
    return e & 0xFF;
}

inline int32_t withSign(BitReader& br, int32_t v) { return v && br.bit() ? -v : v; }

// v with the sign bit at the top of bits when v is not zero, that bit then consumed. Branch-free:
// zeros are common and scattered, so a test for them mispredicts.
inline int32_t signBit(int32_t v, uint32_t& bits, unsigned& used) {
    const unsigned present = v != 0;
    const int32_t negate = -int32_t((bits >> 31) & present);
    bits <<= present;
    used += present;
    return (v ^ negate) - negate;
}

// Pairs of one region; false when the data ran past its end.
bool decodePairs(BitReader& br, size_t endBit, int table, int32_t* out, int from, int to) {
    const HuffSource& src = kHuffSource[table];
    if (!src.codes) {
        for (int i = from; i < to; ++i) out[i] = 0;
        return table == 0;
    }
    const Lookup& lu = tables().lookup[table];
    const unsigned linbits = unsigned(src.linbits);
    BitCache bc(br);
    for (int i = from; i < to; i += 2) {
        bc.fill();
        uint32_t bits = bc.top();
        unsigned used;
        const uint32_t v = lookup(bits, lu, used);
        int32_t x = int32_t(v >> 4), y = int32_t(v & 15);
        if (linbits && (x == 15 || y == 15)) {
            // Escapes take up to 30 bits more: the reader's own reads.
            br.seek(bc.position() + used);
            if (x == 15) x += int32_t(br.read(linbits));
            x = withSign(br, x);
            if (y == 15) y += int32_t(br.read(linbits));
            y = withSign(br, y);
            bc = BitCache(br);
        } else if (v == 0) {
            bc.skip(used);  // a pair of zeros, common, has no sign bits
        } else {
            // Code and signs fit the 25 bits at hand (19 + 2 at most).
            bits <<= used;
            x = signBit(x, bits, used);
            y = signBit(y, bits, used);
            bc.skip(used);
        }
        out[i] = x;
        out[i + 1] = y;
        if (bc.position() > endBit) {
            br.seek(bc.position());
            return false;
        }
    }
    br.seek(bc.position());
    return true;
}

}  // namespace

int decodeSpectrum(BitReader& br, size_t endBit, const GranuleInfo& g, int32_t out[576]) {
    const int bigEnd = g.bigValues * 2;
    const int r1 = g.region1Start < bigEnd ? g.region1Start : bigEnd;
    const int r2 = g.region2Start < bigEnd ? g.region2Start : bigEnd;
    int end = 0;
    bool ok = decodePairs(br, endBit, g.tableSelect[0], out, 0, r1);
    if (ok) ok = decodePairs(br, endBit, g.tableSelect[1], out, r1, r2);
    if (ok) ok = decodePairs(br, endBit, g.tableSelect[2], out, r2, bigEnd);
    if (!ok) {
        std::memset(out, 0, sizeof(int32_t) * 576);
        return 0;
    }
    end = bigEnd;
    const Lookup& quad = tables().lookup[32];
    BitCache bc(br);
    while (end <= 572 && bc.position() < endBit) {
        bc.fill();
        uint32_t bits = bc.top();
        unsigned used = 4;
        const uint32_t v = g.count1Table ? 15 - (bits >> 28) : lookup(bits, quad, used);
        // Written in place: a quadruple that overran the data lies past the end returned. An
        // all-zero one, common, has no sign bits.
        if (v == 0) {
            for (int k = 0; k < 4; ++k) out[end + k] = 0;
        } else {
            bits <<= used;
            for (int k = 0; k < 4; ++k) out[end + k] = signBit(int32_t((v >> (3 - k)) & 1), bits, used);
        }
        bc.skip(used);
        if (bc.position() > endBit) break;
        end += 4;
    }
    br.seek(bc.position());
    // Trailing zero pairs and quadruples: later stages skip what lies past the end.
    while (end > 0 && out[end - 1] == 0) --end;
    return end;
}

}  // namespace mp3
