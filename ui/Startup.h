#pragma once

#include <functional>
#include <vector>

// Quarvel's start-up: the process entry and the driver that takes the program from the initialiser
// pass to the event loop. The steps run in the order of the functions below; the first exception
// is reported and skips every step after it, the event loop included.

// Steps that tests put in place of the real ones: the event loop, which would block, and the
// file-type step, to make start-up fail there. Empty means the real step.
struct StartupSteps {
    std::function<void()> initFileTypes;
    std::function<void()> runEventLoop;
};

// The whole process: initialisers, start-up, event loop, finalisers; gives the exit status.
int QuarvelMain(int argc, char** argv, const StartupSteps& steps = {});

// Quarvel's initialisers, in the order the initialiser pass runs them: the class tables, with the
// shared menu bar's reset between them, then the file-type module back to its empty start.
std::vector<std::function<void()>> Initializers();

// The start-up driver.
void Main(const StartupSteps& steps = {});
// High-resolution support, the framework's classes and plugins, the file type, the application
// object and its About binding.
void EarlyStartup(const StartupSteps& steps = {});
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
// Run by the framework once its own initialisation is done: opens the main window.
void LateStartup();
void MakeDefaultView();
