#pragma once

#include "framework/gui/Application.h"
#include "framework/gui/Object.h"

#include <memory>

// Quarvel's application object: one instance, made and registered at start-up. It handles none of
// the application's events, so an exception that escapes a handler gets the framework's report.
class App : public fw::Application {
public:
    std::string ClassName() const override { return "App"; }

    // The registered application object (nil before start-up has registered one).
    static std::shared_ptr<App> Instance();

    static void ctblinit();
    static const fw::ClassInfo& Lookup();

    void Constructor();
    // About: shows the About window, without modality.
    bool WindowAboutQuarvel_Action();
};
