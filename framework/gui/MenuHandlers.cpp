#include "framework/gui/MenuHandlers.h"

#include "framework/gui/Helpers.h"

namespace fw {

void MenuHandlers::Add(const std::string& name, std::function<bool()> handler) {
    handlers_[LowerCase(name)] = std::move(handler);
}

bool MenuHandlers::Handle(const std::string& name, bool* result) const {
    const auto found = handlers_.find(LowerCase(name));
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
