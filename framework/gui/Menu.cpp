#include "framework/gui/Menu.h"

#include "framework/gui/Application.h"
#include "framework/gui/Controls.h"
#include "framework/gui/MenuNative.h"
#include "framework/gui/Runtime.h"
#include "framework/gui/Services.h"
#include "framework/gui/Window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace fw {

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
    for (MenuItem* up = this; up; up = up->parent_)
        ++up->revision_;
    detail::MenuModelChanged();
}

namespace {

std::shared_ptr<Window> FrontWindow() {
    const auto windows = OpenWindows();
    if (QWidget* active = QApplication::activeWindow())
        for (const auto& window : windows)
            if (window && window->NativeWindow() == active)
                return window;
    return windows.empty() ? nullptr : windows.front();
}

std::shared_ptr<Listbox> ListboxShowing(const QWidget* widget) {
    for (const auto& window : OpenWindows()) {
        if (!window)
            continue;
        for (const auto& control : window->Controls()) {
            auto list = std::dynamic_pointer_cast<Listbox>(control);
            if (!list)
                continue;
            const QWidget* native = list->NativeWidget();
            if (native && (native == widget || native->isAncestorOf(widget)))
                return list;
        }
    }
    return nullptr;
}

// The standard edit commands act on the control that has the keyboard focus.
bool RunEditCommand(const std::string& name) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;

    if (auto* field = qobject_cast<QLineEdit*>(focus)) {
        const bool editable = !field->isReadOnly();
        if (name == "EditUndo" && editable)
            field->undo();
        else if (name == "EditCut" && editable)
            field->cut();
        else if (name == "EditCopy")
            field->copy();
        else if (name == "EditPaste" && editable)
            field->paste();
        else if (name == "EditClear" && editable && field->hasSelectedText())
            field->del();
        else if (name == "EditSelectAll")
            field->selectAll();
        else
            return false;
        return true;
    }

    if (auto* area = qobject_cast<QPlainTextEdit*>(focus)) {
        const bool editable = !area->isReadOnly();
        if (name == "EditUndo" && editable)
            area->undo();
        else if (name == "EditCut" && editable)
            area->cut();
        else if (name == "EditCopy")
            area->copy();
        else if (name == "EditPaste" && editable)
            area->paste();
        else if (name == "EditClear" && editable) {
            QTextCursor cursor = area->textCursor();
            cursor.removeSelectedText();
            area->setTextCursor(cursor);
        } else if (name == "EditSelectAll")
            area->selectAll();
        else
            return false;
        return true;
    }

    if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
        if (name == "EditCopy") {
            auto list = ListboxShowing(view);
            if (!list)
                return false;
            // Nothing selected leaves the clipboard as it was.
            const std::string rows = list->SelectedRowsText();
            if (!rows.empty())
                Services().SetClipboardText(rows);
            return true;
        }
        if (name == "EditSelectAll") {
            // The shortcut reaches the menu before the view, so the view's own Select All goes here.
            view->selectAll();
            return true;
        }
    }
    return false;
}

} // namespace

bool DispatchMenuCommand(const MenuItem& item) {
    const std::string name = item.Name();
    if (auto window = FrontWindow(); window && window->HandleMenu(name))
        return true;
    if (auto app = GetAppObject(); app && app->HandleMenu(name))
        return true;
    if (dynamic_cast<const QuitMenuItem*>(&item)) {
        RuntimeQuit();
        return true;
    }
    return RunEditCommand(name);
}

} // namespace fw
