/*
 * Tests the framework's menu model and how windows show and dispatch it. SketchBar builds a bar
 * from the kRows table, and the MenuModel tests check the bare tree with no window: lookup,
 * bounds, appending and revisions. MenuWindowTest gives an Application and its windows one shared
 * bar; each window shows the bar in a native QMenuBar of its own. Tests drive that bar through
 * QAction triggers or key clicks sent to the focused widget. Handlers are added by item name on
 * the window and on the application, and the tests expect the front window's handler to be tried
 * before the application's. Standard edit items without a handler are expected to act on the
 * focused text control, and model changes reach the native menus only after the event loop has
 * run.
 */
#include "framework/gui/Menu.h"
#include "GuiFixture.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Application.h"
#include "framework/gui/Controls.h"
#include "framework/gui/MenuDispatch.h"
#include "framework/gui/Runtime.h"
#include "framework/gui/Window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>
#include <gtest/gtest.h>

namespace {

using testing_support::ShowAndActivate;

// One kRows line. menu names the top-level entry to append under, and a null shortcut leaves
// KeyboardShortcut uncalled.
struct Row {
    const char* menu; // nullptr for a top menu
    const char* name;
    const char* text;
    const char* shortcut; // nullptr: never assigned
    // Selects the MenuItem subclass that SketchBar creates; rows that leave it out get Plain.
    enum Kind { Plain, About, Quit } kind = Plain;
};

// A made-up sketch pad's bar: the standard edit items, which the framework knows by their names, a
// command with a shifted shortcut, an item that no handler serves, separators, and the Quit and About
// items of the framework's own classes.
const Row kRows[] = {
    {nullptr, "SketchMenu", "&Sketch", ""},
    {"SketchMenu", "SketchSave", "&Save Sketch", "Cmd+S"},
    {"SketchMenu", "SketchExit", "E&xit", "Cmd+Q", Row::Quit},
    {nullptr, "EditMenu", "&Edit", ""},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z"},
    {"EditMenu", "EditLine", "-", nullptr},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X"},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C"},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V"},
    {"EditMenu", "EditClear", "&Delete", ""},
    {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A"},
    {nullptr, "ShapeMenu", "S&hape", ""},
    {"ShapeMenu", "ShapePaste", "Paste as Shape", "Cmd+Shift+V"},
    {"ShapeMenu", "ShapeLine", "-", nullptr},
    {"ShapeMenu", "ShapeFlip", "Flip", ""},
    {nullptr, "HelpMenu", "&Help", ""},
    {"HelpMenu", "HelpAbout", "About Sketch Pad", "", Row::About},
};

// Builds a new, unshared tree on every call. A row's parent is found with Child, which looks one
// level down only, so each top menu must come earlier in kRows than its items, and items nest just
// one level deep.
std::shared_ptr<fw::MenuBar> SketchBar() {
    auto bar = std::make_shared<fw::MenuBar>();
    for (const Row& row : kRows) {
        std::shared_ptr<fw::MenuItem> entry;
        switch (row.kind) {
        case Row::Plain:
            entry = std::make_shared<fw::MenuItem>();
            break;
        case Row::About:
            entry = std::make_shared<fw::AppleMenuItem>();
            break;
        case Row::Quit:
            entry = std::make_shared<fw::QuitMenuItem>();
            break;
        }
        // Constructor runs before any setter on every entry, whatever its kind.
        entry->Constructor();
        entry->Name(row.name);
        entry->AutoEnable(true);
        entry->Text(row.text);
        entry->Visible(true);
        // Null and the empty text differ here: "" still assigns a shortcut, which MenuModel checks
        // through KeyboardShortcutAssigned.
        if (row.shortcut)
            entry->KeyboardShortcut(row.shortcut);
        // Top menus have a null menu and go straight onto the bar.
        if (row.menu)
            fw::NotNil(bar->Child(row.menu))->Append(entry);
        else
            bar->Append(entry);
    }
    return bar;
}

// Names of the direct children only, in their stored order.
std::vector<std::string> NamesOf(const fw::MenuItem& item) {
    std::vector<std::string> names;
    for (const auto& child : item.Children())
        names.push_back(child->Name());
    return names;
}

TEST(MenuModel, TreeAnswersChildLookupCountAndItem) {
    auto bar = SketchBar();
    // Top-level entries keep the order of kRows.
    EXPECT_EQ(NamesOf(*bar), (std::vector<std::string>{"SketchMenu", "EditMenu", "ShapeMenu", "HelpMenu"}));
    auto edit = bar->Child("EditMenu");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text(), "&Edit");
    // The separator counts as an entry: Undo, line, Cut, Copy, Paste, Delete and Select All make
    // 7, indexed 0 to 6, so 7 and -1 both throw.
    EXPECT_EQ(edit->Count(), 7);
    EXPECT_EQ(edit->Item(1)->Text(), "-");
    EXPECT_EQ(edit->Item(6)->Name(), "EditSelectAll");
    EXPECT_EQ(bar->Child("ShapeMenu")->Item(1)->Name(), "ShapeLine");
    EXPECT_THROW(edit->Item(7), fw::OutOfBoundsException);
    EXPECT_THROW(edit->Item(-1), fw::OutOfBoundsException);

    // Child looks one level down only; Lookup searches the whole tree; both by the exact name.
    EXPECT_EQ(bar->Child("EditCopy"), nullptr);
    // EditCopy is EditMenu's fourth entry, index 3; the pointers compare equal, so Lookup hands
    // back the same shared item.
    EXPECT_EQ(bar->Lookup("EditCopy"), edit->Item(3));
    EXPECT_EQ(bar->Lookup("ShapeMenu"), bar->Item(2));
    EXPECT_EQ(bar->Lookup("editcopy"), nullptr);
    EXPECT_EQ(bar->Lookup("Nothing"), nullptr);
    // The subclass chosen in SketchBar survives in the tree, so the casts succeed.
    EXPECT_NE(std::dynamic_pointer_cast<fw::AppleMenuItem>(bar->Lookup("HelpAbout")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<fw::QuitMenuItem>(bar->Lookup("SketchExit")), nullptr);

    // A shortcut set to the empty text is assigned; a separator's is never assigned.
    EXPECT_TRUE(bar->Lookup("EditClear")->KeyboardShortcutAssigned());
    // Assigned, yet the text read back is empty.
    EXPECT_EQ(bar->Lookup("EditClear")->KeyboardShortcut(), "");
    EXPECT_FALSE(bar->Lookup("EditLine")->KeyboardShortcutAssigned());
    EXPECT_EQ(bar->Lookup("ShapePaste")->KeyboardShortcut(), "Cmd+Shift+V");
}

TEST(MenuModel, AppendKeepsTheTreeSound) {
    auto bar = SketchBar();
    auto file = bar->Child("SketchMenu");
    // A null entry throws rather than being skipped.
    EXPECT_THROW(file->Append(nullptr), fw::NilObjectException);
    // SketchSave already sits under SketchMenu, so appending it under EditMenu too is refused.
    EXPECT_THROW(bar->Child("EditMenu")->Append(file->Item(0)), fw::RuntimeException) << "in a menu already";
    auto loose = std::make_shared<fw::MenuItem>();
    auto inner = std::make_shared<fw::MenuItem>();
    loose->Append(inner);
    // loose holds inner, so putting loose under inner would make a cycle.
    EXPECT_THROW(inner->Append(loose), fw::RuntimeException) << "a menu inside itself";
    // Both refused appends left SketchMenu at its two entries.
    EXPECT_EQ(file->Count(), 2);

    // A change anywhere below shows in the revision of every entry above it, and only there.
    const auto barRevision = bar->Revision();
    const auto editRevision = bar->Child("EditMenu")->Revision();
    // The change is to SketchSave under SketchMenu; the bar's revision rises, while EditMenu, a
    // sibling branch, keeps its own.
    file->Item(0)->Text("Save Sketch…");
    EXPECT_GT(bar->Revision(), barRevision);
    EXPECT_EQ(bar->Child("EditMenu")->Revision(), editRevision);

    // An entry held elsewhere outlives its bar and stays usable.
    auto kept = bar->Lookup("EditPaste");
    // Only the bar and file pointers are dropped; kept still owns the entry.
    bar.reset();
    file.reset();
    kept->Text("&Paste");
    EXPECT_EQ(kept->Text(), "&Paste");
}

// Depth-first search of a widget's actions and their submenus for the exact visible text,
// ampersand included. The first match wins, and null means none.
QAction* ActionOf(QWidget* menuOwner, const QString& text) {
    for (QAction* action : menuOwner->actions()) {
        if (action->text() == text)
            return action;
        if (QMenu* menu = action->menu())
            if (QAction* found = ActionOf(menu, text))
                return found;
    }
    return nullptr;
}

class MenuWindowTest : public testing_support::GuiFixture {
protected:
    // bar is built by its member initializer before SetUp runs, so the application and every
    // window opened here share that one tree. The app is registered with the runtime before the
    // window opens. The three text controls get tops of 0, 30 and 60.
    void SetUp() override {
        GuiFixture::SetUp();
        app = std::make_shared<fw::Application>();
        app->MenuBar(bar);
        fw::RuntimeRegisterAppObject(app);
        window = OpenWindow();
        field = window->New<fw::TextField>();
        window->AddControl(field, "TextField1");
        other = window->New<fw::TextField>();
        window->AddControl(other, "TextField2");
        other->Top(30);
        area = window->New<fw::TextArea>();
        window->AddControl(area, "TextArea1");
        area->Top(60);
        ShowAndActivate(*window);
    }

    // The bar is set before Constructor, then the window is shown; ShowAndActivate is left to the
    // caller.
    std::shared_ptr<fw::Window> OpenWindow() {
        auto opened = std::make_shared<fw::Window>();
        opened->MenuBar(bar);
        opened->Constructor();
        opened->Show();
        return opened;
    }
    // Searches the fixture window's own menu bar. A missing text is recorded as a failure, and
    // null is returned.
    QAction* Action(const char* text) const {
        QAction* action = ActionOf(window->NativeWindow()->menuBar(), QString::fromUtf8(text));
        EXPECT_NE(action, nullptr) << text;
        return action;
    }
    static QLineEdit* Native(const fw::TextField& control) {
        return qobject_cast<QLineEdit*>(control.NativeWidget());
    }
    // Sends the key to whichever widget has focus, so tests call SetFocus first. Callers pass
    // Qt::Key_ values as int.
    static void Key(int key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    std::shared_ptr<fw::MenuBar> bar = SketchBar();
    std::shared_ptr<fw::Application> app;
    std::shared_ptr<fw::Window> window;
    std::shared_ptr<fw::TextField> field, other;
    std::shared_ptr<fw::TextArea> area;
};

TEST_F(MenuWindowTest, EachWindowShowsTheSharedModelInAMenuBarOfItsOwn) {
    QMenuBar* shown = window->NativeWindow()->menuBar();
    // One native top action per top menu in the model: Sketch, Edit, Shape and Help.
    ASSERT_EQ(shown->actions().size(), 4);
    EXPECT_EQ(shown->actions()[0]->text(), "&Sketch");
    EXPECT_EQ(shown->actions()[3]->text(), "&Help");

    const QList<QAction*> edit = shown->actions()[1]->menu()->actions();
    ASSERT_EQ(edit.size(), 7);
    EXPECT_TRUE(edit[1]->isSeparator());
    EXPECT_EQ(edit[2]->text(), "Cu&t");
    // edit[5] is Delete, whose shortcut was assigned as "": it becomes no key sequence at all.
    EXPECT_TRUE(edit[5]->shortcut().isEmpty()) << "an empty shortcut is none";
    const QList<QAction*> shape = shown->actions()[2]->menu()->actions();
    ASSERT_EQ(shape.size(), 3);
    // Cmd in the model's text shows as Qt::CTRL in the native sequence.
    EXPECT_EQ(shape[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    EXPECT_TRUE(shape[1]->isSeparator());
    EXPECT_EQ(Action("&Save Sketch")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Quit and About items carry Qt's menu roles; a plain item has none.
    EXPECT_EQ(Action("E&xit")->menuRole(), QAction::QuitRole);
    EXPECT_EQ(Action("About Sketch Pad")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(Action("Flip")->menuRole(), QAction::NoRole);

    // A second window over the same model gets a separate QMenuBar and separate QActions.
    auto second = OpenWindow();
    ShowAndActivate(*second);
    QMenuBar* secondShown = second->NativeWindow()->menuBar();
    EXPECT_NE(secondShown, shown);
    EXPECT_NE(ActionOf(secondShown, "Paste as Shape"), Action("Paste as Shape"));

    // A change of the model reaches every window once the event loop has run.
    bar->Lookup("ShapePaste")->Text("Paste as &Shape");
    bar->Lookup("ShapeFlip")->Visible(false);
    // Until the event loop runs, the native menus may still show the old text and visibility.
    QCoreApplication::processEvents();
    for (QMenuBar* menus : {shown, secondShown}) {
        ASSERT_NE(ActionOf(menus, "Paste as &Shape"), nullptr);
        EXPECT_EQ(ActionOf(menus, "Paste as &Shape")->shortcut(),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
        ASSERT_NE(ActionOf(menus, "Flip"), nullptr);
        EXPECT_FALSE(ActionOf(menus, "Flip")->isVisible());
    }
}

TEST_F(MenuWindowTest, ShortcutRunsTheFrontWindowsHandlerWhateverTheCaseOfItsName) {
    int windowSaves = 0, appSaves = 0, windowShape = 0, appShape = 0;
    // Registered as "Sketchsave" while the item is "SketchSave"; the shortcut still reaches it, so
    // handler names match regardless of case.
    window->AddMenuHandler("Sketchsave", [&] { return ++windowSaves > 0; });
    app->AddMenuHandler("SketchSave", [&] { return ++appSaves > 0; });
    window->AddMenuHandler("ShapePaste", [&] { return ++windowShape > 0; });
    app->AddMenuHandler("ShapePaste", [&] { return ++appShape > 0; });

    field->SetFocus();
    // Focus is in a text field, yet both shortcuts go to the menu handlers.
    Key(Qt::Key_S, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(windowSaves, 1);
    EXPECT_EQ(windowShape, 1);
    // The window served both items, so the application's handlers for the same names never ran.
    EXPECT_EQ(appSaves, 0);
    EXPECT_EQ(appShape, 0);
    // The key was taken as a shortcut and typed nothing.
    EXPECT_EQ(Native(*field)->text(), "") << "the shortcut typed nothing into the field";
}

TEST_F(MenuWindowTest, TheApplicationServesWhatNoWindowServes) {
    int about = 0, windowCalls = 0;
    app->AddMenuHandler("HelpAbout", [&] { return ++about > 0; });
    // The window serves only SketchSave, so About falls through to the application.
    window->AddMenuHandler("Sketchsave", [&] { return ++windowCalls > 0; });
    Action("About Sketch Pad")->trigger();
    EXPECT_EQ(about, 1);
    EXPECT_EQ(windowCalls, 0);
}

TEST_F(MenuWindowTest, AnItemWithoutHandlerRunsNothing) {
    int calls = 0;
    // Handlers exist for every other name, including the ShapeMenu menu itself, but none for
    // ShapeFlip.
    for (const char* name : {"Sketchsave", "ShapePaste", "HelpAbout", "ShapeMenu"}) {
        window->AddMenuHandler(name, [&] { return ++calls > 0; });
        app->AddMenuHandler(name, [&] { return ++calls > 0; });
    }
    Native(*field)->setText("1.5");
    field->SetFocus();
    Action("Flip")->trigger();
    // Dispatch reports false when no handler and no standard edit action serve the item.
    EXPECT_FALSE(fw::DispatchMenuCommand(*bar->Lookup("ShapeFlip")));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Native(*field)->text(), "1.5");
    // An unserved item is not an error: nothing is reported through the fixture's services.
    EXPECT_TRUE(services->messages.empty());
}

TEST_F(MenuWindowTest, AnExceptionFromAHandlerIsReportedAndTheWindowGoesOn) {
    // The handler throws instead of returning a result.
    window->AddMenuHandler("Sketchsave", []() -> bool { throw fw::IOException("cannot write \"x.txt\""); });
    field->SetFocus();
    Key(Qt::Key_S, Qt::ControlModifier);
    // The exception became one message naming its class, instead of escaping the key event.
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_NE(services->messages[0].find("IOException"), std::string::npos) << services->messages[0];
    EXPECT_TRUE(window->IsOpen());
    // EditSelectAll has no handler, yet it is served as a standard edit item.
    EXPECT_TRUE(fw::DispatchMenuCommand(*bar->Lookup("EditSelectAll"))) << "still served after the report";
}

TEST_F(MenuWindowTest, StandardEditItemsActOnTheFocusedTextControl) {
    QLineEdit* source = Native(*field);
    QLineEdit* target = Native(*other);
    source->setText("1.5");
    field->SetFocus();
    // The sequence runs in order: Select All, then Copy puts 1.5 on the clipboard, Delete empties
    // the field, and Undo brings 1.5 back.
    Action("Select &All")->trigger();
    EXPECT_EQ(source->selectedText(), "1.5");
    Action("&Copy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.5");
    Action("&Delete")->trigger();
    EXPECT_EQ(source->text(), "");
    Action("&Undo")->trigger();
    EXPECT_EQ(source->text(), "1.5");

    target->setText("2");
    other->SetFocus();
    // Paste replaces the selected "2" instead of inserting next to it.
    target->selectAll();
    Action("&Paste")->trigger();
    EXPECT_EQ(target->text(), "1.5");

    auto* notes = qobject_cast<QPlainTextEdit*>(area->NativeWidget());
    ASSERT_NE(notes, nullptr);
    notes->setPlainText("notes");
    area->SetFocus();
    Action("Select &All")->trigger();
    // Cut on the text area takes its whole selected text onto the clipboard.
    Action("Cu&t")->trigger();
    EXPECT_EQ(notes->toPlainText(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "notes");
    EXPECT_EQ(source->text(), "1.5") << "only the focused control is touched";
}

TEST_F(MenuWindowTest, DeleteOnATextAreaTakesTheSelectionOnly) {
    auto* notes = qobject_cast<QPlainTextEdit*>(area->NativeWidget());
    ASSERT_NE(notes, nullptr);
    notes->setPlainText("old notes");
    area->SetFocus();
    QTextCursor cursor = notes->textCursor();
    cursor.setPosition(0);
    // Selects positions 0 to 4, "old ", so Delete should leave "notes".
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    notes->setTextCursor(cursor);
    Action("&Delete")->trigger();
    EXPECT_EQ(notes->toPlainText(), "notes");
}

TEST_F(MenuWindowTest, EditShortcutsInAFieldActOnceAndAShiftedPasteKeepsItsOwn) {
    int shapes = 0;
    window->AddMenuHandler("ShapePaste", [&] { return ++shapes > 0; });
    QGuiApplication::clipboard()->setText("12");
    field->SetFocus();
    // The field's own paste key and the menu's Paste must not both run, or the text would be
    // "1212".
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Native(*field)->text(), "12");
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Native(*field)->text(), "");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Native(*field)->text(), "12");
    // The shifted paste goes to the ShapePaste handler and leaves the field's text as it was.
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shapes, 1);
    EXPECT_EQ(Native(*field)->text(), "12");
}

TEST_F(MenuWindowTest, CopyOnTheResultsTableCopiesTheSelectedRows) {
    auto list = window->New<fw::Listbox>();
    window->AddControl(list, "Listbox1");
    list->Top(100);
    list->Height(100);
    list->ColumnCount(3);
    // Three rows whose second column holds 1, 2 or 3 after a lambda, so each row has a unique mark
    // to search for.
    for (const std::string first : {"1", "2", "3"})
        list->AddRow(fw::Array<std::string>{first, "λ" + first, "0.5"});
    // The item view may be the native widget itself or a child of it.
    auto* view = qobject_cast<QAbstractItemView*>(list->NativeWidget());
    if (!view)
        view = list->NativeWidget()->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    // The view must hold focus before Ctrl+A, or the key would not reach the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
    Key(Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selected every row; deselecting row 1 leaves rows 0 and 2.
    view->selectionModel()->select(view->model()->index(1, 0),
                                   QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // A sentinel shows that Ctrl+C overwrote the clipboard.
    services->clipboard = "before";
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services->clipboard, list->SelectedRowsText());
    EXPECT_NE(services->clipboard.find("1\tλ1\t0.5"), std::string::npos) << services->clipboard;
    // The deselected row 1 is absent from the copied text.
    EXPECT_EQ(services->clipboard.find("λ2"), std::string::npos) << services->clipboard;
}

// As under a menu bar that all windows share: a window with no bar of its own shows none, yet the
// application's bar's shortcuts work in it, dispatched to it first; Escape and the close key close it.
TEST_F(MenuWindowTest, AWindowWithoutABarOfItsOwnTakesTheApplicationsShortcutsAndClosesByItsKeys) {
    // The fixture window's handler counts too, to show that the panel's handler wins over it.
    int windowSaves = 0, panelSaves = 0, appShapes = 0;
    window->AddMenuHandler("Sketchsave", [&] { return ++windowSaves > 0; });
    app->AddMenuHandler("ShapePaste", [&] { return ++appShapes > 0; });
    // The panel never gets a MenuBar, so it has no bar of its own.
    const auto openPanel = [&] {
        auto panel = std::make_shared<fw::Window>();
        panel->Height(120);
        panel->Resizeable(false);
        panel->Constructor();
        ShowAndActivate(*panel);
        return panel;
    };
    auto panel = openPanel();
    panel->AddMenuHandler("SketchSave", [&] { return ++panelSaves > 0; });
    QMainWindow* native = panel->NativeWindow();
    EXPECT_EQ(native->menuWidget(), nullptr);
    // Height 120 is the whole window; no menu widget takes part of it.
    EXPECT_EQ(native->height(), 120) << "no room taken for a bar";

    // Keys go to the native window directly, since the panel has no focused control.
    QTest::keyClick(native, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(native, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // The panel serves SketchSave, so it gets the save key.
    EXPECT_EQ(panelSaves, 1) << "the front window's handler";
    EXPECT_EQ(windowSaves, 0);
    // The panel has no ShapePaste handler, so the application's handler runs.
    EXPECT_EQ(appShapes, 1) << "then the application's";

    // A shortcut changed in the bar follows once the event loop has run.
    bar->Lookup("SketchSave")->KeyboardShortcut("Cmd+E");
    QCoreApplication::processEvents();
    QTest::keyClick(native, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(panelSaves, 1) << "the old shortcut is gone";
    QTest::keyClick(native, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(panelSaves, 2);

    // Escape closes the bar-less panel.
    QTest::keyClick(native, Qt::Key_Escape);
    EXPECT_FALSE(panel->IsOpen());
    // The first panel is closed, so a new one is opened to try Ctrl+W.
    panel = openPanel();
    QTest::keyClick(panel->NativeWindow(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(panel->IsOpen()) << "the close-window key";

    // A window with a bar of its own is not closed by a key: it may hold the user's work.
    ShowAndActivate(*window);
    field->SetFocus();
    Key(Qt::Key_Escape, Qt::NoModifier);
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(window->IsOpen());
}

TEST_F(MenuWindowTest, TheQuitItemEndsTheEventLoop) {
    // Fires once exec has started, so Exit is triggered inside the running loop.
    QTimer::singleShot(0, [this] { Action("E&xit")->trigger(); });
    QTimer::singleShot(5000, [] { QApplication::exit(7); }); // a hang fails instead of blocking
    // Exit must end the loop with 0; the 5000 ms timer's 7 would fail the check instead of
    // hanging.
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
