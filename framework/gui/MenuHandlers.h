#pragma once

#include "framework/gui/Helpers.h"

#include <functional>
#include <map>
#include <string>

namespace fw {

// Menu handlers registered under handler names. A name serves the menu item of that name, matched
// without regard to case ("FilesaveText" serves "FileSaveText"); a name added again in any case
// replaces the handler.
class MenuHandlers {
public:
    void Add(const std::string& name, std::function<bool()> handler);
    // Runs the handler registered under name and stores its Boolean in result; false when there is none.
    bool Handle(const std::string& name, bool* result = nullptr) const;

private:
    std::map<std::string, std::function<bool()>, NoCaseLess> handlers_;
};

} // namespace fw
