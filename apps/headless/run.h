// The set-up every headless program shares (quirp-headless, the playbot, the ARM benchmark):
// the script, the program folder, the run's settings and the game's command line.
#pragma once

#include <string>
#include <vector>

#include "apps/headless/options.h"
#include "runtime/backends/headless/headless.h"

// Reads and parses a script file; false with a message in error.
bool loadScript(const std::string& file, std::vector<headless::InputEvent>& events, std::string& error);

// The folder of the program that argv0 names, "." when it names none.
std::string executableFolder(const std::string& argv0);

// Resets the headless back end and applies the options: the program folder (--dir, else the
// program's own), the seed and the frame limit.
void prepareRun(const Options& options, const char* argv0);

// Runs the game with the whole command line until it ends; the status as headless::run gives it.
int runGame(int argc, char** argv);
