// Cost of one busy frame drawn by the runtime core versus SDL2's software blitter, printed
// side by side with their ratio after the usual benchmark table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "renderers.h"
#include "scene.h"

namespace {

// Set by main before any benchmark runs; both scenes load their pictures from this folder.
std::string gFolder;

void BM_CoreFrame(benchmark::State& state) {
    // Built outside the loop, so loading pictures and starting the runtime stay out of the timed
    // frames.
    bench::CoreScene scene(gFolder);
    for (auto _ : state) {
        scene.draw();
        // Reading one pixel keeps the frame's drawing from being optimised away as unused.
        benchmark::DoNotOptimize(scene.pixels()[0]);
    }
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

void BM_Sdl2Frame(benchmark::State& state) {
    bench::SdlScene scene(gFolder);
    for (auto _ : state) {
        scene.draw();
        benchmark::DoNotOptimize(scene.pixels()[0]);
    }
}
BENCHMARK(BM_Sdl2Frame)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per frame for the comparison line.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    // Prints the usual table, then stores each run's time under its function name. A mean
    // aggregate is reported after the repetitions it sums up, so with repetitions the mean is the
    // value that stays.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                usPerFrame[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    // Time per frame in microseconds, the unit both benchmarks set, keyed "BM_CoreFrame" and
    // "BM_Sdl2Frame".
    std::map<std::string, double> usPerFrame;
};

// Both renderers draw the same scene; a large difference means the comparison is unfair.
int differingPixels() {
    // Fresh scenes drawing one frame each, outside any timing.
    bench::CoreScene core(gFolder);
    bench::SdlScene sdl(gFolder);
    core.draw();
    sdl.draw();
    int differing = 0;
    for (int i = 0; i < scene::kWidth * scene::kHeight; ++i) {
        const uint32_t a = core.pixels()[i], b = sdl.pixels()[i];
        for (int shift = 0; shift < 24; shift += 8) {
            // A pixel counts once if its blue, green or red byte differs by more than 2. For
            // example, 0x102030 against 0x102033 counts, but against 0x102032 it does not.
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 2) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

}  // namespace

int main(int argc, char** argv) {
    const auto folder = std::filesystem::temp_directory_path() / ("quirp-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    gFolder = folder.string();
    scene::writePictures(gFolder);

    benchmark::Initialize(&argc, argv);
    // Flags left unrecognised after Initialize end the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A name is missing when a filter skipped that benchmark, and then no comparison is printed.
    const auto core = reporter.usPerFrame.find("BM_CoreFrame"), sdl = reporter.usPerFrame.find("BM_Sdl2Frame");
    if (core != reporter.usPerFrame.end() && sdl != reporter.usPerFrame.end()) {
        std::printf("\none busy frame: core %.1f us, SDL2 blitter %.1f us, core/SDL2 = %.2f\n", core->second,
                    sdl->second, core->second / sdl->second);
        std::printf("same picture: %d of %d pixels differ by more than 2 levels\n", differingPixels(),
                    scene::kWidth * scene::kHeight);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
