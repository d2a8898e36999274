#pragma once

#include "FakeServices.h"
#include "framework/gui/Runtime.h"
#include "framework/gui/Services.h"
#include "framework/gui/Testing.h"
#include "framework/gui/Window.h"
#include "ui/Startup.h"

#include <gtest/gtest.h>

#include <memory>

// Each test starts as a fresh process would: no application object, no windows, no file types, and
// Quarvel's own globals (the shared menu bar, the file-type module) back at their start through the
// real initialiser pass. Message boxes are recorded, not shown.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        services = std::make_shared<testing_support::FakeServices>();
        previous_ = fw::InstallSystemServices(services);
        Fresh();
    }

    void TearDown() override {
        Fresh();
        fw::InstallSystemServices(previous_);
    }

    std::shared_ptr<testing_support::FakeServices> services;

private:
    static void Fresh() {
        for (const auto& window : fw::OpenWindows())
            if (window)
                window->Close();
        fw::RuntimeResetForTests();
        fw::RuntimePerformInitializers(Initializers());
        ASSERT_FALSE(fw::RuntimeTakePendingException());
    }

    std::shared_ptr<fw::SystemServices> previous_;
};
