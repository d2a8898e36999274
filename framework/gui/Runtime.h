#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class Application;
class Window;

// The runtime's start-up and exit steps, in the order a program's main() calls them.

// Makes the application (QApplication) from the process's arguments. From here on the process
// ignores SIGXFSZ: a write past the file-size limit fails instead of ending the program.
void RuntimeInit(int argc, char** argv);

// The initialiser pass: runs the program's initialisers in order. The first one that raises stops
// the pass and leaves its exception pending for the start-up driver.
void RuntimePerformInitializers(const std::vector<std::function<void()>>& initializers);
// Takes the exception left pending by the initialiser pass, if any.
std::exception_ptr RuntimeTakePendingException();

// The exception helper: runs a callback and returns what it raised (nullptr when nothing).
using ExceptionHelper = std::function<std::exception_ptr(const std::function<void()>&)>;
std::exception_ptr CallFunctionWithExceptionHandling(const std::function<void()>& callback);
void RuntimeSetExceptionHelper(ExceptionHelper helper);

void RuntimeSetRBVersion(double version);
double RuntimeRBVersion();
void RuntimeInitExternalClasses();
void InitPluginEntrypoints();

// The framework's own initialisation; runs lateStartup once when it is done.
void RunFrameworkInitialization(const std::function<void()>& lateStartup);

// The event loop; returns when the application quits.
void RuntimeRun();
void RuntimeQuit();

// The unhandled-exception report of start-up: a message box naming the exception's class and
// message, also written to standard error; the process then exits with status 1.
void UnhandledException(std::exception_ptr exception);
// The same report for an exception that escaped a handler while the event loop runs; the program
// keeps running.
void ReportException(std::exception_ptr exception);
// "ClassName: message" for an exception, as the report shows it.
std::string DescribeException(std::exception_ptr exception);

void RuntimePerformFinalizers();
// The process exit status: 0, or 1 after a start-up failure was reported.
int RuntimeExit();

// The open window of a registered class, found by its class name; nil when none is open (a closed
// window is no longer found).
std::shared_ptr<Window> GetImplicitWindow(std::string_view className);
// The open windows, front first.
std::vector<std::shared_ptr<Window>> OpenWindows();

} // namespace fw
