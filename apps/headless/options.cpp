// The command line of quirp-headless.
#include "apps/headless/options.h"

#include <cstdlib>

const char* const kUsage =
    "usage: quirp-headless [--dir DIR] [--seed N] [--script FILE] [--frames N] [--shot N:FILE]...\n"
    "                      [--hashes FILE] [--trace FILE] [--sounds FILE]\n";

namespace {

// Accepts a decimal number in [0, 2^40) that runs to the end of the text: "12" gives 12, while "",
// "12x" and "-3" are refused. An overflowing number is clamped by strtoll and then fails the range
// check.
bool parseWhole(const std::string& text, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0' && value >= 0 && value < (1LL << 40);
}

// "120:a.png" gives frame 120 and file "a.png". The split is at the first colon, so the file name
// may hold colons. A missing colon, an empty file name or frame 0 is refused.
bool parseShot(const std::string& text, Shot& shot) {
    const size_t colon = text.find(':');
    long long frame = 0;
    if (colon == std::string::npos || colon + 1 >= text.size() || !parseWhole(text.substr(0, colon), frame) || frame <= 0)
        return false;
    shot.frame = long(frame);
    shot.file = text.substr(colon + 1);
    return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Every flag takes a value, so a last word with nothing after it fails: a word starting
        // with "--" is reported as a flag missing its value, anything else as unknown.
        if (i + 1 >= argc) {
            error = flag.rfind("--", 0) == 0 ? flag + " needs a value" : "unknown argument " + flag;
            return false;
        }
        // The value is consumed before the flag is checked, so an unknown flag is reported
        // together with the word after it.
        const std::string value = argv[++i];
        long long number = 0;
        Shot shot;
        if (flag == "--dir") options.dir = value;
        else if (flag == "--script") options.script = value;
        else if (flag == "--hashes") options.hashes = value;
        else if (flag == "--trace") options.trace = value;
        else if (flag == "--sounds") options.sounds = value;
        else if (flag == "--seed" && parseWhole(value, number) && number <= 0xFFFFFFFFLL) {
            // The seed must fit in 32 bits, and --frames in [0, 2^31); the checks keep the casts
            // that follow exact.
            options.hasSeed = true;
            options.seed = uint32_t(number);
        } else if (flag == "--frames" && parseWhole(value, number) && number <= 0x7FFFFFFF) options.frames = long(number);
        else if (flag == "--shot" && parseShot(value, shot)) options.shots.push_back(shot);
        else {
            // Reached for an unknown flag and for a known flag whose value does not parse, e.g.
            // "--frames -1" or "--shot 0:a.png".
            error = "cannot use " + flag + " " + value;
            return false;
        }
    }
    return true;
}
