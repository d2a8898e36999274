#pragma once

// What a control knows of the window it lies in. The window implements it; the controls' code
// reaches its window through nothing else.

#include <memory>
#include <string>

class QWidget;

namespace fw {

class RectControl;

class ControlHost {
public:
    virtual bool IsOpen() const = 0;
    // The window's control registered under name; nil when none.
    virtual std::shared_ptr<RectControl> ControlByName(const std::string& name) const = 0;
    // The area the window's controls lie in.
    virtual QWidget* ContentArea() const = 0;
    // A control's place in the Tab chain changed: its TabIndex, its TabStop or the control it lies in.
    virtual void TabOrderChanged() = 0;

protected:
    ~ControlHost() = default;
};

} // namespace fw
