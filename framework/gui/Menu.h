#pragma once

#include "framework/gui/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// A menu entry and, through its children, a menu tree. The tree is a model: each window that takes
// a menu bar shows it in a native menu bar of its own, so one bar can serve several windows.
class MenuItem : public Object {
public:
    MenuItem() = default;
    ~MenuItem() override;
    // An entry sits in one place of one tree.
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    std::string ClassName() const override { return "MenuItem"; }

    // The default construction of an entry.
    void Constructor();

    std::string Name() const { return name_; }
    void Name(const std::string& value);
    // "&" marks the letter that follows it; "-" makes the entry a separator.
    std::string Text() const { return text_; }
    void Text(const std::string& value);
    // In the notation "Cmd+S", "Cmd+Shift+V"; shown as the platform's key equivalent (Ctrl on Linux).
    std::string KeyboardShortcut() const { return shortcut_.value_or(""); }
    void KeyboardShortcut(const std::string& value);
    bool KeyboardShortcutAssigned() const { return shortcut_.has_value(); }
    bool AutoEnable() const { return autoEnable_; }
    void AutoEnable(bool value);
    bool Visible() const { return visible_; }
    void Visible(bool value);

    // Raises NilObjectException for nil, and RuntimeException for an entry that sits in a menu
    // already or that would hold itself.
    void Append(const std::shared_ptr<MenuItem>& item);
    // A direct child by its exact name; nil when none.
    std::shared_ptr<MenuItem> Child(const std::string& name) const;
    // An entry anywhere below this one by its exact name, depth first; nil when none.
    std::shared_ptr<MenuItem> Lookup(const std::string& name) const;
    std::int64_t Count() const { return static_cast<std::int64_t>(children_.size()); }
    // Raises OutOfBoundsException outside 0 to Count - 1.
    std::shared_ptr<MenuItem> Item(std::int64_t index) const;
    const std::vector<std::shared_ptr<MenuItem>>& Children() const { return children_; }

    // Bumped whenever this entry or anything below it changes, so shown menus can follow.
    std::uint64_t Revision() const;

private:
    void Touch();
    std::string name_, text_;
    std::optional<std::string> shortcut_;
    bool autoEnable_ = false, visible_ = true;
    std::vector<std::shared_ptr<MenuItem>> children_;
    MenuItem* parent_ = nullptr;
    std::uint64_t revision_ = 0;
};

class MenuBar : public MenuItem {
public:
    std::string ClassName() const override { return "MenuBar"; }
};

// The About item: on macOS it goes to the application menu.
class AppleMenuItem : public MenuItem {
public:
    std::string ClassName() const override { return "AppleMenuItem"; }
};

// The Quit item: choosing it quits the application.
class QuitMenuItem : public MenuItem {
public:
    std::string ClassName() const override { return "QuitMenuItem"; }
};

// Called after any entry of any menu tree changes, so that what shows the menus can follow them; the
// native menu bars set it. Nil (the default): nothing is told.
using MenuChangedHook = void (*)();
void SetMenuChangedHook(MenuChangedHook hook);

} // namespace fw
