// Program entry of the handheld build: all arguments joined, the program's name first.
#include "platform/platform.h"
#include "runtime/core/core.h"

int main(int argc, char** argv) {
    programEntry(0, 0, core::joinedCommandLine(argc, argv), 0);
    return 0;
}
