#pragma once

// Internal to framework/gui: the runtime's list of open windows, front first, which keeps them
// alive. A window joins it when it opens, comes to its front when activated and leaves it when it
// closes.

#include <memory>

namespace fw {

class Window;

namespace detail {

void RegisterOpenWindow(const std::shared_ptr<Window>& window);
void UnregisterOpenWindow(const Window& window);
void BringToFront(const Window& window);

} // namespace detail

} // namespace fw
