// Cost of decoding one second of audio: our fixed-point decoder beside libmpg123 on the same file
// (10 s of music-like sound, 44.1 kHz joint stereo, 128 kbit/s, encoded here with lame).
#include <benchmark/benchmark.h>
#include <mpg123.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "runtime/core/music_decoder.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 10.0;
std::string gFile;
// Written by decodeFile per slot (0 for our decoder, 1 for libmpg123) and read by main for the
// closing ratio; a slot still at 0 means that benchmark did not run.
double gSecondsPerAudioSecond[2] = {0, 0};  // ours, libmpg123

// A chord, a bass line, hi-hat noise bursts and a drum thump: a mix of long and short blocks.
bool makeFile(const std::string& dir) {
    // 441000 stereo frames, interleaved left then right, so the vector holds 882000 samples.
    const int n = int(kRate * kSeconds);
    std::vector<int16_t> pcm(size_t(n) * 2);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> noise(-1, 1);
    const double pi = 3.14159265358979;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate, beat = std::fmod(t, 0.5), hat = std::fmod(t, 0.125);
        const double chord = 0.08 * (std::sin(2 * pi * 261.6 * t) + std::sin(2 * pi * 329.6 * t) + std::sin(2 * pi * 392 * t));
        // int(t) % 2 alternates each second, so the bass plays at 55 Hz in even seconds and 110 Hz
        // in odd ones.
        const double bass = 0.2 * std::sin(2 * pi * (55 + 55 * (int(t) % 2)) * t);
        // beat restarts every 0.5 s and hat every 0.125 s, so the drum decays from each half
        // second and the noise burst from each eighth of a second.
        const double drum = 0.4 * std::exp(-beat * 30) * std::sin(2 * pi * 60 * beat);
        const double hats = 0.15 * std::exp(-hat * 80) * noise(rng);
        // At most the terms add to 0.24 + 0.2 + 0.4 + 0.15 = 0.99, so a sample peaks near 31680,
        // inside int16_t range. The right channel takes a weaker chord and the opposite noise.
        pcm[size_t(i) * 2] = int16_t(32000 * (chord + bass + drum + hats));
        pcm[size_t(i) * 2 + 1] = int16_t(32000 * (chord * 0.8 + bass + drum - hats));
    }
    const std::string wav = dir + "/bench.wav";
    gFile = dir + "/bench.mp3";
    std::ofstream f(wav, std::ios::binary);
    // Both helpers write the value's raw bytes in the host's byte order.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(pcm.size() * 2);
    // A 44-byte PCM WAV header. The RIFF size is 36 plus the data, followed by a 16-byte fmt
    // chunk, format 1 (PCM) and 2 channels. Next come the rate, a byte rate of 4 bytes per frame,
    // block align 4 and 16 bits per sample.
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVE", 4), f.write("fmt ", 4), u32(16), u16(1), u16(2);
    u32(kRate), u32(kRate * 4), u16(4), u16(16), f.write("data", 4), u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    f.close();
    // The mp3 must exist before any benchmark runs. Success means lame exited with status 0 after
    // encoding joint stereo at 128 kbit/s.
    return std::system(("lame --quiet -m j -b 128 '" + wav + "' '" + gFile + "'").c_str()) == 0;
}

// Returns the frame count summed over read() calls, or 0 if the file does not open. decodeFile
// treats 0 as failure.
long decodeOurs() {
    auto dec = makeMusicDecoder();
    if (!dec->open(gFile)) return 0;
    std::vector<int16_t> buf(4096 * 2);
    long total = 0;
    // Reads in 4096-frame chunks, with the buffer holding two samples per frame, until read
    // returns 0 or less.
    for (int n; (n = dec->read(buf.data(), 4096)) > 0;) total += n;
    return total;
}

long decodeMpg123() {
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    // GAPLESS asks libmpg123 to trim encoder delay and padding, and QUIET keeps its messages off
    // stderr.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clearing every output format and then allowing only 44.1 kHz signed 16-bit stereo fixes the
    // output, so four bytes always make one frame.
    mpg123_format_none(h);
    mpg123_format(h, kRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long total = 0;
    if (mpg123_open(h, gFile.c_str()) == MPG123_OK) {
        unsigned char buf[16384];
        size_t done = 0;
        // MPG123_NEW_FORMAT reports a format change, not an error, so the loop goes on. Any other
        // code, MPG123_DONE included, ends it.
        for (int ret = MPG123_OK; ret == MPG123_OK || ret == MPG123_NEW_FORMAT;) {
            ret = mpg123_read(h, buf, sizeof buf, &done);
            // done is counted even on the final call, whose bytes can arrive together with
            // MPG123_DONE.
            total += long(done / 4);
        }
        mpg123_close(h);
    }
    mpg123_delete(h);
    return total;
}

// Shared by both benchmarks: Decode picks the decoder and Slot its place in
// gSecondsPerAudioSecond.
template <long (*Decode)(), int Slot>
void decodeFile(benchmark::State& state) {
    double elapsed = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frames = Decode();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Under UseManualTime, the time reported per iteration is this measured decode time.
        state.SetIterationTime(s);
        elapsed += s;
        benchmark::DoNotOptimize(frames);
    }
    if (frames == 0) state.SkipWithError("decoding failed");
    const double audio = double(frames) / kRate;
    // Mean decode time divided by audio length. For example, 20 ms per pass over 441000 frames (10
    // s of audio) gives 0.002 s, shown as 2 ms_per_audio_s.
    gSecondsPerAudioSecond[Slot] = elapsed / double(state.iterations()) / audio;
    state.counters["ms_per_audio_s"] = gSecondsPerAudioSecond[Slot] * 1000;
}

BENCHMARK(decodeFile<decodeOurs, 0>)->Name("mp3_decode/ours")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(decodeFile<decodeMpg123, 1>)->Name("mp3_decode/libmpg123")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // The process id keeps concurrent runs from sharing a folder.
    const fs::path dir = fs::temp_directory_path() / ("quirp_mp3_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Runs once, before decodeMpg123 makes any handle.
    mpg123_init();
    if (!makeFile(dir.string())) {
        std::fprintf(stderr, "lame could not encode the benchmark file\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The ratio is printed only when both slots were filled, so not when a filter ran just one
    // benchmark. A ratio above 1 means our decoder costs more.
    if (gSecondsPerAudioSecond[0] > 0 && gSecondsPerAudioSecond[1] > 0)
        std::printf("mp3 decode cost per second of audio: ours %.3f ms, libmpg123 %.3f ms, ratio %.2f\n",
                    gSecondsPerAudioSecond[0] * 1000, gSecondsPerAudioSecond[1] * 1000,
                    gSecondsPerAudioSecond[0] / gSecondsPerAudioSecond[1]);
    fs::remove_all(dir);
    return 0;
}
