// Which command a key or a menu item runs: in a window that shows no bar of its own, the shared bar's
// shortcuts against the keys that close the window, in a dialog the window below it, items the bar
// hides and a bar that changes; and the standard edit commands on controls that must not change.

#include "FakeServices.h"
#include "GuiFixture.h"
#include "framework/gui/Application.h"
#include "framework/gui/Controls.h"
#include "framework/gui/Menu.h"
#include "framework/gui/MenuDispatch.h"
#include "framework/gui/Window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ShortcutDispatchTest : public testing_support::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        auto file = Item("DrawingMenu", "&Drawing", "");
        bar->Append(file);
        file->Append(Item("DrawingClose", "Close Drawing", "Cmd+W"));
        file->Append(Item("DrawingHidden", "Hidden Command", "Cmd+H"));
        auto edit = Item("EditMenu", "&Edit", "");
        bar->Append(edit);
        for (const auto& [name, shortcut] : {std::pair<const char*, const char*>{"EditUndo", "Cmd+Z"},
                                             {"EditCut", "Cmd+X"},
                                             {"EditCopy", "Cmd+C"},
                                             {"EditPaste", "Cmd+V"},
                                             {"EditClear", ""},
                                             {"EditSelectAll", "Cmd+A"}})
            edit->Append(Item(name, name, shortcut));
        app = std::make_shared<fw::Application>();
        app->MenuBar(bar);
        fw::RuntimeRegisterAppObject(app);
    }
    static std::shared_ptr<fw::MenuItem> Item(const std::string& name, const std::string& text,
                                              const std::string& shortcut) {
        auto item = std::make_shared<fw::MenuItem>();
        item->Constructor();
        item->Name(name);
        item->Text(text);
        item->KeyboardShortcut(shortcut);
        item->Visible(true);
        return item;
    }
    // A window without a bar of its own (or with the given one), shown and active.
    static std::shared_ptr<fw::Window> OpenPanel(std::shared_ptr<fw::MenuBar> own = nullptr) {
        auto panel = std::make_shared<fw::Window>();
        if (own)
            panel->MenuBar(own);
        panel->Constructor();
        testing_support::ShowAndActivate(*panel);
        return panel;
    }

    std::shared_ptr<fw::MenuBar> bar = std::make_shared<fw::MenuBar>();
    std::shared_ptr<fw::Application> app;
};

// A command's shortcut wins over the close-window key; Escape still closes the window.
TEST_F(ShortcutDispatchTest, ACommandOnTheCloseKeyRunsAndTheWindowStaysOpen) {
    auto panel = OpenPanel();
    int closes = 0;
    panel->AddMenuHandler("DrawingClose", [&] { return ++closes > 0; });
    QTest::keyClick(panel->NativeWindow(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(panel->IsOpen());
    QTest::keyClick(panel->NativeWindow(), Qt::Key_Escape);
    EXPECT_FALSE(panel->IsOpen());
}

// A dialog kept above a window hands on the commands that it does not serve to that window, as a
// panel does to its document; a window kept above none hands them to the application alone, not to
// the window behind it.
TEST_F(ShortcutDispatchTest, ADialogHandsOnWhatItDoesNotServeToTheWindowItIsKeptAbove) {
    auto document = OpenPanel();
    int closes = 0;
    document->AddMenuHandler("DrawingClose", [&] { return ++closes > 0; });
    auto dialog = std::make_shared<fw::Window>();
    dialog->Frame(3);
    dialog->Constructor();
    ASSERT_EQ(dialog->NativeWindow()->parentWidget(), document->NativeWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog->NativeWindow(); }));
    QTest::keyClick(dialog->NativeWindow(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(dialog->IsOpen()) << "the command's key, not the close key";

    auto behind = OpenPanel();
    QTest::keyClick(behind->NativeWindow(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(closes, 1);
}

// An item the bar hides has no shortcut, and gets it back when shown again; each change of the bar
// reaches the window once the event loop has run.
TEST_F(ShortcutDispatchTest, AHiddenItemsShortcutRunsNothing) {
    auto panel = OpenPanel();
    int runs = 0;
    panel->AddMenuHandler("DrawingHidden", [&] { return ++runs > 0; });
    const auto press = [&] { QTest::keyClick(panel->NativeWindow(), Qt::Key_H, Qt::ControlModifier); };
    press();
    ASSERT_EQ(runs, 1);
    bar->Lookup("DrawingHidden")->Visible(false);
    QCoreApplication::processEvents();
    press();
    EXPECT_EQ(runs, 1);
    bar->Lookup("DrawingHidden")->Visible(true);
    QCoreApplication::processEvents();
    press();
    EXPECT_EQ(runs, 2);
}

// Option in a shortcut is the Alt key.
TEST_F(ShortcutDispatchTest, OptionInAShortcutIsAlt) {
    bar->Lookup("DrawingMenu")->Append(Item("DrawingLock", "Lock Layer", "Cmd+Option+L"));
    auto panel = OpenPanel();
    int locks = 0;
    panel->AddMenuHandler("DrawingLock", [&] { return ++locks > 0; });
    QTest::keyClick(panel->NativeWindow(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(locks, 0);
    QTest::keyClick(panel->NativeWindow(), Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(locks, 1);
}

// The application's bar changed while the window was in the back: the window takes the new bar's
// shortcuts once it is active again.
TEST_F(ShortcutDispatchTest, AWindowTakesTheApplicationsNewBarsShortcutsWhenActivatedAgain) {
    auto panel = OpenPanel();
    auto front = OpenPanel();
    int flips = 0;
    panel->AddMenuHandler("ShapeFlip", [&] { return ++flips > 0; });
    auto shapes = std::make_shared<fw::MenuBar>();
    auto shapeMenu = Item("ShapeMenu", "&Shape", "");
    shapes->Append(shapeMenu);
    shapeMenu->Append(Item("ShapeFlip", "Flip", "Cmd+K"));
    app->MenuBar(shapes);
    testing_support::ShowAndActivate(*panel);
    QTest::keyClick(panel->NativeWindow(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(flips, 1);
}

// Undo, Cut, Paste and Delete change no read-only control, and Delete with nothing selected deletes
// nothing; Copy on a list with no row selected leaves the clipboard as it was.
TEST_F(ShortcutDispatchTest, EditCommandsLeaveReadOnlyTextAndUnselectedTextAlone) {
    auto window = OpenPanel(bar);
    auto field = window->New<fw::TextField>();
    window->AddControl(field, "TextField1");
    auto fixed = window->New<fw::TextField>();
    window->AddControl(fixed, "TextField2");
    fixed->Top(30);
    auto area = window->New<fw::TextArea>();
    window->AddControl(area, "TextArea1");
    area->Top(60);
    auto list = window->New<fw::Listbox>();
    window->AddControl(list, "Listbox1");
    list->Top(200);
    list->ColumnCount(2);
    list->AddRow(fw::Array<std::string>{"1", "3.5"});
    const auto clear = [&] { fw::DispatchMenuCommand(*bar->Lookup("EditClear")); };
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k, Qt::ControlModifier); };
    const auto focus = [](fw::RectControl& control) {
        control.SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return control.HasFocus(); }));
    };

    focus(*field);
    QTest::keyClicks(field->NativeWidget(), "1.5");
    QTest::keyClick(field->NativeWidget(), Qt::Key_Home);
    clear();
    EXPECT_EQ(field->Text(), "1.5") << "Delete with nothing selected";

    // Typed by the user, then made read-only: not even Undo takes the typing back.
    focus(*fixed);
    QTest::keyClicks(fixed->NativeWidget(), "2.5");
    fixed->SetPropertyValue("ReadOnly", true);
    QGuiApplication::clipboard()->setText("9");
    area->Text("notes");
    area->SetPropertyValue("ReadOnly", true);
    for (fw::RectControl* control :
         {static_cast<fw::RectControl*>(fixed.get()), static_cast<fw::RectControl*>(area.get())}) {
        focus(*control);
        key(Qt::Key_A);
        key(Qt::Key_X);
        key(Qt::Key_V);
        clear();
        key(Qt::Key_Z);
    }
    EXPECT_EQ(fixed->Text(), "2.5");
    EXPECT_EQ(area->Text(), "notes");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "9");

    services->clipboard = "before";
    focus(*list);
    key(Qt::Key_C);
    EXPECT_EQ(services->clipboard, "before");
}

} // namespace
