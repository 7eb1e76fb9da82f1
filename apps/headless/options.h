// The command line of quirp-headless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Shot {
    long frame;
    std::string file;
};

struct Options {
    std::string dir;
    bool hasSeed = false;
    uint32_t seed = 0;
    std::string script;
    long frames = -1;
    std::vector<Shot> shots;
    std::string hashes, trace, sounds;
};

// Reads the flags; false with a message in error on anything it does not understand.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);
extern const char* const kUsage;
