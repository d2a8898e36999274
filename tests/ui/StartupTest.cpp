// Start-up: the order of its effects, the About binding, a failure at any step reported with the
// rest skipped, and the process's own settings.

#include "ShellFixture.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Application.h"
#include "framework/gui/FileType.h"
#include "ui/Aboutwindow.h"
#include "ui/App.h"
#include "ui/FileTypes1.h"
#include "ui/MainMenuBar.h"
#include "ui/Window1.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What start-up has done so far, as a user of the framework could see it.
struct Progress {
    // Each flag is read from state the framework exposes: a registered file type, an application
    // object, the shared bar's pointer, an About handler that answers, and the main window found
    // by its implicit name.
    bool fileTypeRegistered, appRegistered, menuBarBuilt, aboutBound, mainWindowOpen;
    // The defaulted equality compares all five flags in order, and EXPECT_EQ on vectors of (label,
    // Progress) pairs needs it.
    friend bool operator==(const Progress&, const Progress&) = default;
};

// Lets a failing comparison print each flag by name, shown as 1 or 0, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "{fileType " << p.fileTypeRegistered << ", app " << p.appRegistered << ", menuBar "
               << p.menuBarBuilt << ", about " << p.aboutBound << ", mainWindow " << p.mainWindowOpen << "}";
}

// Now() has side effects: once an application exists, it runs the About handler and closes any
// About window that opens. A later check therefore does not find an About window left over from an
// earlier check.
Progress Now() {
    const auto app = fw::GetAppObject();
    // Whether About is bound shows only by running it; the About window it opens is closed again.
    bool aboutBound = false;
    if (app) {
        // HandleMenu's result is the handled flag. Before the application object exists app is
        // null, so aboutBound stays false without calling anything.
        aboutBound = app->HandleMenu("WindowAboutQuarvel");
        if (auto about = fw::GetImplicitWindow("Aboutwindow.Aboutwindow"))
            about->Close();
    }
    return {!fw::RegisteredFileTypes().empty(), app != nullptr, MainMenuBar::_implicitInstance != nullptr,
            aboutBound, fw::GetImplicitWindow("Window1.Window1") != nullptr};
}

// Walks the native Qt menu bar two levels deep, top menus and then their items, matching both
// texts exactly, including any "&". It returns null when nothing matches, which each caller checks
// before triggering.
QAction* MenuAction(QMainWindow& window, const QString& menuTitle, const QString& itemText) {
    for (QAction* top : window.menuBar()->actions())
        if (top->text() == menuTitle && top->menu())
            for (QAction* item : top->menu()->actions())
                if (item->text() == itemText)
                    return item;
    return nullptr;
}

using StartupTest = ShellFixture;

// Only the file-type step is wrapped, so Now() samples progress on both sides of the real
// InitFileTypes. The loop step only records progress, so Main returns with everything set up and
// nothing running.
TEST_F(StartupTest, RegistersTheFileTypeThenMakesTheAppThenOpensTheMainWindowThenRunsTheLoop) {
    std::vector<std::pair<std::string, Progress>> seen;
    StartupSteps steps;
    steps.initFileTypes = [&] {
        seen.emplace_back("before the file type", Now());
        InitFileTypes();
        seen.emplace_back("after the file type", Now());
    };
    steps.runEventLoop = [&] { seen.emplace_back("event loop", Now()); };

    Main(steps);

    // Application, bar, About binding and main window all appear between the file type and the
    // loop. Their order among themselves is not observed here.
    const std::vector<std::pair<std::string, Progress>> expected = {
        {"before the file type", {false, false, false, false, false}},
        {"after the file type", {true, false, false, false, false}},
        {"event loop", {true, true, true, true, true}},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(services->messages.empty());
    EXPECT_EQ(fw::RuntimeExit(), 0);
    EXPECT_TRUE(fw::Application::SupportsHiDPI());
    EXPECT_DOUBLE_EQ(fw::RuntimeRBVersion(), 2019.011);

    const auto app = App::Instance();
    ASSERT_NE(app, nullptr);
    const fw::VersionData& version = app->Version();
    EXPECT_EQ(version.major, 1);
    EXPECT_EQ(version.minor, 1);
    EXPECT_EQ(version.bug, 0);
    EXPECT_EQ(version.nonRelease, 0);
    EXPECT_EQ(version.stageCode, 3);
    // Joins the About window's Label2 and Label3 texts with one space.
    EXPECT_EQ(version.longVersion, "v. 1.1.0 Written by the Quarvel developers");
    EXPECT_EQ(version.shortVersion, "v. 1.1.0");
    EXPECT_EQ(version.packageInfo, "");

    // One shared bar: the application's and the main window's.
    const auto bar = MainMenuBar::_implicitInstance;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(app->MenuBar(), bar);
    const auto window = fw::GetImplicitWindow("Window1.Window1");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->MenuBar(), bar);
    EXPECT_EQ(MainMenuBar::Instance(), bar);
    // Three matches the number of menus in golden::kMenuBar.
    EXPECT_EQ(bar->Count(), 3);
}

// The About item of the main window's menu reaches the application's handler.
TEST_F(StartupTest, AboutFromTheMainWindowsMenuOpensTheAboutWindowOnce) {
    StartupSteps steps;
    steps.runEventLoop = [] {};
    Main(steps);
    const auto window = fw::GetImplicitWindow("Window1.Window1");
    ASSERT_NE(window, nullptr);
    testing_support::ShowAndActivate(*window);

    // The Window menu's title has no ampersand, whereas the File menu's has one.
    QAction* about = MenuAction(*window->NativeWindow(), "Window", "About Quarvel");
    ASSERT_NE(about, nullptr);
    about->trigger();
    const auto aboutWindow = fw::GetImplicitWindow("Aboutwindow.Aboutwindow");
    ASSERT_NE(aboutWindow, nullptr);
    EXPECT_TRUE(aboutWindow->NativeWindow()->isVisible());

    // A second trigger reuses the open About window, so the same pointer comes back and exactly
    // two windows are open: the main window and About.
    about->trigger();
    EXPECT_EQ(fw::GetImplicitWindow("Aboutwindow.Aboutwindow"), aboutWindow);
    EXPECT_EQ(fw::OpenWindows().size(), 2u);
    EXPECT_TRUE(services->messages.empty());
}

// Reported, and nothing after the failing step runs.
void ExpectStoppedAfterTheFileTypeStep(const testing_support::FakeServices& services, bool eventLoopRan,
                                       const std::string& reported) {
    EXPECT_EQ(fw::GetAppObject(), nullptr);
    EXPECT_EQ(MainMenuBar::_implicitInstance, nullptr);
    EXPECT_TRUE(fw::OpenWindows().empty());
    EXPECT_FALSE(eventLoopRan);
    ASSERT_EQ(services.messages.size(), 1u);
    // The message is only searched for the reason, because the report wraps it in more text, as
    // the expected output at the end of this file shows.
    EXPECT_NE(services.messages[0].find(reported), std::string::npos) << services.messages[0];
}

TEST_F(StartupTest, AFailingFileTypeStepSkipsEverythingAfterItAndEndsWithAFailureStatus) {
    bool eventLoopRan = false;
    StartupSteps steps;
    steps.initFileTypes = [] { throw fw::IOException("the type registry is unavailable"); };
    steps.runEventLoop = [&] { eventLoopRan = true; };

    Main(steps);

    ExpectStoppedAfterTheFileTypeStep(*services, eventLoopRan, "the type registry is unavailable");
    EXPECT_NE(services->messages[0].find("IOException"), std::string::npos) << services->messages[0];
    EXPECT_NE(fw::RuntimeExit(), 0);
}

// An exception the initialiser pass left pending: no start-up step runs at all.
TEST_F(StartupTest, AnExceptionPendingFromTheInitialisersStopsStartUpBeforeItsFirstStep) {
    // The throwing initialiser leaves an exception pending, and Main stops before its first step.
    // SupportsHiDPI therefore stays false here, while a normal start sets it to true.
    fw::RuntimePerformInitializers({[] { throw fw::RuntimeException("initialiser failed"); }});
    bool fileTypeStepRan = false, eventLoopRan = false;
    StartupSteps steps;
    steps.initFileTypes = [&] { fileTypeStepRan = true; };
    steps.runEventLoop = [&] { eventLoopRan = true; };

    Main(steps);

    EXPECT_FALSE(fileTypeStepRan);
    EXPECT_FALSE(fw::Application::SupportsHiDPI());
    ExpectStoppedAfterTheFileTypeStep(*services, eventLoopRan, "initialiser failed");
    EXPECT_NE(fw::RuntimeExit(), 0);
}

// The whole process, initialisers to exit status.
TEST_F(StartupTest, TheProcessExitsWithZeroAfterANormalRunAndNonZeroAfterAFailedStart) {
    char program[] = "quarvel";
    char* argv[] = {program, nullptr};

    bool mainWindowOpenInLoop = false;
    StartupSteps normal;
    normal.runEventLoop = [&] { mainWindowOpenInLoop = fw::GetImplicitWindow("Window1.Window1") != nullptr; };
    EXPECT_EQ(QuarvelMain(1, argv, normal), 0);
    EXPECT_TRUE(mainWindowOpenInLoop);
    EXPECT_TRUE(services->messages.empty());
    // The finalisers close what is open.
    EXPECT_TRUE(fw::OpenWindows().empty());

    // The first run leaves process-wide state behind. Resetting it as a fresh process would have
    // it lets the failing run start from nothing, so the checks after it see only that run's
    // effects.
    testing_support::ResetAsInAFreshProcess(Initializers());
    bool eventLoopRan = false;
    StartupSteps failing;
    failing.initFileTypes = [] { throw fw::IOException("the type registry is unavailable"); };
    failing.runEventLoop = [&] { eventLoopRan = true; };
    EXPECT_NE(QuarvelMain(1, argv, failing), 0);
    ExpectStoppedAfterTheFileTypeStep(*services, eventLoopRan, "the type registry is unavailable");
}

// Under a file-size limit (ulimit -f) a long session's Save Text fails with the reason, and the
// program goes on: it ignores SIGXFSZ from start-up on. Run in a child process that sets the limit
// and leaves the signal as any process starts with it; the child tells what it showed.
TEST_F(StartupTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("notes.txt").toStdString();
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // The child runs start-up under the limit and reports through the pipe. It leaves with _exit,
    // so gtest's teardown and static destructors never run in the child.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::signal(SIGXFSZ, SIG_DFL); // as a process starts, whatever this test process did
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        StartupSteps steps;
        steps.runEventLoop = [&] {
            const auto window = fw::GetImplicitWindow("Window1.Window1");
            std::string notes;
            // Each line is 22 bytes, so the loop stops at 9310 lines, 204820 bytes, more than
            // three times the 65536-byte limit.
            while (notes.size() < 200 * 1024)
                notes += "a line of field notes\n";
            Window1::Instance()->TextArea1()->Text(notes);
            services->saveAnswers.push_back(path);
            testing_support::ShowAndActivate(*window);
            if (QAction* save = MenuAction(*window->NativeWindow(), "&File", "Save Text"))
                save->trigger();
            else
                services->messages.push_back("(no Save Text item)");
        };
        char program[] = "quarvel";
        char* argv[] = {program, nullptr};
        const int status = QuarvelMain(1, argv, steps);
        std::string shown;
        for (const std::string& message : services->messages)
            shown += message + "\n";
        shown += "exit status " + std::to_string(status);
        ::_exit(::write(pipe[1], shown.data(), shown.size()) == static_cast<ssize_t>(shown.size()) ? 0 : 4);
    }
    ::close(pipe[1]);
    std::string shown;
    char buffer[4096];
    // The read ends at end-of-file only because the parent has already closed its own write end.
    // Without that close, the loop would block after the child exits.
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal, such as SIGXFSZ under its default action, is reported by the
    // signal's name rather than as a bare status.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? std::string("ended by ") + ::strsignal(WTERMSIG(status))
                                : "status " + std::to_string(status));
    // The failure appears as one reported IOException carrying the system's reason, and the
    // process still exits with status 0.
    EXPECT_EQ(shown, "An exception of class IOException was not handled.\n\ncannot save \"" + path +
                         "\": File too large\nexit status 0");
    // Hidden and system entries are listed too, so a leftover temporary file with a dot name would
    // also be caught.
    const QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(left.join(" ").toStdString(), "") << "no temporary file is left";
}

} // namespace
