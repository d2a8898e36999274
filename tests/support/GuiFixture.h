#pragma once

#include "FakeServices.h"
#include "framework/gui/Runtime.h"
#include "framework/gui/Window.h"
#include "framework/gui/testing/Testing.h"

#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace testing_support {

// A program's initialiser pass: its class tables and its module globals back at their start, in the
// program's own order.
using InitializerPass = std::vector<std::function<void()>>;

// The global state as a fresh process has it once its initialiser pass has run: the framework's part
// (no open window, application object, pending exception or file type) put back, then the program's
// own initialisers run, as start-up runs them. The framework's own tests have no program and pass none.
inline void ResetAsInAFreshProcess(const InitializerPass& programInitializers) {
    fw::ResetFrameworkForTests();
    fw::RuntimePerformInitializers(programInitializers);
    if (const std::exception_ptr pending = fw::RuntimeTakePendingException())
        ADD_FAILURE() << "the initialiser pass failed: " << fw::DescribeException(pending);
}

// Shown, exposed and active: the focus, Tab, Return and the shortcuts need an active window.
inline void ShowAndActivate(fw::Window& window) {
    QMainWindow* native = window.NativeWindow();
    ASSERT_NE(native, nullptr);
    native->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    native->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(native));
}

// The base of every GUI fixture: each test starts and ends as in a fresh process, and scripted
// services stand in for the system's for the test's whole life.
class GuiFixture : public ::testing::Test {
protected:
    explicit GuiFixture(InitializerPass programInitializers = {})
        : programInitializers_(std::move(programInitializers)) {}
    void SetUp() override { ResetAsInAFreshProcess(programInitializers_); }
    void TearDown() override { ResetAsInAFreshProcess(programInitializers_); }

    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();

private:
    ScopedServices installed_{services};
    InitializerPass programInitializers_;
};

} // namespace testing_support
