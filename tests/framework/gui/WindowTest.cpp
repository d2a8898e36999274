/*
 * Tests for fw::Window, built from the fixtures in WindowFixtures.h: GuiTest gives each test a
 * fresh runtime with scripted services, and OpenWindowTest gives it an open window. A design table
 * of controls is made inside DesignWindow and checked, through both the control's own geometry and
 * its native widget, against the recorded places and the edge locks as the window is resized by
 * the user and by code. Other tests subclass Window to log the order of its creation hooks, its
 * mouse hooks and its focus changes. Exceptions that escape hooks or handlers are checked through
 * services->messages, and Frame and Placement records decide between dialog and document windows
 * and where each is placed.
 */
#include "RecordNotation.h"
#include "WindowFixtures.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/Menu.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// A made-up window's design: every control's geometry, edge locks, tab index and parent, in creation
// order, which is neither the tab order nor the order on screen. The group box comes before its fields.
const std::vector<ControlDesign> kSketchDesign = {
    {"TextArea", "Notes", 10, 250, 420, 100, true, true, true, true, 4, ""},
    {"Label", "Caption", 10, 10, 420, 30, true, true, true, false, 0, ""},
    {"PushButton", "Apply", 340, 50, 90, 22, false, true, true, false, 1, ""},
    {"GroupBox", "Offsets", 10, 50, 300, 90, true, true, false, false, 2, ""},
    {"TextField", "OffsetY", 160, 80, 100, 22, true, true, false, false, 1, "Offsets"},
    {"TextField", "OffsetX", 30, 80, 100, 22, true, true, false, false, 0, "Offsets"},
    {"Listbox", "Parts", 10, 150, 420, 86, true, true, true, false, 3, ""},
    {"Label", "Hint", 330, 80, 100, 20, true, true, false, false, 5, ""},
    {"Separator", "Rule", 180, 240, 80, 4, true, true, true, false, 6, ""},
};

// 440 x 360, resizable down to 400 x 330, with no close box.
std::string SketchRecord() {
    // The MinWidth and MinHeight here give the least size, 400 x 330, that EdgeLockTest::Smallest
    // is written for, and CloseButton false is what WithoutCloseBoxTheWindowIgnoresRequestsToClose
    // depends on.
    return testing_support::RecordBytes("Width 440; Height 360; MinWidth 400; MinHeight 330; MaxWidth 32000; "
                                        "MaxHeight 32000; Title 'Sketch pad'; CloseButton false; "
                                        "Resizeable true; Visible true");
}

// Applies its record in Layout and makes its controls in CreateControls, or (recordLast) makes the
// controls first and takes its size after them.
class DesignWindow : public fw::Window {
public:
    // recordLast is the EdgeLockTest parameter: true gives the SizeAfterControls instance, in
    // which the window's size is applied only once its controls exist.
    explicit DesignWindow(bool recordLast = false) : recordLast_(recordLast) {}
    // The menu bar is attached before the record is applied, and the resize test asserts that the
    // bar makes the native window taller than its content area.
    void Layout() override {
        // The menu bar above the content area takes nothing from it.
        auto bar = std::make_shared<fw::MenuBar>();
        auto file = std::make_shared<fw::MenuItem>();
        file->Text("&Sketch");
        auto quit = std::make_shared<fw::QuitMenuItem>();
        quit->Text("&Quit");
        file->Append(quit);
        bar->Append(file);
        MenuBar(bar);
        if (!recordLast_)
            fw::SetProperties(*this, SketchRecord());
    }
    // Controls are made in kSketchDesign's order, so the group box Offsets exists before OffsetX
    // and OffsetY name it as their InitialParent. With recordLast_ the window's 440 x 360 comes
    // after the controls, and the locks must give the same layout either way.
    void CreateControls() override {
        for (const ControlDesign& design : kSketchDesign)
            MakeControl(*this, design);
        if (recordLast_)
            fw::SetProperties(*this, SketchRecord());
    }

private:
    bool recordLast_;
};

// Offsets added to a design's left, top, width and height; all four default to zero, which means
// the recorded geometry.
struct Moved {
    std::int64_t left = 0, top = 0, width = 0, height = 0;
};

// The bool parameter is handed to DesignWindow as recordLast, so each test runs once with the size
// applied before the controls and once after them.
class EdgeLockTest : public GuiTest, public ::testing::WithParamInterface<bool> {
protected:
    // Each control is checked twice: its Left, Top, Width and Height as the framework reports
    // them, and ShownRect of its native widget. Both must equal the design plus change(name); for
    // example Notes at 10, 250, 420, 100 becomes 10, 250, 380, 70 under Smallest.
    void ExpectLayout(fw::Window& window, Moved (*change)(const std::string& name)) {
        for (const ControlDesign& d : kSketchDesign) {
            const Moved m = change(d.name);
            auto control = window.ControlByName(d.name);
            ASSERT_NE(control, nullptr) << d.name;
            const QRect expected(int(d.left + m.left), int(d.top + m.top), int(d.width + m.width),
                                 int(d.height + m.height));
            EXPECT_EQ(QRect(int(control->Left()), int(control->Top()), int(control->Width()),
                            int(control->Height())),
                      expected)
                << d.name;
            EXPECT_EQ(ShownRect(window, *control), expected) << d.name << " as shown";
        }
    }
    static Moved Recorded(const std::string&) { return {}; }
    // At the least size, 400 x 330: 40 narrower and 30 lower than designed.
    static Moved Smallest(const std::string& name) {
        // Caption, Parts and Rule are locked left and right but not bottom, so they lose the 40 of
        // width only; Notes is locked on all four sides and also loses 30 of height; Apply, locked
        // top and right only, moves 40 left. The rest are locked left and top only, or sit inside
        // Offsets, which keeps its size, so they stay put.
        if (name == "Caption" || name == "Parts" || name == "Rule")
            return {0, 0, -40, 0};
        if (name == "Notes")
            return {0, 0, -40, -30};
        if (name == "Apply")
            return {-40, 0, 0, 0};
        return {};
    }
    // A native resize takes effect through the event loop, so this waits until the content area
    // has the given size rather than reading it once.
    static bool ContentIs(const fw::Window& window, QSize size) {
        return QTest::qWaitFor([&] { return window.ContentArea()->size() == size; });
    }
};

TEST_P(EdgeLockTest, ControlsKeepTheirRecordedPlacesAndFollowTheirLocksOnResize) {
    auto window = std::make_shared<DesignWindow>(GetParam());
    window->Constructor();
    ShowAndActivate(*window);
    // The content area, not the native window with its menu bar and frame, is what must be 440 x
    // 360.
    ASSERT_TRUE(ContentIs(*window, {440, 360}));
    EXPECT_EQ(window->Width(), 440);
    EXPECT_EQ(window->Height(), 360);
    ExpectLayout(*window, Recorded);

    // The user drags the window smaller than it may be: it stops at its least size.
    QMainWindow* native = window->NativeWindow();
    // The difference between native window and content area is added to each requested content
    // size below, so each resize asks for a content size.
    const QSize chrome = native->size() - window->ContentArea()->size();
    ASSERT_GT(chrome.height(), 0) << "the menu bar shows above the content area";
    // 300 x 300 is below the least size, so the content area is expected to stop at 400 x 330.
    native->resize(QSize(300, 300) + chrome);
    ASSERT_TRUE(ContentIs(*window, {400, 330}));
    EXPECT_EQ(window->Width(), 400);
    EXPECT_EQ(window->Height(), 330);
    ExpectLayout(*window, Smallest);

    native->resize(QSize(440, 360) + chrome);
    ASSERT_TRUE(ContentIs(*window, {440, 360}));
    ExpectLayout(*window, Recorded);

    // The same by code, before and after the native window has followed.
    window->Width(400);
    window->Height(330);
    // Checked before waiting: setting Width and Height by code must move the controls and their
    // native widgets at once, then again once the native window has followed.
    ExpectLayout(*window, Smallest);
    ASSERT_TRUE(ContentIs(*window, {400, 330}));
    ExpectLayout(*window, Smallest);
    window->Width(440);
    window->Height(360);
    ASSERT_TRUE(ContentIs(*window, {440, 360}));
    ExpectLayout(*window, Recorded);
}

// Names the two instances after the parameter, so a failure shows which creation order broke.
INSTANTIATE_TEST_SUITE_P(CreationOrder, EdgeLockTest, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? "SizeAfterControls" : "SizeBeforeControls";
});

// A control inside another follows the change of its container's size, not the window's: inside a
// group box that stretches with the window's width only, a field locked on all sides stretches in
// width alone and one locked right only moves; inside a group box that keeps its size, a field locked
// on all sides stays as it is.
TEST_F(OpenWindowTest, AControlInsideAnotherFollowsTheChangeOfItsContainer) {
    // Stretching is locked left, top and right, so it follows only the window's width; Kept is
    // locked left and top, so it keeps its size whatever the window does.
    const std::vector<ControlDesign> design = {
        {"GroupBox", "Stretching", 10, 10, 300, 100, true, true, true, false, 0, ""},
        {"TextField", "Wide", 20, 40, 200, 22, true, true, true, true, 0, "Stretching"},
        {"TextField", "Pinned", 240, 40, 50, 22, false, true, true, false, 1, "Stretching"},
        {"GroupBox", "Kept", 10, 150, 300, 100, true, true, false, false, 1, ""},
        {"TextField", "Inner", 20, 180, 200, 22, true, true, true, true, 0, "Kept"},
    };
    for (const ControlDesign& d : design)
        MakeControl(*window, d);
    // The user makes the window 40 narrower and 30 taller in one move.
    QMainWindow* native = window->NativeWindow();
    const QSize content = window->ContentArea()->size();
    // One resize changes both width and height, so width and height changes are applied together,
    // not one after the other.
    native->resize(native->size() + QSize(-40, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ContentArea()->size() == content + QSize(-40, 30); }));

    // Stretching goes from 300 to 260 wide; Wide, inside it and locked on all sides, also loses 40
    // of width but none of height, since Stretching's height did not change; Pinned moves from 240
    // to 200. Kept and Inner are unchanged.
    const std::vector<std::pair<std::string, QRect>> expected = {
        {"Stretching", QRect(10, 10, 260, 100)}, {"Wide", QRect(20, 40, 160, 22)},
        {"Pinned", QRect(200, 40, 50, 22)},      {"Kept", QRect(10, 150, 300, 100)},
        {"Inner", QRect(20, 180, 200, 22)},
    };
    for (const auto& [name, rect] : expected) {
        auto control = window->ControlByName(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(
            QRect(int(control->Left()), int(control->Top()), int(control->Width()), int(control->Height())),
            rect)
            << name;
        EXPECT_EQ(ShownRect(*window, *control), rect) << name << " as shown";
    }
}

// Locks apply to the change of window size from wherever code last put a control, not from its
// design. The splitter drag takes Parts to 116 high and Rule to 270, and Notes to 280 with 70
// high; shrinking the window by 10 each way then gives Parts a width of 410 but leaves its height,
// and leaves Notes at 280 but 60 high.
TEST_F(GuiTest, GeometrySetByCodeMovesOnlyByTheChangeOfSize) {
    auto window = std::make_shared<DesignWindow>();
    window->Constructor();
    ShowAndActivate(*window);
    auto list = window->ControlByName("Parts");
    auto area = window->ControlByName("Notes");
    auto grip = window->ControlByName("Rule");
    // A splitter drag of 30 down.
    list->Height(116);
    area->Top(280);
    area->Height(70);
    grip->Top(270);
    window->Width(430);
    window->Height(350);
    EXPECT_EQ(list->Height(), 116);
    EXPECT_EQ(list->Width(), 410);
    EXPECT_EQ(grip->Top(), 270);
    EXPECT_EQ(area->Top(), 280);
    EXPECT_EQ(area->Height(), 60);
    EXPECT_EQ(ShownRect(*window, *area), QRect(10, 280, 410, 60));
}

// Logs each creation hook as it runs. With failInCreateControls it throws an OutOfBoundsException
// after logging, before any control is made; otherwise it adds a listbox whose Open handler logs
// whether the native window was visible when Open was raised.
class EventLogWindow : public fw::Window {
public:
    explicit EventLogWindow(std::vector<std::string>& log, bool failInCreateControls = false)
        : log_(log), fail_(failInCreateControls) {}
    void Layout() override { log_.push_back("Layout"); }
    void CreateControls() override {
        log_.push_back("CreateControls");
        if (fail_)
            throw fw::OutOfBoundsException("no such design");
        auto list = New<fw::Listbox>();
        list->Constructor();
        AddControl(list, "Listbox1");
        list->Open.AddHandler([this](fw::Listbox& raisedBy) {
            log_.push_back("Open " + raisedBy.Name() +
                           (NativeWindow()->isVisible() ? " shown" : " not shown"));
        });
    }
    void AddMenuHandlers(fw::Window& window) override {
        log_.push_back(&window == this ? "AddMenuHandlers" : "AddMenuHandlers of another window");
    }

private:
    std::vector<std::string>& log_;
    bool fail_;
};

// Constructor runs Layout, CreateControls and AddMenuHandlers with this window, then raises Open
// on the listbox before the window is shown, and finally shows it. A second Constructor throws,
// and Show afterwards adds nothing to the log, so the count stays at four.
TEST_F(GuiTest, ConstructorRaisesTheCreationEventsOnceEachThenOpenEventsThenShows) {
    std::vector<std::string> log;
    auto window = std::make_shared<EventLogWindow>(log);
    window->Constructor();
    EXPECT_EQ(log, (std::vector<std::string>{"Layout", "CreateControls", "AddMenuHandlers",
                                             "Open Listbox1 not shown"}));
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(window->NativeWindow()->isVisible());

    EXPECT_THROW(window->Constructor(), fw::RuntimeException);
    window->Show();
    EXPECT_EQ(log.size(), 4u) << "a window is built once";
}

// Asks for focus on the second field while the window is being built, before it is shown or
// active.
class FocusAtOpenWindow : public fw::Window {
public:
    void CreateControls() override {
        for (const char* name : {"TextField1", "TextField2"}) {
            auto field = New<fw::TextField>();
            AddControl(field, name);
        }
        ControlByName("TextField2")->Top(40);
        ControlByName("TextField2")->SetFocus();
    }
};

TEST_F(GuiTest, FocusGivenWhileTheWindowIsBuiltIsThereOnceItIsActive) {
    auto window = std::make_shared<FocusAtOpenWindow>();
    window->Constructor();
    ShowAndActivate(*window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->ControlByName("TextField2")->HasFocus(); }));
}

// Layout and CreateControls ran, but the exception leaves AddMenuHandlers unrun, the window
// neither open nor visible, and nothing in OpenWindows.
TEST_F(GuiTest, AWindowWhoseCreationFailsIsNotOpened) {
    std::vector<std::string> log;
    auto window = std::make_shared<EventLogWindow>(log, true);
    EXPECT_THROW(window->Constructor(), fw::OutOfBoundsException);
    EXPECT_EQ(log, (std::vector<std::string>{"Layout", "CreateControls"}));
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(window->NativeWindow()->isVisible());
    EXPECT_TRUE(fw::OpenWindows().empty());
}

// Controls stacked in an open window.
class StackedControlsTest : public OpenWindowTest {
protected:
    // Each control goes at left 10 with the given top and tab index, so tests stack controls by
    // choosing tops.
    template <class T>
    std::shared_ptr<T> Add(const std::string& name, std::int64_t top, std::int64_t tabIndex = 0) {
        auto control = NewControl<T>(name);
        control->Left(10);
        control->Top(top);
        control->TabIndex(tabIndex);
        return control;
    }
    // Focus arrives through the event loop, so this waits for it and fails the test if it never
    // comes.
    static void FocusOn(fw::RectControl& control) {
        control.SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return control.HasFocus(); }));
    }
};

TEST_F(StackedControlsTest, ReturnOrEnterInATextFieldPressesTheDefaultButton) {
    auto field = Add<fw::TextField>("TextField1", 10);
    auto button = Add<fw::PushButton>("PushButton1", 40);
    int pressed = 0;
    // A handler called with another button would add 100, so a count of exactly 1 per press shows
    // that the right sender came with it.
    button->Action.AddHandler([&](fw::PushButton& by) { pressed += &by == button.get() ? 1 : 100; });
    FocusOn(*field);

    QTest::keyClicks(field->NativeWidget(), "12");
    QTest::keyClick(field->NativeWidget(), Qt::Key_Return);
    // Before Default(true), Return in the field presses nothing.
    EXPECT_EQ(pressed, 0) << "not a default button yet";

    button->Default(true);
    QTest::keyClick(field->NativeWidget(), Qt::Key_Return);
    QTest::keyClick(field->NativeWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(field->NativeWidget(), Qt::Key_Return, Qt::AltModifier);
    // Return, keypad Enter and Alt with Return each press the default button once, for a total of
    // 3.
    EXPECT_EQ(pressed, 3);
    QTest::keyClick(field->NativeWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(pressed, 3) << "only Alt goes with Return";
    // The keys that pressed the button leave the field's text as typed and the focus in the field.
    EXPECT_EQ(field->Text(), "12");
    EXPECT_TRUE(field->HasFocus());
}

TEST_F(StackedControlsTest, FocusGivenInsideLostFocusWinsOverTheChangeThatRaisedIt) {
    auto first = Add<fw::TextField>("TextField1", 10, 0);
    auto second = Add<fw::TextField>("TextField2", 40, 1);
    auto third = Add<fw::TextField>("TextField3", 70, 2);
    third->Text("7");
    int firstLost = 0, secondLost = 0;
    QWidget* focusWhenFirstLost = nullptr;
    // The handler records the focus widget at the time LostFocus is raised, then moves the focus
    // to the third field and selects its text; the test checks that this move wins over the change
    // that raised the event.
    first->LostFocus.AddHandler([&](fw::TextField& field) {
        ++firstLost;
        EXPECT_EQ(&field, first.get());
        focusWhenFirstLost = QApplication::focusWidget();
        third->SetFocus();
        third->SelectAll();
    });
    second->LostFocus.AddHandler([&](fw::TextField&) { ++secondLost; });

    // By Tab: the focus was on its way to the second field when the event came.
    FocusOn(*first);
    QTest::keyClick(first->NativeWidget(), Qt::Key_Tab);
    EXPECT_EQ(firstLost, 1);
    EXPECT_EQ(focusWhenFirstLost, second->NativeWidget()) << "raised once the field had given up the focus";
    EXPECT_TRUE(third->HasFocus());
    EXPECT_EQ(third->SelectedText(), "7");
    EXPECT_EQ(secondLost, 0) << "the field passed over never had the focus";

    // By a click elsewhere: on another field, into a text area, a list, a button.
    auto area = Add<fw::TextArea>("TextArea1", 100, 3);
    auto list = Add<fw::Listbox>("Listbox1", 210, 4);
    auto button = Add<fw::PushButton>("PushButton1", 320, 5);
    // For the text area and the list the click goes to the scroll area's viewport, the widget that
    // receives mouse events, not to the frame around it.
    const std::vector<QWidget*> clicked = {
        second->NativeWidget(), qobject_cast<QAbstractScrollArea*>(area->NativeWidget())->viewport(),
        qobject_cast<QAbstractScrollArea*>(list->NativeWidget())->viewport(), button->NativeWidget()};
    for (QWidget* target : clicked) {
        const int before = firstLost;
        FocusOn(*first);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        // LostFocus may come only after the click has been handled, so the count is waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return firstLost == before + 1; }))
            << target->metaObject()->className();
        EXPECT_TRUE(third->HasFocus()) << target->metaObject()->className();
        EXPECT_EQ(third->SelectedText(), "7");
    }
    EXPECT_EQ(secondLost, 0);

    // A handler that moves nothing leaves the focus where the user put it.
    FocusOn(*second);
    QTest::keyClick(second->NativeWidget(), Qt::Key_Tab);
    EXPECT_EQ(secondLost, 1);
    EXPECT_TRUE(third->HasFocus());
}

// MouseDown's return value decides whether the press is taken: only a taken press is followed by
// MouseDrag and MouseUp. With failPress it throws a std::out_of_range whose message the tests look
// for in the report.
class MouseWindow : public fw::Window {
public:
    bool takePress = true;
    bool failPress = false;
    std::vector<std::string> log;

    bool MouseDown(std::int64_t x, std::int64_t y) override {
        Note("down", x, y);
        if (failPress)
            throw std::out_of_range("row 9 of 3");
        return takePress;
    }
    void MouseDrag(std::int64_t x, std::int64_t y) override { Note("drag", x, y); }
    void MouseMove(std::int64_t x, std::int64_t y) override { Note("move", x, y); }
    void MouseUp(std::int64_t x, std::int64_t y) override { Note("up", x, y); }

private:
    void Note(const char* what, std::int64_t x, std::int64_t y) {
        log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

class MouseTest : public GuiTest {
protected:
    // The separator lies over the content area at left 20, top 100 and 64 wide, so a press at (30,
    // 101) falls on it; the log shows the window still gets the press, in content-area
    // coordinates.
    void SetUp() override {
        GuiTest::SetUp();
        window = std::make_shared<MouseWindow>();
        window->Constructor();
        // The grip and a label lie over the content area; the mouse goes through the grip.
        auto grip = window->New<fw::Separator>();
        window->AddControl(grip, "Separator1");
        grip->Left(20);
        grip->Top(100);
        grip->Width(64);
        ShowAndActivate(*window);
        content = window->ContentArea();
    }
    std::shared_ptr<MouseWindow> window;
    QWidget* content = nullptr;
};

TEST_F(MouseTest, APressTakenByMouseDownIsFollowedByDragAndUp) {
    QTest::mouseMove(content, {30, 40});
    QTest::mousePress(content, Qt::LeftButton, {}, {30, 101});
    QTest::mouseMove(content, {31, 130});
    QTest::mouseRelease(content, Qt::LeftButton, {}, {31, 130});
    QTest::mouseMove(content, {40, 60});
    // A move before the press is a move, moves while a taken press is held are drags, and a move
    // after the release is a move again.
    EXPECT_EQ(window->log, (std::vector<std::string>{"move 30,40", "down 30,101", "drag 31,130", "up 31,130",
                                                     "move 40,60"}));
}

// With MouseDown returning false, the drag and the release are not passed on and only the press is
// logged.
TEST_F(MouseTest, APressRefusedByMouseDownHasNoDragAndNoUp) {
    window->takePress = false;
    QTest::mousePress(content, Qt::LeftButton, {}, {30, 101});
    QTest::mouseMove(content, {31, 130});
    QTest::mouseRelease(content, Qt::LeftButton, {}, {31, 130});
    EXPECT_EQ(window->log, (std::vector<std::string>{"down 30,101"}));
}

TEST_F(MouseTest, AnExceptionFromMouseDownIsReportedAndRefusesThePress) {
    window->failPress = true;
    QTest::mousePress(content, Qt::LeftButton, {}, {30, 101});
    QTest::mouseMove(content, {31, 130});
    QTest::mouseRelease(content, Qt::LeftButton, {}, {31, 130});
    EXPECT_EQ(window->log, (std::vector<std::string>{"down 30,101"}));
    ASSERT_EQ(services->messages.size(), 1u);
    // The report names the exception's type and carries its message text.
    EXPECT_NE(services->messages[0].find("std::out_of_range"), std::string::npos) << services->messages[0];
    EXPECT_NE(services->messages[0].find("row 9 of 3"), std::string::npos) << services->messages[0];

    window->failPress = false;
    QTest::mousePress(content, Qt::LeftButton, {}, {30, 101});
    QTest::mouseRelease(content, Qt::LeftButton, {}, {30, 101});
    // After the failed press a new press is taken again, so a failure refuses only that one press.
    EXPECT_EQ(window->log.back(), "up 30,101") << "the window goes on working";
}

// SplitterNorthSouth shows as Qt::SplitVCursor on the content area and reads back as the
// framework's own cursor value; StandardPointer sets the arrow again.
TEST_F(MouseTest, TheCursorIsSetOnTheContentArea) {
    window->MouseCursor(fw::System::Cursors::SplitterNorthSouth());
    EXPECT_EQ(content->cursor().shape(), Qt::SplitVCursor);
    EXPECT_EQ(window->MouseCursor(), fw::MouseCursor::SplitterNorthSouth);
    window->MouseCursor(fw::System::Cursors::StandardPointer());
    EXPECT_EQ(content->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(StackedControlsTest, AnExceptionEscapingAHandlerIsReportedAndTheWindowKeepsWorking) {
    auto field = Add<fw::TextField>("TextField1", 10);
    auto button = Add<fw::PushButton>("PushButton1", 40);
    int after = 0;
    // The first handler throws; the second must still run, and the exception must be reported once
    // rather than end the click.
    button->Action.AddHandler([](fw::PushButton&) { throw fw::NilObjectException("nil TextField1"); });
    button->Action.AddHandler([&](fw::PushButton&) { ++after; });

    QTest::mouseClick(button->NativeWidget(), Qt::LeftButton);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_NE(services->messages[0].find("NilObjectException"), std::string::npos) << services->messages[0];
    EXPECT_NE(services->messages[0].find("nil TextField1"), std::string::npos) << services->messages[0];
    EXPECT_EQ(after, 1) << "the next handler of the event still runs";

    EXPECT_TRUE(window->IsOpen());
    FocusOn(*field);
    QTest::keyClicks(field->NativeWidget(), "3.5");
    EXPECT_EQ(field->Text(), "3.5");
    QTest::mouseClick(button->NativeWidget(), Qt::LeftButton);
    // Each click that throws gives its own report, so the second click makes the count 2.
    EXPECT_EQ(services->messages.size(), 2u);
}

// Applies its record in Layout, so a test opens a window from a record alone, with no controls.
class RecordWindow : public fw::Window {
public:
    explicit RecordWindow(std::string record) : record_(std::move(record)) {}
    void Layout() override { fw::SetProperties(*this, record_); }

private:
    std::string record_;
};

TEST_F(GuiTest, WithoutCloseBoxTheWindowIgnoresRequestsToClose) {
    auto window = std::make_shared<RecordWindow>(SketchRecord());
    window->Constructor();
    ShowAndActivate(*window);
    QMainWindow* native = window->NativeWindow();
    // CloseButton false removes the close hint but keeps the maximize and minimize hints.
    EXPECT_FALSE(native->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(native->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(native->windowFlags() & Qt::WindowMinimizeButtonHint);

    // A close request on the native window is ignored, while the framework's own Close still
    // closes it.
    native->close();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(native->isVisible());

    window->Close();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(native->isVisible());
}

TEST_F(GuiTest, AFixedSizeWindowWithCloseBoxClosesByIt) {
    const std::string record = testing_support::RecordBytes(
        "Width 260; Height 180; MinWidth 100; MinHeight 80; Title 'Palette'; CloseButton true; "
        "Resizeable false; MaximizeButton false; MinimizeButton false");
    // Only a weak pointer outlives the block, so the window staying alive shows that the runtime
    // holds a reference while it is open.
    std::weak_ptr<fw::Window> watched;
    {
        auto window = std::make_shared<RecordWindow>(record);
        window->Constructor();
        ShowAndActivate(*window);
        watched = window;
    }
    auto window = watched.lock();
    ASSERT_TRUE(window) << "the runtime keeps an open window";
    QMainWindow* native = window->NativeWindow();
    EXPECT_EQ(window->ContentArea()->size(), QSize(260, 180));
    // Resizeable false shows as equal minimum and maximum sizes on the native window.
    EXPECT_EQ(native->minimumSize(), native->maximumSize()) << "fixed size";
    EXPECT_TRUE(native->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(native->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(native->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(native->windowTitle(), "Palette");

    // Once the test's reference is dropped, the user's close must leave no window open and nothing
    // holding the closed one.
    window.reset();
    native->close(); // the user's close box
    EXPECT_TRUE(fw::OpenWindows().empty());
    EXPECT_TRUE(watched.expired()) << "nothing keeps a closed window";
}

// A document window and a small dialog-kind window, each opened from its record. The offscreen
// platform draws a frame 2 wide around a window: one moved to (100, 60) shows its content at (102, 62).
class WindowKindTest : public GuiTest {
protected:
    // Waits until the native window is exposed, so its geometry and window handle can be read.
    static std::shared_ptr<fw::Window> Open(const std::string& notation) {
        auto window = std::make_shared<RecordWindow>(testing_support::RecordBytes(notation));
        window->Constructor();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window->NativeWindow()));
        return window;
    }
    // The platform's 2-wide frame puts the content 2 right and 2 below the point moved to, so this
    // waits for (left + 2, top + 2).
    static std::shared_ptr<fw::Window> OpenDocument(int left, int top) {
        auto document = Open("Width 440; Height 360; Title 'Sketch pad'; Frame 0; Placement 0");
        QMainWindow* native = document->NativeWindow();
        native->move(left, top);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return native->geometry().topLeft() == QPoint(left + 2, top + 2);
        })) << "the platform's frame";
        return document;
    }
    // The defaults, Frame 3 and Placement 1, give the dialog-kind window that is kept above the
    // document window and centred on it.
    static std::shared_ptr<fw::Window> OpenPalette(std::int64_t frame = 3, std::int64_t placement = 1) {
        return Open("Width 200; Height 150; Title 'Palette'; Resizeable false; MinimizeButton false; "
                    "MaximizeButton false; Frame " +
                    std::to_string(frame) + "; Placement " + std::to_string(placement));
    }
    static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(WindowKindTest, ADialogIsKeptAboveTheDocumentWindowAndCentredOnIt) {
    const auto document = OpenDocument(100, 60);
    QMainWindow* main = document->NativeWindow();
    EXPECT_EQ(main->windowType(), Qt::Window);
    EXPECT_EQ(main->parentWidget(), nullptr);

    const auto palette = OpenPalette();
    QMainWindow* dialog = palette->NativeWindow();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowType(), Qt::Dialog);
    // The dialog is parented to the document window and its window handle is transient for it,
    // which keeps it above; it is not modal.
    EXPECT_EQ(dialog->parentWidget(), main);
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), main->windowHandle());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The content 440 x 360 at (102, 62) has its middle at (321, 241).
    EXPECT_EQ(dialog->geometry(), QRect(222, 167, 200, 150));
    EXPECT_EQ(main->geometry(), QRect(102, 62, 440, 360)) << "the document window stays where it is";

    // Shown again while on screen, it stays where the user put it.
    dialog->move(30, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->pos() == QPoint(30, 40); }));
    palette->Show();
    EXPECT_EQ(dialog->pos(), QPoint(30, 40));
}

TEST_F(WindowKindTest, ADialogIsKeptWithItsFrameOnTheScreenOfItsDocumentWindow) {
    ASSERT_EQ(Screen(), QRect(0, 0, 800, 800)) << "the offscreen platform's one screen";
    const auto document = OpenDocument(600, 600);
    // Centred on the document window, its frame would reach from (720, 705) to (923, 858).
    EXPECT_EQ(OpenPalette()->NativeWindow()->frameGeometry(), QRect(596, 646, 204, 154));

    // With the document window mostly off the top left, the dialog's frame is clamped to (0, 0).
    document->NativeWindow()->move(-300, -250);
    ASSERT_TRUE(QTest::qWaitFor([&] { return document->NativeWindow()->pos() == QPoint(-300, -250); }));
    EXPECT_EQ(OpenPalette()->NativeWindow()->frameGeometry(), QRect(0, 0, 204, 154));
}

TEST_F(WindowKindTest, WithoutADocumentWindowADialogIsCentredOnTheScreen) {
    ASSERT_EQ(Screen(), QRect(0, 0, 800, 800));
    const auto palette = OpenPalette();
    EXPECT_EQ(palette->NativeWindow()->parentWidget(), nullptr);
    // With no document window it is centred on the screen: (800 - 200) / 2 = 300 and (800 - 150) /
    // 2 = 325.
    EXPECT_EQ(palette->NativeWindow()->geometry(), QRect(300, 325, 200, 150));
}

// Values that mean nothing here give a document window where the platform puts it.
TEST_F(WindowKindTest, OtherFramesAndPlacementsAreDocumentWindowsPlacedByThePlatform) {
    const auto document = OpenDocument(100, 60);
    const auto plain = OpenPalette(0, 0);
    // Frame 0 and Placement 0 give the platform's own placement, which the unrecognised values
    // below are compared with.
    const QRect platforms = plain->NativeWindow()->geometry();
    plain->Close();
    for (const auto& [frame, placement] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {7, 0}, {-1, 9}, {std::numeric_limits<std::int64_t>::min(), 2}}) {
        const auto window = OpenPalette(frame, placement);
        SCOPED_TRACE(testing::Message() << "Frame " << frame << ", Placement " << placement);
        // The unrecognised values are kept as given in the properties even though they act as a
        // plain document window.
        EXPECT_EQ(window->PropertyValueOf("Frame"), fw::PropertyValue(frame));
        EXPECT_EQ(window->PropertyValueOf("Placement"), fw::PropertyValue(placement));
        EXPECT_EQ(window->NativeWindow()->windowType(), Qt::Window);
        EXPECT_EQ(window->NativeWindow()->parentWidget(), nullptr);
        EXPECT_EQ(window->NativeWindow()->geometry(), platforms);
        window->Close();
    }
    // A document window centred on another; a dialog left where the platform puts it, above its window.
    const auto centred = OpenPalette(0, 1);
    EXPECT_EQ(centred->NativeWindow()->geometry(), QRect(222, 167, 200, 150));
    centred->Close();
    const auto dialog = OpenPalette(3, 0);
    EXPECT_EQ(dialog->NativeWindow()->parentWidget(), document->NativeWindow());
    EXPECT_NE(dialog->NativeWindow()->geometry(), QRect(222, 167, 200, 150));
}

// The dialog's native window goes with its own window, not with the one it was kept above.
TEST_F(WindowKindTest, ADialogOutlivesTheDocumentWindowItWasKeptAbove) {
    std::weak_ptr<fw::Window> documentGone;
    const auto palette = [&] {
        const auto document = OpenDocument(100, 60);
        documentGone = document;
        auto opened = OpenPalette();
        document->Close();
        return opened;
    }();
    // Delivers the deferred deletions the close posted, so the document window is gone before the
    // dialog is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(documentGone.expired());
    QMainWindow* dialog = palette->NativeWindow();
    ASSERT_NE(dialog, nullptr);
    // The dialog loses its parent, keeps its geometry, and can still be shown and closed.
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    EXPECT_EQ(dialog->geometry(), QRect(222, 167, 200, 150));
    palette->Show();
    EXPECT_TRUE(dialog->isVisible());
    palette->Close();
}

// Return presses a default button the user can press: one hidden or disabled is passed over for the
// next default button, and with none left Return presses nothing.
TEST_F(StackedControlsTest, ReturnPassesOverADefaultButtonThatIsHiddenOrDisabled) {
    auto field = Add<fw::TextField>("TextField1", 10);
    std::vector<std::string> pressed;
    std::vector<std::shared_ptr<fw::PushButton>> buttons;
    for (const char* name : {"Hidden", "Disabled", "Shown"}) {
        // The three buttons are stacked 30 apart from top 40, all marked default, each logging its
        // name when pressed.
        auto button = Add<fw::PushButton>(name, 40 + 30 * static_cast<std::int64_t>(buttons.size()));
        button->Default(true);
        button->Action.AddHandler([&pressed, name](fw::PushButton&) { pressed.push_back(name); });
        buttons.push_back(button);
    }
    buttons[0]->Visible(false);
    buttons[1]->Enabled(false);
    FocusOn(*field);
    QTest::keyClick(field->NativeWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"Shown"});
    // With the last default button disabled too, Return presses nothing and the log stays as it
    // was.
    buttons[2]->Enabled(false);
    QTest::keyClick(field->NativeWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"Shown"});
}

} // namespace
