// Hostile files built in memory, shared by the tests of every target.
#pragma once

#include <string>

namespace hostile {

// n MPEG-1 layer III frames of silence (128 kbit/s, 44.1 kHz, joint stereo, 417 bytes each),
// without a tag that counts them.
inline std::string silentMp3Frames(int n) {
    std::string frame(417, '\0');
    frame.replace(0, 4, "\xFF\xFB\x90\x64");
    std::string frames;
    for (int i = 0; i < n; ++i) frames += frame;
    return frames;
}

// A few frames, a megabyte of zeros, the same frames again.
inline std::string mp3WithAGapOfZeros() { return silentMp3Frames(3) + std::string(1 << 20, '\0') + silentMp3Frames(3); }

// 100,000 empty ID3v2 tags (1 MB) before a few frames.
inline std::string mp3BehindManyTags() {
    std::string tags;
    for (int i = 0; i < 100000; ++i) tags.append("ID3\x03\0\0\0\0\0\0", 10);
    return tags + silentMp3Frames(3);
}

}  // namespace hostile
