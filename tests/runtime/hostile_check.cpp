// The cross-built runtime on hostile music and stale temporary files, run under qemu-arm or Wine in
// a folder that hostile_check.sh prepares (a link at hc.txt.tmp to "victim"): music that loses its
// frames ends there, music behind endless tags is refused, and saves neither follow nor remove
// what stands at an earlier temporary name. Prints each failed check; the exit status counts them.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/core/music_decoder.h"
#include "tests/runtime/hostile_inputs.h"

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAIL: %s\n", what);
    ++failures;
}

void writeFile(const std::string& name, const std::string& bytes) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file) std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (file) std::fclose(file);
}

std::string readFile(const std::string& name) {
    std::string bytes;
    std::FILE* file = std::fopen(name.c_str(), "rb");
    for (int c; file && (c = std::fgetc(file)) != EOF;) bytes.push_back(char(c));
    if (file) std::fclose(file);
    return bytes;
}

// Sample frames a pass of the file gives; -1 when it does not open.
long framesOf(const std::string& name) {
    std::unique_ptr<MusicDecoder> decoder = makeMusicDecoder();
    if (!decoder->open(name)) return -1;
    static int16_t out[2 * 1000];
    long frames = 0;
    for (int n; (n = decoder->read(out, 1000)) > 0;) frames += n;
    return frames;
}

}  // namespace

int main() {
    writeFile("gap.mp3", hostile::mp3WithAGapOfZeros());
    check(framesOf("gap.mp3") == 3 * 1152, "music with a megabyte of zeros ends at the zeros");
    writeFile("tags.mp3", hostile::mp3BehindManyTags());
    check(framesOf("tags.mp3") == -1, "music behind 100,000 tags is refused");
    writeFile("frames.mp3", hostile::silentMp3Frames(6));
    check(framesOf("frames.mp3") == 6 * 1152, "whole music plays whole");

    headless::setProgramFolder(".");
    const int status = headless::run([] {
        runtimeStartSettings() = StartSettings{320, 240, 60, 0, 0, 1, 0};
        Text commandLine;
        startRuntime(0, 0, reserveStringBuffer(commandLine, 256), 0, "quirp");
        for (const char* table : {"new", "newer"}) {
            openFileChannel(1, "hc.txt", 0);
            writeStringBytes(1, table);
            closeFileChannel(1);
        }
    });
    check(status == 0, "two saves beside a stale temporary link end well");
    check(readFile("hc.txt") == "newer", "the second save is the file");
    check(readFile("victim") == "keep", "the link's target is untouched");
    check(readFile("hc.txt.tmp") == "keep", "the link is still there");
    return failures;
}
