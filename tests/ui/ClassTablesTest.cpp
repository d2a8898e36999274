// Quarvel's four classes as the runtime knows them after the initialiser pass: the name and the parent,
// and objects made by class of the right kind.

#include "ShellFixture.h"
#include "framework/gui/ClassRegistry.h"
#include "ui/Aboutwindow.h"
#include "ui/App.h"
#include "ui/MainMenuBar.h"
#include "ui/Window1.h"

#include <memory>
#include <string>

namespace {

struct ExpectedClass {
    std::string name, parent;
    const fw::ClassInfo& (*lookup)();
    // Whether an object made by the class is of its C++ class.
    bool (*madeAsItsClass)(const std::shared_ptr<fw::Object>&);
};

template <class T> bool MadeAs(const std::shared_ptr<fw::Object>& object) {
    return std::dynamic_pointer_cast<T>(object) != nullptr;
}

const ExpectedClass kClasses[] = {
    {"App", "Application", App::Lookup, MadeAs<App>},
    {"Window1.Window1", "Window", Window1::Lookup, MadeAs<Window1>},
    {"MainMenuBar.MainMenuBar", "MenuBar", MainMenuBar::Lookup, MadeAs<MainMenuBar>},
    {"Aboutwindow.Aboutwindow", "Window", Aboutwindow::Lookup, MadeAs<Aboutwindow>},
};

using ClassTablesTest = ShellFixture;

TEST_F(ClassTablesTest, EachClassIsRegisteredOnceWithItsParent) {
    for (const ExpectedClass& expected : kClasses) {
        SCOPED_TRACE(expected.name);
        const fw::ClassInfo* registered = fw::RuntimeFindClass(expected.name);
        ASSERT_NE(registered, nullptr);
        ASSERT_NE(registered->parent, nullptr);
        EXPECT_EQ(registered->parent->name, expected.parent);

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
