/*
 * Passes the command-line arguments to QuarvelMain and returns its result as the exit status.
 */
#include "ui/Startup.h"

int main(int argc, char** argv) {
    return QuarvelMain(argc, argv);
}
