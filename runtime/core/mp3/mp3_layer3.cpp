// One Layer III frame: bit reservoir, then per granule and channel the spectrum, then stereo,
// hybrid filter bank and synthesis.
#include "runtime/core/mp3/mp3_layer3.h"

#include <cstring>

#include "runtime/core/mp3/mp3_huffman.h"

namespace mp3 {

// Clears every piece of state that carries from one frame to the next: reservoir bytes, overlap
// tails, scale factors (which MPEG-1 granules may reuse) and the synthesis histories.
void Layer3Decoder::reset() {
    reservoirLen_ = 0;
    std::memset(overlap_, 0, sizeof overlap_);
    tailBands_[0] = tailBands_[1] = 0;
    sf_[0] = sf_[1] = ScaleFactors{};
    synth_[0].reset();
    synth_[1].reset();
}

bool Layer3Decoder::decodeFrame(const FrameHeader& h, const uint8_t* frame, int16_t* pcm) {
    SideInfo si;
    const int mainBytes = h.frameBytes - h.mainDataOffset();
    const bool sideOk = parseSideInfo(h, frame + 4 + (h.crc ? 2 : 0), si);
    // Keep only what a later frame may point back to.
    const int keep = reservoirLen_ < 511 ? reservoirLen_ : 511;
    // A back pointer reaches at most 511 bytes, so only the newest 511 are moved to the front.
    std::memmove(reservoir_, reservoir_ + reservoirLen_ - keep, size_t(keep));
    reservoirLen_ = keep;
    // Example: with 100 bytes kept and mainDataBegin 300, start would be -200, so the frame is
    // silent. Its own bytes are still appended below so that later frames can point back into
    // them.
    const bool haveData = sideOk && si.mainDataBegin <= reservoirLen_;
    const int start = reservoirLen_ - si.mainDataBegin;
    std::memcpy(reservoir_ + reservoirLen_, frame + h.mainDataOffset(), size_t(mainBytes));
    reservoirLen_ += mainBytes;
    // The zeroed padding after the data lets the bit reader look ahead past the end without
    // reading stale bytes.
    std::memset(reservoir_ + reservoirLen_, 0, kBitPadding);
    if (!haveData) {
        std::memset(pcm, 0, sizeof(int16_t) * size_t(h.samplesPerFrame * h.channels));
        return false;
    }
    BitReader br(reservoir_, size_t(reservoirLen_));
    size_t bitPos = size_t(start) * 8;
    bool ok = true;
    // Every granule runs even after a failure, so overlap and synthesis state keep advancing.
    for (int gr = 0; gr < h.granules(); ++gr)
        ok = decodeGranule(h, si, gr, br, bitPos, pcm + gr * 576 * h.channels) && ok;
    return ok;
}

bool Layer3Decoder::decodeGranule(const FrameHeader& h, SideInfo& si, int gr, BitReader& br,
                                  size_t& bitPos, int16_t* pcm) {
    const int nch = h.channels;
    int end[2] = {0, 0};
    bool ok = true;
    for (int ch = 0; ch < nch; ++ch) {
        GranuleInfo& g = si.gr[gr][ch];
        // part23Length covers scale factors plus Huffman data, and bitPos moves to endBit whatever
        // the spectrum used.
        const size_t endBit = bitPos + size_t(g.part23Length);
        if (endBit > br.limit()) {
            // Lengths that point past the data: this channel is silent.
            std::memset(xr_[ch], 0, sizeof xr_[ch]);
            end[ch] = 0;
            // Moving bitPos to the limit makes any later channel fail the same test.
            bitPos = br.limit();
            ok = false;
            continue;
        }
        br.seek(bitPos);
        if (h.lsf()) readScalefactorsLsf(br, g, ch == 1 && h.intensityStereo(), sf_[ch]);
        else readScalefactorsMpeg1(br, g, si.scfsi[ch], gr, sf_[ch]);
        if (br.position() > endBit) {
            std::memset(quant_, 0, sizeof quant_);
            end[ch] = 0;
            ok = false;
        } else {
            end[ch] = decodeSpectrum(br, endBit, g, quant_);
        }
        requantize(quant_, end[ch], g, sf_[ch], h.rateIndex, xr_[ch]);
        bitPos = endBit;
    }
    // Runs only after both channels are requantised, because it mixes them.
    if (nch == 2) {
        const StereoInput in{&h, &si.gr[gr][1], &sf_[1]};
        applyStereo(in, xr_[0], xr_[1], end);
    }
    for (int ch = 0; ch < nch; ++ch) {
        // subband_ is shared by both channels, so each channel's synthesis must run before the
        // next channel overwrites it.
        hybridSynthesis(si.gr[gr][ch], h.rateIndex, xr_[ch], end[ch], overlap_[ch], tailBands_[ch], subband_);
        synth_[ch].run(subband_, pcm + ch, nch);
    }
    return ok;
}

}  // namespace mp3
