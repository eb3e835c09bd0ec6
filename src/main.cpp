#include "zephyrix_program.h"

int main(int argc, char* argv[])
{
    return runZephyrix(argc, argv);
}
