// The desktop program's entry: hands the whole command line to the game.
#include <string>

#include "platform/platform.h"

int main(int argc, char** argv) {
    // As on the handheld: every argument, the program's name first, each followed by one blank.
    std::string line;
    for (int i = 0; i < argc; ++i) line.append(argv[i]).push_back(' ');
    programEntry(0, 0, line, 0);
    return 0;
}
