#include "ui/Startup.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/ClassRegistry.h"
#include "framework/gui/Runtime.h"
#include "ui/Aboutwindow.h"
#include "ui/App.h"
#include "ui/FileTypes1.h"
#include "ui/MainMenuBar.h"
#include "ui/Window1.h"

#include <exception>
#include <string>

int QuarvelMain(int argc, char** argv, const StartupSteps& steps) {
    fw::RuntimeInit(argc, argv);
    fw::RuntimePerformInitializers(Initializers());
    // The finalisers and the exit step run whatever start-up did; only a failing report can
    // leave Main, and that must not end the process as a success.
    bool reportFailed = false;
    try {
        Main(steps);
    } catch (...) {
        reportFailed = true;
    }
    fw::RuntimePerformFinalizers();
    const int status = fw::RuntimeExit();
    return reportFailed && status == 0 ? 1 : status;
}

std::vector<std::function<void()>> Initializers() {
    // clang-format off
    return {
        App::ctblinit,
        Window1::ctblinit,
        MainMenuBar::_implicitInstance_Init,
        MainMenuBar::ctblinit,
        Aboutwindow::ctblinit,
        FileTypes1::pAllFileTypes_Init,
        FileTypes1::pText_Init,
    };
    // clang-format on
}

void Main(const StartupSteps& steps) {
    std::exception_ptr failure = fw::RuntimeTakePendingException();
    if (!failure) {
        try {
            fw::RuntimeSetExceptionHelper(fw::CallFunctionWithExceptionHandling);
            // The framework release Quarvel is written against, as year.release: 2019 release 1.1.
            // The runtime keeps it; nothing in Quarvel depends on it.
            fw::RuntimeSetRBVersion(2019.011);
            EarlyStartup(steps);
            fw::RunFrameworkInitialization(LateStartup);
            if (steps.runEventLoop)
                steps.runEventLoop();
            else
                fw::RuntimeRun();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure)
        fw::UnhandledException(failure);
}

void EarlyStartup(const StartupSteps& steps) {
    fw::Application::SetSupportsHiDPI(true);
    fw::RuntimeInitExternalClasses();
    fw::InitPluginEntrypoints();
    if (steps.initFileTypes)
        steps.initFileTypes();
    else
        InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
}

void InitFileTypes() {
    FileTypes1::Initialize();
}

void NewAppInstance() {
    std::shared_ptr<App> app = fw::RuntimeCheckCast<App>(fw::RuntimeNewObject(App::Lookup()));
    fw::NotNil(app, "application")->Constructor();
    // Version 1.1.0, no non-release build number, stage code 3: a final release (the framework counts
    // 0 development, 1 alpha, 2 beta, 3 final). Nothing reads the version data back.
    app->_x_SetVersionData(1, 1, 0, 0, 3, "v. 1.1.0 " + std::string(AboutwindowDesign::kCreditLine),
                           "v. 1.1.0", "");
    // The first use of the shared bar builds it; the main window takes the same one later.
    app->MenuBar(MainMenuBar::Instance());
    fw::RuntimeRegisterAppObject(app);
}

void ApplicationAddMenuHandlers() {
    std::shared_ptr<App> app = fw::NotNil(App::Instance(), "application");
    // The application keeps the handler: a strong reference back to it would never be freed.
    std::weak_ptr<App> target = App::Instance();
    app->AddMenuHandler("WindowAboutQuarvel", [target] {
        return fw::NotNil(target.lock(), "application")->WindowAboutQuarvel_Action();
    });
}

void LateStartup() {
    MakeDefaultView();
}

void MakeDefaultView() {
    // The open window stays open without a reference of ours.
    (void)Window1::Instance();
}
