#pragma once

#include "framework/gui/MenuHandlers.h"
#include "framework/gui/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace fw {

class MenuBar;

struct VersionData {
    std::int64_t major = 0, minor = 0, bug = 0, nonRelease = 0, stageCode = 0;
    std::string longVersion, shortVersion, packageInfo;
};

class Application : public Object {
public:
    std::string ClassName() const override { return "Application"; }

    static void SetSupportsHiDPI(bool supported);
    static bool SupportsHiDPI();

    void _x_SetVersionData(std::int64_t major, std::int64_t minor, std::int64_t bug, std::int64_t nonRelease,
                           std::int64_t stageCode, const std::string& longVersion,
                           const std::string& shortVersion, const std::string& packageInfo);
    const VersionData& Version() const { return version_; }

    std::shared_ptr<fw::MenuBar> MenuBar() const { return menuBar_; }
    void MenuBar(std::shared_ptr<fw::MenuBar> bar) { menuBar_ = std::move(bar); }

    // A handler registered under a name serves the menu item of that name (matched without regard
    // to case) when no front window serves it.
    void AddMenuHandler(const std::string& name, std::function<bool()> handler);
    // Runs the handler registered under name; false when there is none.
    bool HandleMenu(const std::string& name, bool* result = nullptr);

private:
    VersionData version_;
    std::shared_ptr<fw::MenuBar> menuBar_;
    MenuHandlers menuHandlers_;
};

// The application object, registered by the program at start-up; nil before.
void RuntimeRegisterAppObject(std::shared_ptr<Application> app);
std::shared_ptr<Application> GetAppObject();

} // namespace fw
