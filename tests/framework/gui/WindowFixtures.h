#pragma once

#include "GuiFixture.h"
#include "framework/core/PropertyRecord.h"
#include "framework/gui/ClassRegistry.h"
#include "framework/gui/Controls.h"
#include "framework/gui/Runtime.h"
#include "framework/gui/Window.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// A fresh runtime per test with scripted system services.
using GuiTest = testing_support::GuiFixture;
using testing_support::ShowAndActivate;

// A control's rectangle as the window shows it, in content-area coordinates.
inline QRect ShownRect(const fw::Window& window, const fw::RectControl& control) {
    const QWidget* widget = control.NativeWidget();
    return {widget->mapTo(window.ContentArea(), QPoint(0, 0)), widget->size()};
}

// Geometry, edge locks, tab index and parent of a control, as a small design record.
struct ControlDesign {
    const char* className;
    const char* name;
    std::int64_t left, top, width, height;
    bool lockLeft, lockTop, lockRight, lockBottom;
    std::int64_t tabIndex;
    const char* parent;
};

inline std::string DesignRecord(const ControlDesign& d) {
    return fw::PropertyRecord()
        .Text("Name", d.name)
        .Integer("Left", d.left)
        .Integer("Top", d.top)
        .Integer("Width", d.width)
        .Integer("Height", d.height)
        .Boolean("LockLeft", d.lockLeft)
        .Boolean("LockTop", d.lockTop)
        .Boolean("LockRight", d.lockRight)
        .Boolean("LockBottom", d.lockBottom)
        .Integer("TabIndex", d.tabIndex)
        .Text("InitialParent", d.parent)
        .Bytes();
}

// Makes a control of the design's class in the window, the way a window's CreateControls does:
// new object, construction, registration under its name, fetch by name, record.
inline std::shared_ptr<fw::RectControl> MakeControl(fw::Window& window, const ControlDesign& d) {
    auto made =
        fw::RuntimeCheckCast<fw::RectControl>(fw::RuntimeNewObject(*fw::RuntimeFindClass(d.className)));
    made->Constructor();
    window.AddControl(made, d.name);
    fw::SetProperties(*window.ControlByName(d.name), DesignRecord(d));
    return made;
}

// A plain window, open and active, to which a test adds controls.
class OpenWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        window = std::make_shared<fw::Window>();
        window->Constructor();
        ShowAndActivate(*window);
    }
    // A new control of class C, constructed and registered in the window under name.
    template <class C> std::shared_ptr<C> NewControl(const std::string& name) {
        auto control = window->New<C>();
        control->Constructor();
        window->AddControl(control, name);
        return control;
    }

    std::shared_ptr<fw::Window> window;
};
