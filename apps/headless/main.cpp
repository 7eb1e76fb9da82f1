// quirp-headless: runs the real game on the headless back end, driven by an input script, and
// writes what it showed and played.
#include <iostream>

#include "apps/headless/options.h"
#include "apps/headless/recorder.h"
#include "apps/headless/run.h"
#include "runtime/backends/headless/headless.h"

namespace {

// Exit status for bad arguments, an unreadable script or an output file that cannot be created;
// otherwise main returns the game's own status.
constexpr int kUsageStatus = 2;

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "quirp-headless: " << error << "\n" << kUsage;
        return kUsageStatus;
    }
    // Stays empty when no --script is given, and the run then gets no scripted input.
    std::vector<headless::InputEvent> events;
    if (!options.script.empty() && !loadScript(options.script, events, error)) {
        std::cerr << "quirp-headless: " << error << "\n";
        return kUsageStatus;
    }
    Recorder recorder(options);
    // open has already named the failing file on stderr.
    if (!recorder.open()) return kUsageStatus;

    // The back end is reset and configured first, then given its script and hooks, and only then
    // does runGame start the game.
    prepareRun(options, argv[0]);
    headless::setScript(std::move(events));
    // Both hooks capture recorder by reference; it lives in main, so it outlives runGame.
    headless::setFrameHook([&recorder](long frame) { recorder.frame(frame); });
    headless::setSoundSink([&recorder](const headless::SoundCall& call) { recorder.sound(call); });
    const int status = runGame(argc, argv);
    // Only the sound log is closed and checked here; the hash and trace files are closed by the
    // Recorder's destructor when main returns.
    if (!recorder.closeSounds()) std::cerr << "quirp-headless: cannot write " << options.sounds << "\n";
    return status;
}
