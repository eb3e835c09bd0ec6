/*
 * Lets the command line answer first; the game starts when no exit status comes back.
 */
#include "command_line.h"
#include "zephyrix_program.h"

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    return runZephyrix(argc, argv);
}
