#pragma once

// Internal to framework/gui: the list of open windows, front first, which keeps them alive. A window
// joins it when it opens, comes to its front when activated and leaves it when it closes; the
// runtime finds windows in it and closes them at the end, menu commands go to the window in front,
// and message boxes and the save dialog belong to it.

#include <memory>
#include <vector>

namespace fw {

class Window;

namespace detail {

std::vector<std::shared_ptr<Window>>& OpenWindowList();
void RegisterOpenWindow(const std::shared_ptr<Window>& window);
void UnregisterOpenWindow(const Window& window);
void BringToFront(const Window& window);

// The window in front: the active window when it is one of the open windows, else the first of the
// list; nil when none is open.
std::shared_ptr<Window> FrontWindow();
// The open window that a dialog is kept above; nil for a window kept above none.
std::shared_ptr<Window> WindowBelow(const Window& dialog);

} // namespace detail

} // namespace fw
