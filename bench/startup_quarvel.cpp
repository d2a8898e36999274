// Quarvel's own start-up, step for step as the program runs it, with the event loop stopped after the
// main window's first paint.

#include "StartupProbe.h"
#include "ui/Startup.h"

int main(int argc, char** argv) {
    StartupSteps steps;
    steps.runEventLoop = [] { startup_probe::RunToFirstPaint(); };
    return QuarvelMain(argc, argv, steps);
}
