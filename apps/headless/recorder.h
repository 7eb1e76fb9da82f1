// What quirp-headless writes while the game runs: shots, hashes, the trace and the sound calls.
#pragma once

#include <cstdio>

#include "apps/headless/options.h"
#include "runtime/backends/headless/headless.h"

class Recorder {
public:
    explicit Recorder(const Options& options) : options_(options) {}
    ~Recorder();
    // Opens the output files; false (with a message on stderr) when one cannot be created.
    bool open();
    // Called once a frame has been presented.
    void frame(long number);
    // Called for every sound call as it is made; written at once, so none is kept.
    void sound(const headless::SoundCall& call);
    // Closes the sound log; false when it could not be written whole.
    bool closeSounds();

private:
    const Options& options_;
    std::FILE* hashes_ = nullptr;
    std::FILE* trace_ = nullptr;
    std::FILE* sounds_ = nullptr;
};
