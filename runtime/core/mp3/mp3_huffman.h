// Huffman decoding of the quantised spectrum of one granule and channel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/core/mp3/mp3_bits.h"
#include "runtime/core/mp3/mp3_frame.h"

namespace mp3 {

// Decodes big values and the count1 region between the reader's position and endBit into
// out[576] (signed quantised values). Returns the end of the region that may hold non-zero
// values; past it the spectrum is zero and out is left unwritten.
int decodeSpectrum(BitReader& br, size_t endBit, const GranuleInfo& g, int32_t out[576]);

}  // namespace mp3
