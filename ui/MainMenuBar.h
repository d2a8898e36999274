#pragma once

#include "framework/gui/Menu.h"
#include "framework/gui/Object.h"

#include <functional>
#include <memory>

// The one menu bar of Quarvel, with the File, Edit and Window menus. A single shared bar serves the
// application object and the main window; which code answers a command is bound elsewhere, by name.
class MainMenuBar : public fw::MenuBar {
public:
    std::string ClassName() const override { return "MainMenuBar.MainMenuBar"; }

    // The shared bar, built on first use and kept for the whole run.
    static std::shared_ptr<MainMenuBar> Instance();
    // The same with the bar made by make; a construction that fails leaves no shared bar behind, so
    // the next call starts afresh. Instance() makes a plain MainMenuBar.
    static std::shared_ptr<MainMenuBar> Instance(const std::function<std::shared_ptr<MainMenuBar>()>& make);

    static std::shared_ptr<MainMenuBar> _implicitInstance;
    // Initialiser of the global: no bar until the first Instance().
    static void _implicitInstance_Init();

    static void ctblinit();
    // The class record; the entry lookup by name stays available beside it.
    static const fw::ClassInfo& Lookup();
    using fw::MenuItem::Lookup;

    // Builds the three menus, in order.
    void Constructor();
    virtual void Untitled0(); // File
    virtual void Untitled1(); // Edit
    virtual void Untitled2(); // Window
};
