// The set-up every headless program shares.
#include "apps/headless/run.h"

#include <fstream>
#include <sstream>

#include "platform/platform.h"
#include "runtime/core/core.h"

// The whole file is read in binary mode and parsed at once. A parse error gets the file name in
// front, as in "moves.txt: ...".
bool loadScript(const std::string& file, std::vector<headless::InputEvent>& events, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (headless::parseScript(text.str(), events, error)) return true;
    error = file + ": " + error;
    return false;
}

// "/games/quirp" gives "/games", "C:\q\quirp.exe" gives "C:\q", and a bare "quirp" gives ".".
std::string executableFolder(const std::string& argv0) {
    const size_t slash = argv0.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : argv0.substr(0, slash);
}

void prepareRun(const Options& options, const char* argv0) {
    // The reset comes first, so the settings below apply to a fresh back end.
    headless::reset();
    headless::setProgramFolder(options.dir.empty() ? executableFolder(argv0) : options.dir);
    if (options.hasSeed) headless::setSeed(options.seed);
    // Passed on as parsed; -1 when --frames was not given.
    headless::stopAfterFrames(options.frames);
}

int runGame(int argc, char** argv) {
    const Text commandLine = core::joinedCommandLine(argc, argv);
    // The lambda holds commandLine by reference; that is valid because headless::run returns
    // before commandLine goes out of scope.
    return headless::run([&commandLine] { programEntry(0, 0, commandLine, 0); });
}
