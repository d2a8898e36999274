#include "framework/gui/OpenWindows.h"

#include <algorithm>

namespace fw::detail {

std::vector<std::shared_ptr<Window>>& OpenWindowList() {
    // Never destroyed: windows may still be closing while the process ends.
    static auto* windows = new std::vector<std::shared_ptr<Window>>;
    return *windows;
}

void RegisterOpenWindow(const std::shared_ptr<Window>& window) {
    auto& windows = OpenWindowList();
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

} // namespace fw::detail
