#pragma once

// Between the window layer and the menus: how a window shows a menu-bar model. Internal to
// framework/gui.

#include <memory>

class QMainWindow;

namespace fw {
class MenuBar;
namespace detail {

// Shows bar in the window's native menu bar (replacing what it showed), or clears it for nil.
// Choosing an item dispatches it with DispatchMenuCommand; shortcuts work while the window is active.
void ShowMenuBar(QMainWindow& window, const std::shared_ptr<MenuBar>& bar, bool visible);

// For a window that shows no menu bar of its own: while it is active, the shortcuts of bar (the
// application's) run their commands as the menu would, and Escape and the platform's close-window key
// close the window; no bar is shown. DropMenuShortcuts takes them away again.
void ServeMenuShortcuts(QMainWindow& window, const std::shared_ptr<MenuBar>& bar);
void DropMenuShortcuts(QMainWindow& window);

} // namespace detail
} // namespace fw
