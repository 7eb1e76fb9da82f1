// What quirp-headless writes while the game runs.
#include "apps/headless/recorder.h"

#include <cinttypes>
#include <string>

#include "game/game.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/core/core.h"

namespace {

// Pairs a trace column heading with the address of the game variable it reads, so each row shows
// the variable's value at that frame.
struct Column {
    const char* name;
    const double* value;
};

// The order here is the order of the header and of every row's values.
const Column kTraceColumns[] = {
    {"gameState", &gameState},
    {"menuScreen", &menuScreen},
    {"score", &score},
    {"energy", &energy},
    {"level", &level},
    {"countdown", &countdown},
    {"difficulty", &difficulty},
    {"soundOn", &soundOn},
    {"inputMode", &inputMode},
    {"modeTimeAttack", &modeTimeAttack},
    {"modeLostFound", &modeLostFound},
    {"modeLabyrinth", &modeLabyrinth},
    {"modeMasquerade", &modeMasquerade},
    {"timeAttackStarted", &timeAttackStarted},
    {"lostFoundStarted", &lostFoundStarted},
    {"labyrinthStarted", &labyrinthStarted},
    {"masqueradeStarted", &masqueradeStarted},
    {"lowestHighscore", &lowestHighscore},
};

// An empty name means the output was not asked for: null with no message. Only a failed fopen
// prints one.
std::FILE* create(const std::string& name) {
    if (name.empty()) return nullptr;
    std::FILE* file = std::fopen(name.c_str(), "w");
    if (!file) std::fprintf(stderr, "quirp-headless: cannot create %s\n", name.c_str());
    return file;
}

}  // namespace

// sounds_ may already be null here, after closeSounds.
Recorder::~Recorder() {
    if (hashes_) std::fclose(hashes_);
    if (trace_) std::fclose(trace_);
    if (sounds_) std::fclose(sounds_);
}

bool Recorder::open() {
    hashes_ = create(options_.hashes);
    trace_ = create(options_.trace);
    sounds_ = create(options_.sounds);
    // A null file counts as a failure only when its name was given.
    if ((!options_.hashes.empty() && !hashes_) || (!options_.trace.empty() && !trace_) ||
        (!options_.sounds.empty() && !sounds_))
        return false;
    // Header: "frame" and then each column name, tab-separated, matching the rows that frame
    // writes.
    if (trace_) {
        std::fputs("frame", trace_);
        for (const Column& column : kTraceColumns) std::fprintf(trace_, "\t%s", column.name);
        std::fputc('\n', trace_);
    }
    return true;
}

void Recorder::frame(long number) {
    if (hashes_)
        std::fprintf(hashes_, "%ld %016" PRIx64 "\n", number, headless::hashPixels(headless::lastFrame().data()));
    if (trace_) {
        std::fprintf(trace_, "%ld", number);
        for (const Column& column : kTraceColumns) std::fprintf(trace_, "\t%s", core::formatNumber(*column.value).c_str());
        std::fputc('\n', trace_);
    }
    // Every shot for this frame number is saved, so two shots of one frame write both files. A
    // failed write is reported and the run goes on.
    for (const Shot& shot : options_.shots)
        if (shot.frame == number && !headless::savePng(headless::lastFrame(), shot.file))
            std::fprintf(stderr, "quirp-headless: cannot write %s\n", shot.file.c_str());
}

void Recorder::sound(const headless::SoundCall& call) {
    if (sounds_) std::fprintf(sounds_, "%ld %s\n", call.frame, call.line.c_str());
}

bool Recorder::closeSounds() {
    if (!sounds_) return true;
    // ferror catches earlier failed writes, and fclose can still fail while flushing what is
    // buffered, so both must succeed.
    const bool ok = !std::ferror(sounds_);
    const bool closed = std::fclose(sounds_) == 0;
    // Nulled so the destructor does not close it a second time.
    sounds_ = nullptr;
    return ok && closed;
}
