// quirp-armbench: the handheld's whole work per frame, for the ARM cost benchmark under qemu-arm.
// The game runs on the headless back end (scripted input, virtual clock) and, as the handheld
// does, every frame is converted to RGB565 and the sound is mixed at the device's rate.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <iostream>
#include <string>

#include "apps/headless/options.h"
#include "apps/headless/recorder.h"
#include "apps/headless/run.h"
#include "runtime/backends/gp2x/devices.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/core/audio.h"

// The counting plugin finds these by name; each stays a call of its own that does nothing.
extern "C" {
__attribute__((noinline)) void armbench_frame() { asm volatile(""); }
__attribute__((noinline)) void armbench_waited() { asm volatile(""); }
__attribute__((noinline)) void armbench_with_music() { asm volatile(""); }
__attribute__((noinline)) void armbench_mix_begin() { asm volatile(""); }
__attribute__((noinline)) void armbench_mix_end() { asm volatile(""); }
__attribute__((noinline)) void armbench_silent() { asm volatile(""); }
__attribute__((noinline)) void armbench_fed() { asm volatile(""); }
// The benchmark's own bookkeeping, between these two, is left out of every figure.
__attribute__((noinline)) void armbench_aside_begin() { asm volatile(""); }
__attribute__((noinline)) void armbench_aside_end() { asm volatile(""); }
}

namespace {

constexpr int kDeviceRate = 44100;  // what the handheld asks its sound device for, as the headless clock mixes
constexpr int kFragmentFrames = gp2x::kSoundFragmentBytes / 4;
constexpr double kFrameMs = 1000.0 / 60;

uint16_t screen[320 * 240];
int16_t mixed[2 * kFragmentFrames];
int pendingFrames = 0;
double lastFrameMs = 0;

// As the handheld's waiting points: whole fragments as the device frees them.
void feed(int frames) {
    pendingFrames += frames;
    while (pendingFrames >= kFragmentFrames) {
        if (audio::musicActive()) armbench_with_music();
        armbench_mix_begin();
        audio::mixWhileLocked(mixed, kFragmentFrames);
        armbench_mix_end();
        armbench_aside_begin();
        if (std::all_of(std::begin(mixed), std::end(mixed), [](int16_t v) { return v == 0; })) armbench_silent();
        armbench_aside_end();
        pendingFrames -= kFragmentFrames;
    }
    armbench_fed();
}

// A frame that holds a blocking wait of the game is not paced work: the plugin leaves it out.
// Frame 2 always does: it ends the wait for the device-choice key (which a script may hold at once).
void present(Recorder& recorder, long frame) {
    gp2x::toRgb565(headless::surfacePixels(), screen);
    armbench_aside_begin();
    recorder.frame(frame);
    const double now = headless::virtualNowMs();
    if (frame == 2 || now - lastFrameMs > 1.5 * kFrameMs) armbench_waited();
    lastFrameMs = now;
    armbench_aside_end();
    armbench_frame();
}

}  // namespace

int main(int argc, char** argv) {
    // The plugin's sound arguments, from the handheld's own setup.
    if (argc == 2 && std::string(argv[1]) == "--sound-setup") {
        std::printf("rate=%d,fragments=%d,fragment_bytes=%d\n", kDeviceRate, gp2x::kSoundFragments,
                    gp2x::kSoundFragmentBytes);
        return 0;
    }
    Options options;
    std::string error;
    std::vector<headless::InputEvent> events;
    if (!parseOptions(argc, argv, options, error) ||
        (!options.script.empty() && !loadScript(options.script, events, error))) {
        std::cerr << "quirp-armbench: " << error << "\n" << kUsage;
        return 2;
    }
    Recorder recorder(options);
    if (!recorder.open()) return 2;

    prepareRun(options, argv[0]);
    headless::setScript(std::move(events));
    headless::setHandheldSoundRules(true);
    headless::setAudioSink(feed);
    headless::setFrameHook([&recorder](long frame) { present(recorder, frame); });
    headless::setSoundSink([&recorder](const headless::SoundCall& call) { recorder.sound(call); });
    const int status = runGame(argc, argv);
    if (!recorder.closeSounds()) std::cerr << "quirp-armbench: cannot write " << options.sounds << "\n";
    return status;
}
