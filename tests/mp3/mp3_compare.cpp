// Decodes a file with our decoder and with libmpg123 (the reference), and compares the PCM.
#include "tests/mp3/mp3_compare.h"

#include <mpg123.h>

#include <cmath>

#include "runtime/core/music_decoder.h"

namespace mp3test {

// Leaves ok false when the decoder cannot open the file. read returns sample frames, so each pass
// appends n × channels interleaved samples, and the loop ends at the first read that returns zero
// or less.
Decoded decodeOurs(const std::string& path, int chunk) {
    Decoded d;
    auto dec = makeMusicDecoder();
    if (!dec->open(path)) return d;
    d.ok = true;
    d.rate = dec->sampleRate();
    d.channels = dec->channels();
    d.lengthMs = dec->lengthMs();
    // Two samples per frame, so chunk frames fit at either one or two channels.
    std::vector<int16_t> buf(size_t(chunk) * 2);
    for (int n; (n = dec->read(buf.data(), chunk)) > 0;)
        d.pcm.insert(d.pcm.end(), buf.begin(), buf.begin() + n * d.channels);
    return d;
}

Decoded decodeReference(const std::string& path) {
    Decoded d;
    // mpg123_init runs once per process through this static; if it failed, every call returns a
    // result with ok false.
    static const bool init = mpg123_init() == MPG123_OK;
    if (!init) return d;
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) return d;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clears every output format, then allows only signed 16-bit mono or stereo at the nine listed
    // rates, so the output stays at the stream's own rate and channels.
    mpg123_format_none(h);
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // The full scan makes mpg123_length an exact sample count: 88200 samples at 44100 Hz give 2000
    // ms.
    if (mpg123_open(h, path.c_str()) == MPG123_OK && mpg123_scan(h) == MPG123_OK) {
        long rate = 0;
        int channels = 0, enc = 0;
        if (mpg123_getformat(h, &rate, &channels, &enc) == MPG123_OK) {
            d.ok = true;
            d.rate = int(rate);
            d.channels = channels;
            d.lengthMs = double(mpg123_length(h)) * 1000.0 / double(rate);
            unsigned char buf[16384];
            for (;;) {
                size_t done = 0;
                const int ret = mpg123_read(h, buf, sizeof buf, &done);
                const int16_t* s = reinterpret_cast<const int16_t*>(buf);
                // Bytes are kept before ret is checked, so data delivered with the final status is
                // not lost; NEW_FORMAT keeps reading.
                d.pcm.insert(d.pcm.end(), s, s + done / 2);
                if (ret != MPG123_OK && ret != MPG123_NEW_FORMAT) break;
            }
        }
        mpg123_close(h);
    }
    mpg123_delete(h);
    return d;
}

// Only the length the two vectors share is compared. A noise energy one millionth of the signal
// energy gives 10 × log10(10^6) = 60 dB.
double snrDb(const std::vector<int16_t>& ref, const std::vector<int16_t>& test) {
    double signal = 0, noise = 0;
    for (size_t i = 0; i < ref.size() && i < test.size(); ++i) {
        const double r = ref[i], e = double(test[i]) - r;
        signal += r * r;
        noise += e * e;
    }
    if (noise == 0) return 300;
    return 10 * std::log10(signal / noise);
}

}  // namespace mp3test
