/*
 * Hands the command line over; RunOffscreenTests' result is the exit code.
 */
#include "support/OffscreenTests.h"

int main(int argc, char** argv)
{
    return RunOffscreenTests(argc, argv);
}
