/*
 * Keeps the list of open windows, front first, whose shared pointers keep each window alive.
 * Registering puts a window not yet listed at the front, BringToFront moves a listed one there
 * without reordering the rest, and unregistering removes it. FrontWindow prefers Qt's active
 * window when it is one of the listed windows, and WindowBelow maps a dialog's native parent back
 * to its listed window.
 */
#include "framework/gui/OpenWindows.h"

#include "framework/gui/Window.h"

#include <QApplication>
#include <QMainWindow>

#include <algorithm>

namespace fw::detail {

std::vector<std::shared_ptr<Window>>& OpenWindowList() {
    // Never destroyed: windows may still be closing while the process ends.
    static auto* windows = new std::vector<std::shared_ptr<Window>>;
    return *windows;
}

void RegisterOpenWindow(const std::shared_ptr<Window>& window) {
    auto& windows = OpenWindowList();
    // A window already listed keeps its place: registering it twice neither duplicates it nor
    // brings it forward.
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.insert(windows.begin(), window);
}

void UnregisterOpenWindow(const Window& window) {
    auto& windows = OpenWindowList();
    // Dropped outside the list first: the window may go with its last reference.
    std::shared_ptr<Window> dropped;
    auto found =
        std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == &window; });
    if (found != windows.end()) {
        dropped = *found;
        windows.erase(found);
    }
}

void BringToFront(const Window& window) {
    auto& windows = OpenWindowList();
    auto found =
        std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == &window; });
    if (found != windows.end())
        std::rotate(windows.begin(), found, found + 1);
}

namespace {

std::shared_ptr<Window> OpenWindowShowing(const QWidget* native) {
    if (!native)
        return nullptr;
    for (const auto& window : OpenWindowList())
        if (window && window->NativeWindow() == native)
            return window;
    return nullptr;
}

} // namespace

std::shared_ptr<Window> FrontWindow() {
    if (auto active = OpenWindowShowing(QApplication::activeWindow()))
        return active;
    const auto& windows = OpenWindowList();
    return windows.empty() ? nullptr : windows.front();
}

std::shared_ptr<Window> WindowBelow(const Window& dialog) {
    const QMainWindow* native = dialog.NativeWindow();
    return native ? OpenWindowShowing(native->parentWidget()) : nullptr;
}

} // namespace fw::detail
