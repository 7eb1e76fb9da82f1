// quirp-playbot: plays the real game on the headless back end, choosing its input from the
// game's state frame by frame, and writes that input as a script for quirp-headless.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "apps/headless/options.h"
#include "apps/headless/recorder.h"
#include "apps/headless/run.h"
#include "runtime/backends/headless/headless.h"
#include "tests/playthrough/bot.h"

namespace {

// Parses a few flags, runs the real game on the headless back end, and writes out the input that
// was used as a replay script. The output file is written only after the game returns. Each frame,
// a hook passes the frame first to the Recorder and then to the PlayBot. The PlayBot acts through
// a ScriptedInput, which keeps the script text. Status 2 covers bad usage, a Recorder that cannot
// open and a script that cannot be written.
constexpr int kUsageStatus = 2;
const char* const kBotUsage =
    "usage: quirp-playbot --out FILE [--dir DIR] [--seed N] [--frames N] [--trace FILE] [--hashes FILE]\n";

// Only --out belongs to the bot. The other flags fill an Options for the Recorder and prepareRun.
struct BotOptions {
    std::string out;
    Options record;  // dir, seed, frames, trace and hashes as quirp-headless takes them
};

// Rejects an empty text, a leading '-' (strtoull would wrap it to a huge value), trailing
// characters and anything above limit. For example, "12x" stops at 'x', and with limit 0xFFFFFFFF
// "4294967296" is rejected.
bool parseWhole(const std::string& text, unsigned long long limit, unsigned long long& value) {
    char* end = nullptr;
    value = std::strtoull(text.c_str(), &end, 10);
    return !text.empty() && text[0] != '-' && *end == '\0' && value <= limit;
}

// Reads flags in pairs, so a flag whose value fails to parse, or an unknown flag, fails the whole
// parse.
bool parseBotOptions(int argc, char** argv, BotOptions& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        unsigned long long number = 0;
        if (flag == "--out") options.out = value;
        else if (flag == "--dir") options.record.dir = value;
        else if (flag == "--trace") options.record.trace = value;
        else if (flag == "--hashes") options.record.hashes = value;
        else if (flag == "--seed" && parseWhole(value, 0xFFFFFFFFull, number)) {
            options.record.hasSeed = true;
            options.record.seed = uint32_t(number);
        } else if (flag == "--frames" && parseWhole(value, 0x7FFFFFFFull, number)) options.record.frames = long(number);
        else return false;
    }
    // argc must be odd: the program name plus whole flag-value pairs. A lone trailing flag makes
    // argc even and is refused, and so is a run without --out.
    return argc % 2 == 1 && !options.out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    BotOptions options;
    // Set before parsing so that --frames can override it.
    options.record.frames = 9000;
    if (!parseBotOptions(argc, argv, options)) {
        std::cerr << kBotUsage;
        return kUsageStatus;
    }
    Recorder recorder(options.record);
    if (!recorder.open()) return kUsageStatus;

    ScriptedInput input;
    PlayBot bot(input);
    prepareRun(options.record, argv[0]);
    // The lambda captures recorder and bot by reference. Both outlive runGame, which is the only
    // place the hook fires.
    headless::setFrameHook([&](long frame) {
        recorder.frame(frame);
        bot.onFrame(frame);
    });
    // Gets the same arguments as the bot. Its status becomes the exit status unless writing the
    // script fails.
    const int status = runGame(argc, argv);

    // The header line starts with '#' and carries --seed only when one was given. --frames is
    // always written, and the script lines follow.
    std::ofstream out(options.out, std::ios::binary);
    out << "# quirp-playbot" << (options.record.hasSeed ? " --seed " + std::to_string(options.record.seed) : "")
        << " --frames " << options.record.frames << "\n"
        << input.script();
    // Flushing shows whether the open and every write succeeded, so a failed write is not mistaken
    // for success.
    if (!out.flush()) {
        std::cerr << "quirp-playbot: cannot write " << options.out << "\n";
        return kUsageStatus;
    }
    return status;
}
