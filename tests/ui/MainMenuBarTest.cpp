// The shared menu bar: its sixteen entries, one shared instance, and a failed construction.

#include "ui/MainMenuBar.h"
#include "GoldenDesigns.h"
#include "ShellFixture.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Menu.h"

#include <string>

namespace {

void ExpectEntry(const fw::MenuItem& entry, const golden::MenuEntry& expected) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(entry.Name(), expected.name);
    EXPECT_EQ(entry.ClassName(), expected.className);
    EXPECT_EQ(entry.Text(), expected.text);
    EXPECT_EQ(entry.KeyboardShortcutAssigned(), expected.shortcut.has_value());
    EXPECT_EQ(entry.KeyboardShortcut(), expected.shortcut.value_or(""));
    EXPECT_TRUE(entry.AutoEnable());
    EXPECT_TRUE(entry.Visible());
}

// The whole tree, menu by menu and item by item in order, with nothing below the items.
void ExpectTree(const fw::MenuItem& bar) {
    ASSERT_EQ(bar.Count(), static_cast<std::int64_t>(golden::kMenuBar.size()));
    for (std::size_t m = 0; m < golden::kMenuBar.size(); ++m) {
        const auto& [expectedMenu, expectedItems] = golden::kMenuBar[m];
        const auto menu = bar.Item(static_cast<std::int64_t>(m));
        ExpectEntry(*menu, expectedMenu);
        ASSERT_EQ(menu->Count(), static_cast<std::int64_t>(expectedItems.size())) << expectedMenu.name;
        for (std::size_t i = 0; i < expectedItems.size(); ++i) {
            const auto item = menu->Item(static_cast<std::int64_t>(i));
            ExpectEntry(*item, expectedItems[i]);
            EXPECT_EQ(item->Count(), 0) << expectedItems[i].name;
        }
    }
}

using MainMenuBarTest = ShellFixture;

TEST_F(MainMenuBarTest, HasNoBarBeforeItsFirstUse) {
    EXPECT_EQ(MainMenuBar::_implicitInstance, nullptr);
}

TEST_F(MainMenuBarTest, BuildsTheThreeMenusAndThirteenItemsOnceForEveryCaller) {
    const auto bar = MainMenuBar::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MainMenuBar::_implicitInstance, bar);
    ExpectTree(*bar);

    // A second caller gets the same bar, not a second set of menus.
    EXPECT_EQ(MainMenuBar::Instance(), bar);
    ExpectTree(*bar);

    const auto edit = bar->Child("EditMenu");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text(), "&Edit");
    EXPECT_EQ(bar->Lookup("WindowAboutQuarvel"), bar->Child("WindowMenu")->Item(1));
}

// Builds the File and Edit menus, then fails as a framework call would; the Window menu must then
// not be built.
class FailingBar : public MainMenuBar {
public:
    explicit FailingBar(bool& windowMenuBuilt) : windowMenuBuilt_(windowMenuBuilt) {}
    void Untitled1() override {
        MainMenuBar::Untitled1();
        throw fw::NilObjectException("nil menu");
    }
    void Untitled2() override {
        windowMenuBuilt_ = true;
        MainMenuBar::Untitled2();
    }

private:
    bool& windowMenuBuilt_;
};

TEST_F(MainMenuBarTest, LeavesNoSharedBarWhenConstructionFailsAndBuildsAFreshOneNextTime) {
    std::weak_ptr<FailingBar> failed;
    bool windowMenuBuilt = false;
    EXPECT_THROW(MainMenuBar::Instance([&] {
                     auto bar = std::make_shared<FailingBar>(windowMenuBuilt);
                     failed = bar;
                     return bar;
                 }),
                 fw::NilObjectException);
    EXPECT_EQ(MainMenuBar::_implicitInstance, nullptr);
    // Nothing holds on to the half-built bar.
    EXPECT_TRUE(failed.expired());
    EXPECT_FALSE(windowMenuBuilt);

    const auto bar = MainMenuBar::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<FailingBar>(bar), nullptr);
    EXPECT_EQ(MainMenuBar::_implicitInstance, bar);
    ExpectTree(*bar);
}

} // namespace
