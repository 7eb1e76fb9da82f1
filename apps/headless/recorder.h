// What quirp-headless writes while the game runs: shots, hashes, the trace and the sound calls.
#pragma once

#include <cstdio>

#include "apps/headless/options.h"

class Recorder {
public:
    explicit Recorder(const Options& options) : options_(options) {}
    ~Recorder();
    // Opens the output files; false (with a message on stderr) when one cannot be created.
    bool open();
    // Called once a frame has been presented.
    void frame(long number);
    // Writes the sound calls of the whole run.
    bool writeSounds();

private:
    const Options& options_;
    std::FILE* hashes_ = nullptr;
    std::FILE* trace_ = nullptr;
};
