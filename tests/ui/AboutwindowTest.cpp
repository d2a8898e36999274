// The About window: its six records, the window and labels they give, its implicit instance, and the
// menu's commands, message boxes and the save dialog while it is in front.

#include "ui/Aboutwindow.h"
#include "FileSizeLimit.h"
#include "GoldenDesigns.h"
#include "ModalAnswer.h"
#include "RecordNotation.h"
#include "ShellFixture.h"
#include "framework/core/Exceptions.h"
#include "ui/App.h"
#include "ui/Startup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string>

namespace {

using testing_support::ParseRecord;
using testing_support::RecordIs;

// Ctrl+Q pressed in the window ends the event loop with status 0; a shortcut that does nothing fails
// by the watchdog instead of blocking.
void ExpectCtrlQQuitsFrom(const fw::Window& window) {
    QTimer::singleShot(0, window.NativeWindow(),
                       [&] { QTest::keyClick(window.NativeWindow(), Qt::Key_Q, Qt::ControlModifier); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(7); });
    watchdog.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << "Ctrl+Q quits";
}

TEST(AboutwindowRecords, WindowRecordReadsToItsEndAsAFixedSmallWindow) {
    EXPECT_TRUE(RecordIs(AboutwindowDesign::WindowRecord(), ParseRecord(golden::kAboutwindow)));
}

TEST(AboutwindowRecords, LabelRecordsReadToTheirEndsWithTheirOwnValues) {
    for (const golden::ControlRecord& label : golden::kAboutwindowLabels)
        EXPECT_TRUE(RecordIs(AboutwindowDesign::LabelRecord(label.name), ParseRecord(label.record)))
            << label.name;
    const std::string description = std::get<std::string>(
        testing_support::ValueOf(ParseRecord(golden::kAboutwindowLabels.back().record), "Text"));
    EXPECT_EQ(description.size(), 268u);
    EXPECT_EQ(description.find_first_of("\r\n"), std::string::npos);
    EXPECT_THROW(AboutwindowDesign::LabelRecord("Label6"), fw::OutOfBoundsException);
}

using AboutwindowTest = ShellFixture;

// The About window's designed size; it can be neither smaller nor larger.
QSize DesignedSize() {
    const auto designed = ParseRecord(golden::kAboutwindow);
    return {int(std::get<std::int64_t>(testing_support::ValueOf(designed, "Width"))),
            int(std::get<std::int64_t>(testing_support::ValueOf(designed, "Height")))};
}

void ExpectBuiltFromItsRecords(const Aboutwindow& window) {
    for (const fw::RecordEntry& entry : ParseRecord(golden::kAboutwindow))
        EXPECT_EQ(window.PropertyValueOf(entry.name), entry.value) << entry.name;
    EXPECT_EQ(window.MenuBar(), nullptr);
    const QMainWindow* native = window.NativeWindow();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->minimumSize(), DesignedSize());
    EXPECT_EQ(native->maximumSize(), DesignedSize());

    ASSERT_EQ(window.Controls().size(), golden::kAboutwindowLabels.size());
    const std::shared_ptr<fw::Label> labels[] = {window.Label1(), window.Label2(), window.Label3(),
                                                 window.Label4(), window.Label5()};
    for (std::size_t i = 0; i < golden::kAboutwindowLabels.size(); ++i) {
        const golden::ControlRecord& design = golden::kAboutwindowLabels[i];
        SCOPED_TRACE(design.name);
        const auto& label = labels[i];
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label, window.Controls()[i]);
        EXPECT_EQ(label->ClassName(), design.className);
        for (const fw::RecordEntry& entry : ParseRecord(design.record))
            EXPECT_EQ(label->PropertyValueOf(entry.name), entry.value) << entry.name;
    }
}

TEST_F(AboutwindowTest, IsBuiltFromItsRecordsAndFoundAgainWhileOpen) {
    const auto window = Aboutwindow::Instance();
    ASSERT_NE(window, nullptr);
    ExpectBuiltFromItsRecords(*window);
    EXPECT_EQ(Aboutwindow::Instance(), window);
    EXPECT_EQ(window->Controls().size(), 5u);
}

// The About command as the menu item runs it: alone, through the application's handler, or as the
// user starts Quarvel, from the main window's menu, the main window where the platform puts a new
// window. The offscreen platform draws a frame 2 wide around each window.
class AboutCommandTest : public ShellFixture {
protected:
    void StartAlone() {
        NewAppInstance();
        ApplicationAddMenuHandlers();
        ASSERT_NE(App::Instance(), nullptr);
    }
    void StartWithTheMainWindow() {
        StartupSteps steps;
        steps.runEventLoop = [] {};
        Main(steps);
        main = fw::GetImplicitWindow("Window1.Window1");
        ASSERT_NE(main, nullptr);
        testing_support::ShowAndActivate(*main);
    }
    // The About window that the command shows, once it has the keyboard.
    std::shared_ptr<fw::Window> ChooseAbout() const {
        if (main) {
            for (QAction* menu : main->NativeWindow()->menuBar()->actions())
                if (menu->text() == "Window" && menu->menu())
                    for (QAction* item : menu->menu()->actions())
                        if (item->text() == "About Quarvel")
                            item->trigger();
        } else {
            bool result = false;
            EXPECT_TRUE(App::Instance()->HandleMenu("WindowAboutQuarvel", &result));
            EXPECT_TRUE(result);
        }
        const auto about = fw::GetImplicitWindow("Aboutwindow.Aboutwindow");
        EXPECT_NE(about, nullptr);
        // Not qWaitForWindowActive: a dialog counts as active while the window it is kept above is.
        if (about) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return QApplication::activeWindow() == about->NativeWindow(); }));
        }
        return about;
    }
    std::shared_ptr<fw::Window> main;
};

TEST_F(AboutCommandTest, AboutShowsOneWindowWhileItIsOpenAndANewOneAfterItIsClosed) {
    ASSERT_NO_FATAL_FAILURE(StartAlone());
    const auto first = ChooseAbout();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first->NativeWindow()));
    EXPECT_TRUE(first->NativeWindow()->isVisible());
    EXPECT_FALSE(first->NativeWindow()->isModal());

    EXPECT_EQ(ChooseAbout(), first);
    EXPECT_EQ(first->Controls().size(), 5u);
    EXPECT_EQ(fw::OpenWindows().size(), 1u);

    first->Close();
    EXPECT_EQ(fw::GetImplicitWindow("Aboutwindow.Aboutwindow"), nullptr);

    const auto second = ChooseAbout();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->NativeWindow()->isVisible());
    ExpectBuiltFromItsRecords(*fw::RuntimeCheckCast<Aboutwindow>(second));
    EXPECT_TRUE(services->messages.empty());
}

TEST_F(AboutCommandTest, AboutIsADialogAboveTheMainWindowCentredOnItAndPlacedAgainWhenRebuilt) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheMainWindow());
    QMainWindow* mainNative = main->NativeWindow();
    EXPECT_EQ(mainNative->windowType(), Qt::Window);
    EXPECT_EQ(mainNative->parentWidget(), nullptr);
    // 522 x 524 under a menu bar 19 high, at the top left.
    EXPECT_EQ(mainNative->geometry(), QRect(2, 2, 522, 543));

    const auto about = ChooseAbout();
    ASSERT_NE(about, nullptr);
    QMainWindow* dialog = about->NativeWindow();
    EXPECT_EQ(dialog->windowType(), Qt::Dialog);
    EXPECT_EQ(dialog->parentWidget(), mainNative);
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), mainNative->windowHandle());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog->minimumSize(), QSize(318, 318));
    EXPECT_EQ(dialog->maximumSize(), QSize(318, 318));
    // Its middle on the main window's, (262, 273), not over the menu bar at the top left.
    EXPECT_EQ(dialog->geometry(), QRect(104, 115, 318, 318));
    EXPECT_EQ(mainNative->geometry(), QRect(2, 2, 522, 543)) << "the main window stays where it is";

    // Closed, and the main window moved: the new About window is centred on it where it is now.
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_FALSE(about->IsOpen());
    mainNative->move(150, 120);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainNative->geometry().topLeft() == QPoint(152, 122); }));
    const auto again = ChooseAbout();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, about);
    EXPECT_EQ(again->NativeWindow()->parentWidget(), mainNative);
    EXPECT_EQ(again->NativeWindow()->geometry(), QRect(254, 235, 318, 318));
    EXPECT_TRUE(services->messages.empty());
}

struct AboutPlace {
    const char* name;
    bool withTheMainWindow;
};

void PrintTo(const AboutPlace& place, std::ostream* out) {
    *out << place.name;
}

class AboutKeysTest : public AboutCommandTest, public testing::WithParamInterface<AboutPlace> {
protected:
    void SetUp() override {
        AboutCommandTest::SetUp();
        if (GetParam().withTheMainWindow)
            ASSERT_NO_FATAL_FAILURE(StartWithTheMainWindow());
        else
            ASSERT_NO_FATAL_FAILURE(StartAlone());
    }
};

// About has no menu bar of its own and shows none: Escape or the close-window key close it, chosen
// again it comes back to the keyboard, and the application's menu shortcuts work while it is in front.
TEST_P(AboutKeysTest, EscapeOrTheCloseKeyClosesItAndCtrlQInItQuits) {
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL, Qt::Key_W)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        const auto about = ChooseAbout();
        ASSERT_NE(about, nullptr);
        QTest::keyClick(about->NativeWindow(), key.key(), key.keyboardModifiers());
        EXPECT_FALSE(about->IsOpen());
        EXPECT_EQ(fw::GetImplicitWindow("Aboutwindow.Aboutwindow"), nullptr);
        if (main) {
            EXPECT_TRUE(main->IsOpen());
            EXPECT_TRUE(main->NativeWindow()->isVisible());
        }
    }

    const auto about = ChooseAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->NativeWindow()->menuWidget(), nullptr);
    EXPECT_EQ(about->NativeWindow()->size(), DesignedSize());
    if (main) {
        // Chosen again while the main window has the keyboard, the open About window takes it back.
        main->NativeWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main->NativeWindow(); }));
        EXPECT_EQ(ChooseAbout(), about);
    }
    ExpectCtrlQQuitsFrom(*about);
    EXPECT_TRUE(services->messages.empty());
}

const AboutPlace kAboutPlaces[] = {{"Alone", false}, {"OverTheMainWindow", true}};
INSTANTIATE_TEST_SUITE_P(Places, AboutKeysTest, testing::ValuesIn(kAboutPlaces),
                         [](const testing::TestParamInfo<AboutPlace>& place) { return place.param.name; });

// The main window's two commands have no handler in About: chosen there, they reach the main window,
// which About stays above, and About stays in front.
TEST_F(AboutCommandTest, SaveTextAndPasteMatrixChosenInAboutActOnTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheMainWindow());
    const auto about = ChooseAbout();
    ASSERT_NE(about, nullptr);
    QMainWindow* dialog = about->NativeWindow();
    services->clipboard = "1\t2\n2\t3";
    QTest::keyClick(dialog, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier);

    std::string fields;
    for (int n = 1; n <= 9; ++n)
        fields += fw::RuntimeCheckCast<fw::TextField>(main->ControlByName("TextField" + std::to_string(n)))
                      ->Text() +
                  "|";
    EXPECT_EQ(fields, "1|2||2|3|||||");
    ASSERT_EQ(services->saveDialogs.size(), 1u);
    EXPECT_EQ(services->saveDialogs[0].defaultName, "Quarvel output.txt");
    EXPECT_EQ(QApplication::activeWindow(), dialog);
    EXPECT_TRUE(services->messages.empty());
}

// A message box and the save dialog belong to the window in front: kept above it and centred on it,
// whichever window the command's handler belongs to, and wherever that window stands; also while, a
// box just closed, the window manager has not given the keyboard back to any window (Qt's offscreen
// platform never does).
TEST_F(AboutCommandTest, BoxesAndTheSaveDialogAreKeptAboveTheWindowInFrontCentredOnIt) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheMainWindow());
    using testing_support::ModalAnswer;
    const testing_support::ScopedServices real(nullptr);
    QMainWindow* mainNative = main->NativeWindow();
    // The keys go where the user's would: to the focused control, or the window while none has it.
    const auto key = [](QWidget& modal, Qt::Key pressed) {
        QTest::keyClick(modal.focusWidget() ? modal.focusWidget() : &modal, pressed);
    };
    const auto accept = [&](QWidget& modal) { key(modal, Qt::Key_Return); };
    const auto cancel = [&](QWidget& modal) { key(modal, Qt::Key_Escape); };
    // Where the modal window stood, once it is known to have been kept above window.
    const auto placeAbove = [](const std::optional<testing_support::ModalShown>& shown, QWidget* window) {
        EXPECT_TRUE(shown) << "it did not show";
        if (!shown)
            return QRect();
        EXPECT_EQ(shown->parent, window);
        EXPECT_EQ(shown->transientParent, window->windowHandle());
        return shown->geometry;
    };
    QGuiApplication::clipboard()->setText("1 2 3");

    // The main window in front, at (2, 2), 522 x 543: Paste Matrix with no matrix on the clipboard,
    // then Save Text from the File menu, refused for a full disk.
    ModalAnswer<QMessageBox> notAMatrix(accept);
    QTest::keyClick(mainNative, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QTemporaryDir dir;
    ModalAnswer<QFileDialog> saveDialog([&](QFileDialog& shown) {
        shown.selectFile(dir.filePath("report.txt"));
        accept(shown);
    });
    std::string refusal;
    ModalAnswer<QMessageBox> refused([&](QMessageBox& box) {
        refusal = box.text().toStdString();
        accept(box);
    });
    {
        testing_support::FileSizeLimit full(8);
        for (QAction* menu : mainNative->menuBar()->actions())
            if (menu->text() == "&File" && menu->menu())
                for (QAction* item : menu->menu()->actions())
                    if (item->text() == "Save Text")
                        item->trigger();
    }
    EXPECT_EQ(refusal, "An exception of class IOException was not handled.\n\ncannot save \"" +
                           dir.filePath("report.txt").toStdString() + "\": File too large");
    EXPECT_EQ(placeAbove(notAMatrix.shown, mainNative).center(), QPoint(262, 273));
    EXPECT_EQ(placeAbove(refused.shown, mainNative).center(), QPoint(262, 273));
    // Wider than the main window, the dialog is kept on the screen.
    EXPECT_EQ(placeAbove(saveDialog.shown, mainNative), QRect(2, 70, 624, 408));

    // About in front, moved away from the main window's middle, to (302, 152), 318 x 318.
    const auto about = ChooseAbout();
    ASSERT_NE(about, nullptr);
    QMainWindow* aboutNative = about->NativeWindow();
    aboutNative->move(300, 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return aboutNative->geometry() == QRect(302, 152, 318, 318); }));
    ModalAnswer<QMessageBox> notAMatrixInAbout(accept);
    QTest::keyClick(aboutNative, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    aboutNative->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == aboutNative; }));
    ModalAnswer<QFileDialog> cancelled(cancel);
    QTest::keyClick(aboutNative, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(placeAbove(notAMatrixInAbout.shown, aboutNative).center(), QPoint(460, 310));
    EXPECT_EQ(placeAbove(cancelled.shown, aboutNative), QRect(149, 107, 624, 408));
}

} // namespace
