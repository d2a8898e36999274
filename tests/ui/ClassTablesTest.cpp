// Quarvel's four classes as the runtime knows them after the initialiser pass: the name, the parent,
// the method table in slot order and the own properties, and objects made by class of the right kind.

#include "ShellFixture.h"
#include "framework/gui/ClassRegistry.h"
#include "ui/Aboutwindow.h"
#include "ui/App.h"
#include "ui/MainMenuBar.h"
#include "ui/Window1.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ExpectedClass {
    std::string name, parent;
    std::vector<std::string> methods;
    std::vector<std::pair<std::string, std::string>> properties;
    const fw::ClassInfo& (*lookup)();
    // Whether an object made by the class is of its C++ class.
    bool (*madeAsItsClass)(const std::shared_ptr<fw::Object>&);
};

template <class T> bool MadeAs(const std::shared_ptr<fw::Object>& object) {
    return std::dynamic_pointer_cast<T>(object) != nullptr;
}

// clang-format off
const ExpectedClass kClasses[] = {
    {"App", "Application",
     {"WindowAboutQuarvel_Action", "Constructor"},
     {}, App::Lookup, MadeAs<App>},
    {"Window1.Window1", "Window",
     {"Layout", "CreateControls", "CreateControls0",
      "TextArea1", "Label1", "PushButton1", "GroupBox1", "TextField9", "TextField6", "TextField3", "TextField8",
      "TextField5", "TextField2", "TextField7", "TextField4", "TextField1", "Listbox1", "Label2", "Separator1",
      "PushButton1_Action", "TextField6_LostFocus", "TextField3_LostFocus", "TextField8_LostFocus",
      "TextField2_LostFocus", "TextField7_LostFocus", "TextField4_LostFocus", "Listbox1_Open",
      "WindowMenu", "WindowAboutQuarvel", "WindowQuarvel", "EditMenu", "EditSelectAll", "EditSeparator2",
      "EditClear", "EditPasteMatrix", "EditPaste", "EditCopy", "EditCut", "EditSeparator1", "EditUndo",
      "FileMenu", "FileQuit", "FileSaveText",
      "AddMenuHandlers",
      "Event_MouseMove", "Event_MouseDown", "Event_MouseUp", "Event_MouseDrag",
      "FilesaveText_Action", "EditPasteMatrix_Action"},
     {{"LBdefaultHt", "Integer"}, {"TAdefaultHt", "Integer"}, {"splitDrag", "Boolean"},
      {"ySplitInit", "Integer"}, {"defaultTopTA", "Integer"}},
     Window1::Lookup, MadeAs<Window1>},
    {"MainMenuBar.MainMenuBar", "MenuBar",
     {"Constructor", "Untitled0", "Untitled1", "Untitled2"},
     {}, MainMenuBar::Lookup, MadeAs<MainMenuBar>},
    {"Aboutwindow.Aboutwindow", "Window",
     {"Layout", "CreateControls", "CreateControls0", "Label1", "Label2", "Label3", "Label4", "Label5"},
     {}, Aboutwindow::Lookup, MadeAs<Aboutwindow>},
};
// clang-format on

using ClassTablesTest = ShellFixture;

TEST_F(ClassTablesTest, EachClassIsRegisteredOnceWithItsParentMethodTableAndProperties) {
    for (const ExpectedClass& expected : kClasses) {
        SCOPED_TRACE(expected.name);
        const fw::ClassInfo* registered = fw::RuntimeFindClass(expected.name);
        ASSERT_NE(registered, nullptr);
        ASSERT_NE(registered->parent, nullptr);
        EXPECT_EQ(registered->parent->name, expected.parent);
        EXPECT_EQ(registered->methods, expected.methods);
        EXPECT_EQ(registered->properties, expected.properties);

        // The lookup gives the one registered record, and registering again changes nothing.
        EXPECT_EQ(&expected.lookup(), registered);
        App::ctblinit();
        Window1::ctblinit();
        MainMenuBar::ctblinit();
        Aboutwindow::ctblinit();
        EXPECT_EQ(fw::RuntimeFindClass(expected.name), registered);

        const std::shared_ptr<fw::Object> made = fw::RuntimeNewObject(*registered);
        EXPECT_TRUE(expected.madeAsItsClass(made));
        EXPECT_EQ(made->Class(), registered);
    }
}

} // namespace
