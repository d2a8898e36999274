// Quarvel stores nothing between runs: run as a user runs it, in a home of its own, a save through the
// real save dialog, a cancelled one and Quit leave that home as they found it, and a dialog state that
// Qt's settings hold there is not taken.

#include "FileContents.h"
#include "ModalAnswer.h"
#include "framework/gui/Runtime.h"
#include "framework/gui/Window.h"
#include "ui/Startup.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Set in the child process: the folder, outside the home, for the saved file and the child's account.
constexpr const char* kSessionFolder = "QUARVEL_TEST_SESSION_FOLDER";

// What a save dialog shows that Qt's settings could have given it.
std::string Describe(const QFileDialog& dialog) {
    return "view " + std::string(dialog.viewMode() == QFileDialog::List ? "List" : "Detail") + "; sidebar " +
           QUrl::toStringList(dialog.sidebarUrls()).join(u' ').toStdString() + "; history " +
           dialog.history().join(u' ').toStdString() + "; folder " + dialog.directory().path().toStdString() +
           "; name " + dialog.selectedFiles().value(0).section(u'/', -1).toStdString();
}

// The child: Quarvel's own start-up and event loop, the user's part played by key presses and a click
// in the real dialogs. The first save is made in the list view into the session folder, the second
// cancelled, then Ctrl+Q quits. Each dialog's look goes into the folder's dialogs.txt.
void RunSession(const QString& folder) {
    std::vector<std::string> seen;
    StartupSteps steps;
    steps.runEventLoop = [&] {
        QTimer::singleShot(0, [&] {
            const auto main = fw::GetImplicitWindow("Window1.Window1");
            ASSERT_NE(main, nullptr);
            QMainWindow* native = main->NativeWindow();
            // The keys reach the main window's shortcuts while it is active, also after a dialog.
            const auto press = [native](Qt::Key key) {
                native->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(native));
                QTest::keyClick(native, key, Qt::ControlModifier);
            };
            // Ctrl+S, answered in the save dialog that it opens.
            const auto saveText = [&](const std::function<void(QFileDialog&)>& answer) {
                testing_support::ModalAnswer<QFileDialog> dialog([&](QFileDialog& shown) {
                    seen.push_back(Describe(shown));
                    answer(shown);
                });
                press(Qt::Key_S);
                EXPECT_TRUE(dialog.shown) << "no save dialog";
            };
            saveText([&](QFileDialog& dialog) {
                QTest::mouseClick(dialog.findChild<QToolButton*>("listModeButton"), Qt::LeftButton);
                dialog.selectFile(folder + "/saved.txt");
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            });
            saveText([](QFileDialog& dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); });
            press(Qt::Key_Q);
        });
        // A session that would wait for good fails instead.
        QTimer::singleShot(30000, [] {
            ADD_FAILURE() << "the session did not end";
            QApplication::exit();
        });
        fw::RuntimeRun();
    };
    char name[] = "quarvel";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(QuarvelMain(1, argv, steps), 0);
    std::ofstream account((folder + "/dialogs.txt").toStdString());
    for (const std::string& line : seen)
        account << line << '\n';
}

// Every file and folder under root, by its path below root.
std::vector<std::string> Listing(const QString& root) {
    std::vector<std::string> paths;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.push_back(QDir(root).relativeFilePath(it.next()).toStdString());
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(PrivateHomeTest, SaveCancelAndQuitLeaveTheHomeAsTheyFoundIt) {
    if (qEnvironmentVariableIsSet(kSessionFolder)) {
        RunSession(qEnvironmentVariable(kSessionFolder));
        return;
    }
    // What Qt 6's file dialog keeps in the user's settings, pointing at other folders and views.
    const std::string planted = "[FileDialog]\n"
                                "history=file:///usr, file:///var\n"
                                "lastVisited=file:///usr\n"
                                "shortcuts=file:///usr, file:///var\n"
                                "sidebarWidth=222\n"
                                "viewMode=List\n";
    for (const bool plant : {false, true}) {
        SCOPED_TRACE(plant ? "with Qt's settings planted in the home" : "in an empty home");
        QTemporaryDir home, session;
        ASSERT_TRUE(home.isValid() && session.isValid());
        if (plant) {
            ASSERT_TRUE(QDir(home.path()).mkpath("config"));
            std::ofstream(home.filePath("config/QtProject.conf").toStdString()) << planted;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        for (const auto& [variable, folder] : {std::pair{"XDG_CONFIG_HOME", "config"},
                                               {"XDG_DATA_HOME", "data"},
                                               {"XDG_CACHE_HOME", "cache"},
                                               {"XDG_STATE_HOME", "state"}})
            environment.insert(variable, home.filePath(folder));
        environment.insert(kSessionFolder, session.path());
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The home has no Documents folder: the dialog opens on the working folder instead.
        child.setWorkingDirectory(session.path());
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=PrivateHomeTest.SaveCancelAndQuitLeaveTheHomeAsTheyFoundIt"});
        ASSERT_TRUE(child.waitForFinished(60000)) << "the session did not end";
        ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();

        // Qt's defaults, the second time in the view that the user chose the first time.
        const auto shown = [&](const std::string& view) {
            const std::string folder = session.path().toStdString();
            return "view " + view + "; sidebar file: file://" + home.path().toStdString() + "; history " +
                   folder + "; folder " + folder + "; name Quarvel output.txt\n";
        };
        EXPECT_EQ(testing_support::FileContents(session.filePath("dialogs.txt").toStdString()),
                  shown("Detail") + shown("List"));
        // The one file the user saved, beside the child's account; what Save Text writes is tested
        // elsewhere.
        EXPECT_EQ(Listing(session.path()), (std::vector<std::string>{"dialogs.txt", "saved.txt"}));
        EXPECT_GT(QFileInfo(session.filePath("saved.txt")).size(), 0);
        if (plant) {
            EXPECT_EQ(Listing(home.path()), (std::vector<std::string>{"config", "config/QtProject.conf"}));
            EXPECT_EQ(testing_support::FileContents(home.filePath("config/QtProject.conf").toStdString()),
                      planted);
        } else {
            EXPECT_EQ(Listing(home.path()), std::vector<std::string>{});
        }
    }
}

} // namespace
