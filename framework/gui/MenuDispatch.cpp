#include "framework/gui/MenuDispatch.h"

#include "framework/gui/Application.h"
#include "framework/gui/Controls.h"
#include "framework/gui/Menu.h"
#include "framework/gui/OpenWindows.h"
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

namespace {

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

// Delete takes the selection only: with nothing selected, a line edit's own delete would take the
// character after the cursor.
bool DeleteSelection(QLineEdit& field) {
    if (!field.hasSelectedText())
        return false;
    field.del();
    return true;
}

bool DeleteSelection(QPlainTextEdit& area) {
    QTextCursor cursor = area.textCursor();
    cursor.removeSelectedText();
    area.setTextCursor(cursor);
    return true;
}

// The standard edit commands on a text control, a line or an area alike; a read-only one only copies
// and selects.
template <class TextControl> bool RunTextCommand(TextControl& text, const std::string& name) {
    if (name == "EditCopy")
        text.copy();
    else if (name == "EditSelectAll")
        text.selectAll();
    else if (text.isReadOnly())
        return false;
    else if (name == "EditUndo")
        text.undo();
    else if (name == "EditCut")
        text.cut();
    else if (name == "EditPaste")
        text.paste();
    else if (name == "EditClear")
        return DeleteSelection(text);
    else
        return false;
    return true;
}

// The standard edit commands act on the control that has the keyboard focus.
bool RunEditCommand(const std::string& name) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (auto* field = qobject_cast<QLineEdit*>(focus))
        return RunTextCommand(*field, name);
    if (auto* area = qobject_cast<QPlainTextEdit*>(focus))
        return RunTextCommand(*area, name);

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
    // A dialog hands on what it does not serve to the window it is kept above, as a panel does to its
    // document.
    for (auto window = detail::FrontWindow(); window; window = detail::WindowBelow(*window))
        if (window->HandleMenu(name))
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
