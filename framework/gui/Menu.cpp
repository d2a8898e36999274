/*
 * Keeps a menu tree model. Each setter stores its value and then calls Touch, which raises the
 * revision of the entry and of every ancestor, then calls the process-wide changed hook if one is
 * set. Append links a child to this entry through a raw parent pointer, while the shared pointers
 * in children_ own it. The destructor clears those parent pointers.
 */
#include "framework/gui/Menu.h"

#include "framework/core/Exceptions.h"

namespace fw {

namespace {

// Nil until SetMenuChangedHook is called, so earlier changes still raise revisions but tell
// nobody.
MenuChangedHook changedHook = nullptr;

} // namespace

void SetMenuChangedHook(MenuChangedHook hook) {
    changedHook = hook;
}

MenuItem::~MenuItem() {
    // Entries held elsewhere outlive their menu: they must not reach back into it.
    for (const auto& child : children_)
        child->parent_ = nullptr;
}

void MenuItem::Constructor() {
    Touch();
}

void MenuItem::Name(const std::string& value) {
    name_ = value;
    Touch();
}

void MenuItem::Text(const std::string& value) {
    text_ = value;
    Touch();
}

void MenuItem::KeyboardShortcut(const std::string& value) {
    shortcut_ = value;
    Touch();
}

void MenuItem::AutoEnable(bool value) {
    autoEnable_ = value;
    Touch();
}

void MenuItem::Visible(bool value) {
    visible_ = value;
    Touch();
}

void MenuItem::Append(const std::shared_ptr<MenuItem>& item) {
    NotNil(item, "menu item");
    if (item->parent_)
        throw RuntimeException("the menu item \"" + item->name_ + "\" is in a menu already");
    // Walking up from this entry catches an item that is this entry or any of its ancestors, which
    // would make a cycle.
    for (const MenuItem* up = this; up; up = up->parent_)
        if (up == item.get())
            throw RuntimeException("the menu item \"" + item->name_ + "\" cannot hold itself");
    item->parent_ = this;
    children_.push_back(item);
    Touch();
}

std::shared_ptr<MenuItem> MenuItem::Child(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name)
            return child;
    return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::Lookup(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name)
            return child;
        // Depth first, so a match under an earlier child wins over a later direct child of the
        // same name.
        if (auto found = child->Lookup(name))
            return found;
    }
    return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::Item(std::int64_t index) const {
    if (index < 0 || index >= Count())
        throw OutOfBoundsException("menu item index " + std::to_string(index) + " is outside 0 to " +
                                   std::to_string(Count() - 1));
    return children_[static_cast<std::size_t>(index)];
}

std::uint64_t MenuItem::Revision() const {
    return revision_;
}

void MenuItem::Touch() {
    // Because every ancestor is raised, a bar's Revision changes whenever any entry below it
    // changes.
    for (MenuItem* up = this; up; up = up->parent_)
        ++up->revision_;
    if (changedHook)
        changedHook();
}

} // namespace fw
