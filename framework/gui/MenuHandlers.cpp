#include "framework/gui/MenuHandlers.h"

namespace fw {

void MenuHandlers::Add(const std::string& name, std::function<bool()> handler) {
    handlers_.insert_or_assign(name, std::move(handler));
}

bool MenuHandlers::Handle(const std::string& name, bool* result) const {
    const auto found = handlers_.find(name);
    if (found == handlers_.end() || !found->second)
        return false;
    // A copy: the handler may replace itself while it runs.
    const std::function<bool()> handler = found->second;
    const bool handled = handler();
    if (result)
        *result = handled;
    return true;
}

} // namespace fw
