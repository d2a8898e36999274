#include "framework/gui/Runtime.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/Application.h"
#include "framework/gui/ClassRegistry.h"
#include "framework/gui/Event.h"
#include "framework/gui/OpenWindows.h"
#include "framework/gui/RuntimeState.h"
#include "framework/gui/Services.h"
#include "framework/gui/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QSettings>

#include <cxxabi.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <typeinfo>

namespace fw {

namespace detail {

// Never destroyed: windows may still be closing while the process ends.
RuntimeState& State() {
    static auto* state = new RuntimeState;
    return *state;
}

} // namespace detail

namespace {

using detail::State;

std::string Demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : name;
    std::free(readable);
    return result;
}

struct Described {
    std::string className, message;
};

Described Describe(std::exception_ptr exception) {
    if (!exception)
        return {"none", ""};
    try {
        std::rethrow_exception(exception);
    } catch (const RuntimeException& e) {
        return {e.ClassName(), e.what()};
    } catch (const std::exception& e) {
        return {Demangled(typeid(e).name()), e.what()};
    } catch (...) {
        return {"unknown", "an exception that is not a std::exception"};
    }
}

void Report(std::exception_ptr exception) {
    const Described described = Describe(exception);
    std::cerr << "Unhandled " << described.className << ": " << described.message << std::endl;
    try {
        Services().ShowMessage("An exception of class " + described.className + " was not handled.\n\n" +
                               described.message);
    } catch (...) {
        // The report itself must never fail the program: standard error has it already.
        std::cerr << "The unhandled-exception report could not be shown." << std::endl;
    }
}

// Removes deleted-later windows and controls now, outside any of their events.
void FlushDeferredDeletes() {
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CloseOpenWindows() {
    const auto windows = detail::OpenWindowList();
    for (const auto& window : windows)
        if (window)
            window->Close();
    detail::OpenWindowList().clear();
}

} // namespace

void RunHandler(const std::function<void()>& handler) {
    std::exception_ptr raised;
    const ExceptionHelper helper = State().helper;
    if (helper) {
        try {
            raised = helper(handler);
        } catch (...) {
            raised = std::current_exception();
        }
    } else {
        raised = CallFunctionWithExceptionHandling(handler);
    }
    if (raised)
        ReportException(raised);
}

void RuntimeInit(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) would end the program by SIGXFSZ, taking the
    // session's unsaved notes with it; ignored, the write fails with EFBIG and the save says so.
    std::signal(SIGXFSZ, SIG_IGN);
    // Quarvel stores nothing between runs. Qt's widgets keep their state in the user's settings (the
    // file dialog its folder history, last folder and view): every settings file is put in a folder
    // of Qt's resources that holds none, read-only and in memory, so none is read or written.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QStringLiteral(":/quarvel/no-settings"));
    if (QCoreApplication::instance())
        return;
    // QApplication keeps a reference to the count; the application lives as long as the process.
    static int count = argc;
    static QApplication* application = new QApplication(count, argv);
    (void)application;
}

void RuntimePerformInitializers(const std::vector<std::function<void()>>& initializers) {
    for (const auto& initializer : initializers) {
        if (std::exception_ptr raised = CallFunctionWithExceptionHandling(initializer)) {
            State().pending = raised;
            return;
        }
    }
}

std::exception_ptr RuntimeTakePendingException() {
    return std::exchange(State().pending, nullptr);
}

std::exception_ptr CallFunctionWithExceptionHandling(const std::function<void()>& callback) {
    try {
        if (callback)
            callback();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

void RuntimeSetExceptionHelper(ExceptionHelper helper) {
    State().helper = std::move(helper);
}

void RuntimeSetRBVersion(double version) {
    State().rbVersion = version;
}

double RuntimeRBVersion() {
    return State().rbVersion;
}

void RuntimeInitExternalClasses() {
    // The framework's classes register on first use of the class table; this makes sure they are.
    NotNil(RuntimeFindClass("Window"), "class Window");
}

void InitPluginEntrypoints() {
    // The separator control is the one plugin class.
    NotNil(RuntimeFindClass("Separator"), "class Separator");
}

void RunFrameworkInitialization(const std::function<void()>& lateStartup) {
    if (State().lateStartupRan)
        return;
    State().lateStartupRan = true;
    // Synchronously, before the event loop: what it raises goes to the start-up driver.
    if (lateStartup)
        lateStartup();
}

void RuntimeRun() {
    if (QCoreApplication::instance())
        QApplication::exec();
}

void RuntimeQuit() {
    if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}

void UnhandledException(std::exception_ptr exception) {
    if (!exception)
        return;
    Report(exception);
    State().exitStatus = 1;
}

void ReportException(std::exception_ptr exception) {
    if (exception)
        Report(exception);
}

std::string DescribeException(std::exception_ptr exception) {
    const Described described = Describe(exception);
    return described.message.empty() ? described.className : described.className + ": " + described.message;
}

void RuntimePerformFinalizers() {
    CloseOpenWindows();
    FlushDeferredDeletes();
}

int RuntimeExit() {
    std::cout.flush();
    std::cerr.flush();
    return State().exitStatus;
}

std::shared_ptr<Window> GetImplicitWindow(std::string_view className) {
    for (const auto& window : detail::OpenWindowList()) {
        if (!window || !window->IsOpen())
            continue;
        const ClassInfo* cls = window->Class();
        if (cls ? RuntimeIsSubclass(*cls, className) : window->ClassName() == className)
            return window;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Window>> OpenWindows() {
    return detail::OpenWindowList();
}

} // namespace fw
