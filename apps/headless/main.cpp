// quirp-headless: runs the real game on the headless back end, driven by an input script, and
// writes what it showed and played.
#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/headless/options.h"
#include "apps/headless/recorder.h"
#include "platform/platform.h"
#include "runtime/backends/headless/headless.h"

namespace {

constexpr int kUsageStatus = 2;

std::string executableFolder(const std::string& argv0) {
    const size_t slash = argv0.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : argv0.substr(0, slash);
}

bool loadScript(const std::string& file, std::vector<headless::InputEvent>& events) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "quirp-headless: cannot read " << file << "\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!headless::parseScript(text.str(), events, error)) {
        std::cerr << "quirp-headless: " << file << ": " << error << "\n";
        return false;
    }
    return true;
}

// The command line as the handheld hands it over: every argument followed by one blank.
Text joinedCommandLine(int argc, char** argv) {
    Text line;
    for (int i = 0; i < argc; ++i) line += std::string(argv[i]) + " ";
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "quirp-headless: " << error << "\n" << kUsage;
        return kUsageStatus;
    }
    std::vector<headless::InputEvent> events;
    if (!options.script.empty() && !loadScript(options.script, events)) return kUsageStatus;
    Recorder recorder(options);
    if (!recorder.open()) return kUsageStatus;

    headless::reset();
    headless::setProgramFolder(options.dir.empty() ? executableFolder(argv[0]) : options.dir);
    if (options.hasSeed) headless::setSeed(options.seed);
    headless::setScript(std::move(events));
    headless::stopAfterFrames(options.frames);
    headless::setFrameHook([&recorder](long frame) { recorder.frame(frame); });
    headless::setSoundSink([&recorder](const headless::SoundCall& call) { recorder.sound(call); });
    const Text commandLine = joinedCommandLine(argc, argv);
    const int status = headless::run([&commandLine] { programEntry(0, 0, commandLine, 0); });
    if (!recorder.closeSounds()) std::cerr << "quirp-headless: cannot write " << options.sounds << "\n";
    return status;
}
