#pragma once

#include "framework/core/Array.h"
#include "framework/gui/ControlHost.h"
#include "framework/gui/Event.h"
#include "framework/gui/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace fw {

// A control on a window. Left and Top are in the window's content coordinates, also for a control
// that lies inside another (its InitialParent). The edge locks decide how the control moves and
// stretches when the window's size changes.
class RectControl : public Object {
public:
    ~RectControl() override;
    std::string ClassName() const override;

    void Constructor();

    std::int64_t Left() const;
    void Left(std::int64_t value);
    std::int64_t Top() const;
    void Top(std::int64_t value);
    std::int64_t Width() const;
    void Width(std::int64_t value);
    std::int64_t Height() const;
    void Height(std::int64_t value);

    bool LockLeft() const;
    void LockLeft(bool value);
    bool LockTop() const;
    void LockTop(bool value);
    bool LockRight() const;
    void LockRight(bool value);
    bool LockBottom() const;
    void LockBottom(bool value);

    std::string Name() const;
    void Name(const std::string& value);
    std::int64_t TabIndex() const; // within the parent
    void TabIndex(std::int64_t value);
    bool TabStop() const;
    void TabStop(bool value);
    bool Enabled() const;
    void Enabled(bool value);
    bool Visible() const;
    void Visible(bool value);
    // The name of the control this one lies in; empty for the window itself.
    std::string InitialParent() const;
    void InitialParent(const std::string& value);

    void SetFocus();
    bool HasFocus() const;

    // The window the control belongs to (nil once the window is gone).
    std::shared_ptr<ControlHost> OwnerWindow() const;

    // The native widget, for tests that drive it with real events.
    QWidget* NativeWidget() const;

protected:
    explicit RectControl(QWidget* widget);
    void CollectProperties(std::vector<const PropertyAccess*>& out) const override;
    void RecordBegins() override;
    void RecordEnds() override;

private:
    friend class ControlAccess; // the framework's own reach into a control's native side
    struct State;
    std::unique_ptr<State> state_;
};

class TextField : public RectControl {
public:
    TextField();
    std::string ClassName() const override { return "TextField"; }

    std::string Text() const;
    void Text(const std::string& value);
    void SelectAll();
    std::string SelectedText() const;

    // Raised once the field has given up the keyboard focus. A SetFocus made by a handler wins over
    // the focus change that raised the event.
    Event<TextField&> LostFocus;

protected:
    void CollectProperties(std::vector<const PropertyAccess*>& out) const override;
};

class TextArea : public RectControl {
public:
    TextArea();
    std::string ClassName() const override { return "TextArea"; }

    std::string Text() const;
    void Text(const std::string& value);
    // Hands the text to write in pieces that together are, byte for byte, what Text() gives: a long
    // text is never held whole in UTF-8.
    void WriteText(const std::function<void(const std::string&)>& write) const;
    // Appends at the end of the text without disturbing the user's caret or selection.
    void AppendText(const std::string& value);

    // The top shown line, counting lines as shown (a wrapped line counts as several). Setting it
    // scrolls that line to the top, as far as the text below it allows; the caret and selection stay.
    std::int64_t ScrollPosition() const;
    void ScrollPosition(std::int64_t line);
    // The line, as shown, where the text that the last AppendText added begins (0 before any), read
    // without going through the text before it: edits made since move it with the text.
    std::int64_t LineNumOfLastAppend() const;

protected:
    void CollectProperties(std::vector<const PropertyAccess*>& out) const override;
};

class PushButton : public RectControl {
public:
    PushButton();
    std::string ClassName() const override { return "PushButton"; }

    std::string Caption() const;
    void Caption(const std::string& value);
    // The default button: Return or Enter in the window's text fields presses it.
    bool Default() const;
    void Default(bool value);

    Event<PushButton&> Action;

protected:
    void CollectProperties(std::vector<const PropertyAccess*>& out) const override;
};

// A multi-column list with a heading row. It keeps every cell written, also beyond the columns it
// shows; they show when more columns are shown.
class Listbox : public RectControl {
public:
    Listbox();
    std::string ClassName() const override { return "Listbox"; }

    std::int64_t ColumnCount() const;
    void ColumnCount(std::int64_t value);
    std::string Heading(std::int64_t column) const;
    void Heading(std::int64_t column, const std::string& value);
    std::int64_t HeaderType(std::int64_t column) const;
    void HeaderType(std::int64_t column, std::int64_t value);

    void AddRow(const Array<std::string>& texts);
    std::int64_t ListCount() const;
    std::string Cell(std::int64_t row, std::int64_t column) const;
    void Cell(std::int64_t row, std::int64_t column, const std::string& value);

    // The top shown row. Setting it scrolls that row to the top, as far as the rows below it allow;
    // the selection stays.
    std::int64_t ScrollPosition() const;
    void ScrollPosition(std::int64_t row);

    // The selected rows as tab-separated text, a line ending after each row (Edit > Copy).
    std::string SelectedRowsText() const;

    // Raised when the framework opens the list on its window.
    Event<Listbox&> Open;

protected:
    void CollectProperties(std::vector<const PropertyAccess*>& out) const override;
};

class Label : public RectControl {
public:
    Label();
    std::string ClassName() const override { return "Label"; }

    std::string Text() const;
    void Text(const std::string& value);

protected:
    void CollectProperties(std::vector<const PropertyAccess*>& out) const override;
    void RecordBegins() override;
    void RecordEnds() override;
};

class GroupBox : public RectControl {
public:
    GroupBox();
    std::string ClassName() const override { return "GroupBox"; }

    std::string Caption() const;
    void Caption(const std::string& value);

protected:
    void CollectProperties(std::vector<const PropertyAccess*>& out) const override;
};

// A thin line; it leaves the mouse to the window beneath it.
class Separator : public RectControl {
public:
    Separator();
    std::string ClassName() const override { return "Separator"; }
};

} // namespace fw
