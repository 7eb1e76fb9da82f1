// The desktop program's entry: hands the whole command line to the game.
#include "platform/platform.h"
#include "runtime/core/core.h"

int main(int argc, char** argv) {
    programEntry(0, 0, core::joinedCommandLine(argc, argv), 0);
    return 0;
}
