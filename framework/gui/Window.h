#pragma once

#include "framework/gui/ControlHost.h"
#include "framework/gui/Cursor.h"
#include "framework/gui/MenuHandlers.h"
#include "framework/gui/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMainWindow;
class QWidget;

namespace fw {

class MenuBar;
class RectControl;

// A top-level window. Its content area holds the controls; control coordinates and mouse events are
// in the content area's coordinates. A subclass handles the window's events by overriding them.
class Window : public Object, public ControlHost {
public:
    Window();
    ~Window() override;
    std::string ClassName() const override;

    // Builds the window: raises Layout, CreateControls and AddMenuHandlers once each, then the
    // controls' Open events, and shows the window when its Visible property is True. An exception
    // raised by Layout, CreateControls or AddMenuHandlers leaves Constructor and the window is not
    // opened; an Open handler's goes to the unhandled-exception report, as any handler's does.
    void Constructor();
    void Show();
    void Close();
    bool IsOpen() const override;

    // Controls: made belonging to this window, registered under a name, found by that name.
    template <class Control> std::shared_ptr<Control> New() {
        auto control = std::make_shared<Control>();
        Adopt(*control);
        return control;
    }
    void AddControl(const std::shared_ptr<RectControl>& control, const std::string& name);
    std::shared_ptr<RectControl> ControlByName(const std::string& name) const override; // nil when none
    const std::vector<std::shared_ptr<RectControl>>& Controls() const { return controls_; }

    // Menu handlers of this window, matched to item names without regard to case.
    void AddMenuHandler(const std::string& name, std::function<bool()> handler);
    bool HandleMenu(const std::string& name, bool* result = nullptr);

    std::shared_ptr<fw::MenuBar> MenuBar() const;
    void MenuBar(std::shared_ptr<fw::MenuBar> bar);

    fw::MouseCursor MouseCursor() const;
    void MouseCursor(fw::MouseCursor cursor);

    // Design properties (also set by name from a property record).
    std::int64_t Width() const;
    void Width(std::int64_t value);
    std::int64_t Height() const;
    void Height(std::int64_t value);
    std::int64_t MinWidth() const;
    void MinWidth(std::int64_t value);
    std::int64_t MinHeight() const;
    void MinHeight(std::int64_t value);
    std::int64_t MaxWidth() const;
    void MaxWidth(std::int64_t value);
    std::int64_t MaxHeight() const;
    void MaxHeight(std::int64_t value);
    std::string Title() const;
    void Title(const std::string& value);
    // The kind of window: 3 a dialog, kept above the document window in front when it first shows;
    // any other value a document window.
    std::int64_t Frame() const;
    void Frame(std::int64_t value);
    // Where the window first shows: 1 centred on the document window in front (on the screen when
    // there is none) and kept on that window's screen; any other value where the platform puts it.
    std::int64_t Placement() const;
    void Placement(std::int64_t value);
    bool CloseButton() const;
    void CloseButton(bool value);
    bool Resizeable() const;
    void Resizeable(bool value);
    bool MaximizeButton() const;
    void MaximizeButton(bool value);
    bool MinimizeButton() const;
    void MinimizeButton(bool value);
    bool FullScreenButton() const;
    void FullScreenButton(bool value);
    bool FullScreen() const;
    void FullScreen(bool value);
    bool Visible() const;
    void Visible(bool value);
    bool MenuBarVisible() const;
    void MenuBarVisible(bool value);

    // The native window, for tests that drive it with real events.
    QMainWindow* NativeWindow() const;
    QWidget* ContentArea() const override;

    // The window's events, raised by the framework.
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers(Window& /*window*/) {}
    // True when the press is taken: MouseDrag and MouseUp then follow for it.
    virtual bool MouseDown(std::int64_t /*x*/, std::int64_t /*y*/) { return false; }
    virtual void MouseDrag(std::int64_t /*x*/, std::int64_t /*y*/) {}
    virtual void MouseMove(std::int64_t /*x*/, std::int64_t /*y*/) {}
    virtual void MouseUp(std::int64_t /*x*/, std::int64_t /*y*/) {}

protected:
    void CollectProperties(std::vector<const PropertyAccess*>& out) const override;

private:
    void Adopt(RectControl& control);
    void TabOrderChanged() override;

    // The layout of the controls (WindowLayout.cpp).
    // Moves and stretches the controls by their edge locks for a change of the content size; a
    // control inside another follows the change of its parent's size.
    void ApplyEdgeLocks(std::int64_t dw, std::int64_t dh) const;
    // Orders the keyboard focus chain: TabIndex within each parent, a container's controls after it.
    void ChainTabOrder() const;
    // The enabled, shown default button, if any.
    QWidget* DefaultButton() const;
    // Raises each control's Open event, in creation order.
    void RaiseOpenEvents() const;

    struct Native;
    std::unique_ptr<Native> native_;
    std::vector<std::shared_ptr<RectControl>> controls_;
    MenuHandlers menuHandlers_;
};

} // namespace fw
