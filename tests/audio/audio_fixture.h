// Shared helpers for the sound tests: WAV images written on the fly and a mixer read-out.
#pragma once

#include <cctype>
#include <random>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/audio.h"
#include "runtime/core/backend.h"

namespace audiotest {

constexpr int kRate = 44100;

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void putId(std::vector<uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(id[i]));
}

inline std::vector<uint8_t> fmtChunk(int rate, int channels, int bits, int tag = 1) {
    std::vector<uint8_t> b;
    putId(b, "fmt ");
    put32(b, 16);
    put16(b, uint32_t(tag));
    put16(b, uint32_t(channels));
    put32(b, uint32_t(rate));
    put32(b, uint32_t(rate * channels * bits / 8));
    put16(b, uint32_t(channels * bits / 8));
    put16(b, uint32_t(bits));
    return b;
}

// samples are interleaved and on the 16-bit scale; 8-bit files keep their top byte.
inline std::vector<uint8_t> dataChunk(int bits, const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    putId(b, "data");
    put32(b, uint32_t(samples.size() * std::size_t(bits / 8)));
    for (int16_t s : samples) {
        if (bits == 8)
            b.push_back(uint8_t((s >> 8) + 128));
        else
            put16(b, uint16_t(s));
    }
    return b;
}

inline std::vector<uint8_t> riff(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> b;
    putId(b, "RIFF");
    put32(b, 0);
    putId(b, "WAVE");
    for (const auto& c : chunks) b.insert(b.end(), c.begin(), c.end());
    const uint32_t size = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(size >> (8 * i));
    return b;
}

inline std::vector<uint8_t> wav(int rate, int channels, int bits, const std::vector<int16_t>& samples) {
    return riff({fmtChunk(rate, channels, bits), dataChunk(bits, samples)});
}

// frames of a constant value per channel
inline std::vector<int16_t> constant(int frames, int16_t left, int16_t right, int channels) {
    std::vector<int16_t> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(left);
        if (channels == 2) s.push_back(right);
    }
    return s;
}

// Named after the running test too: ctest runs the tests side by side in separate processes.
inline std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
    for (char& c : test)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    static const std::string processTag = std::to_string(std::random_device{}());
    const std::string path = ::testing::TempDir() + "quirp_audio_" + processTag + "_" + test + "_" + name;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// Mixes frames of output the way a sink does (interleaved stereo).
inline std::vector<int16_t> mix(int frames) {
    std::vector<int16_t> out(std::size_t(2 * frames), int16_t(0x5555));
    backend::lockAudio();
    audio::mixWhileLocked(out.data(), frames);
    backend::unlockAudio();
    return out;
}

// How many leading frames are not silent on both channels, and whether all later ones are.
struct Extent {
    int sounding = 0;
    bool silentAfter = true;
};
inline Extent extent(const std::vector<int16_t>& out) {
    Extent e;
    const int frames = int(out.size() / 2);
    while (e.sounding < frames && (out[2 * e.sounding] != 0 || out[2 * e.sounding + 1] != 0)) ++e.sounding;
    for (int i = e.sounding; i < frames; ++i)
        if (out[2 * i] != 0 || out[2 * i + 1] != 0) e.silentAfter = false;
    return e;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { startAudio(false); }
    void TearDown() override {
        audio::setMusicDecoderFactory({});
        audio::reset();
    }
    static void startAudio(bool handheld) {
        audio::reset();
        audio::start(kRate, handheld);
    }
};

}  // namespace audiotest
