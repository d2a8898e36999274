#pragma once

// Internal to framework/gui: the list of open windows, front first, which keeps them alive. A window
// joins it when it opens, comes to its front when activated and leaves it when it closes; the
// runtime finds windows in it and closes them at the end.

#include <memory>
#include <vector>

namespace fw {

class Window;

namespace detail {

std::vector<std::shared_ptr<Window>>& OpenWindowList();
void RegisterOpenWindow(const std::shared_ptr<Window>& window);
void UnregisterOpenWindow(const Window& window);
void BringToFront(const Window& window);

} // namespace detail

} // namespace fw
