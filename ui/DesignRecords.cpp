/*
 * Builds the design property records that the windows apply. Each builder appends entries in call
 * order to a fw::PropertyRecord through chained setters and ends with Bytes(). WindowRecord stands
 * alone. LabelRecord starts from ControlHead, adds the label's own entries, then the StyleThenFont
 * entries, then three empty data entries.
 */
#include "ui/DesignRecords.h"

namespace DesignRecords {

// Only the WindowDesign fields vary. Every window gets the 32000 maximum size, no full-screen
// options, a visible frame and a visible menu bar. It also records a white BackColor that
// HasBackColor false switches off.
std::string WindowRecord(const WindowDesign& window) {
    return fw::PropertyRecord()
        .Integer("Width", window.width)
        .Integer("Height", window.height)
        .Integer("MinWidth", window.minWidth)
        .Integer("MinHeight", window.minHeight)
        .Integer("MaxWidth", 32000)
        .Integer("MaxHeight", 32000)
        .Integer("Frame", window.frame)
        .Text("Title", window.title)
        .Boolean("CloseButton", window.closeButton)
        .Boolean("Resizeable", window.resizeable)
        .Boolean("MaximizeButton", window.maximizeButton)
        .Boolean("MinimizeButton", window.minimizeButton)
        .Boolean("FullScreenButton", false)
        .Boolean("Composite", false)
        .Integer("MacProcID", 0)
        .Boolean("FullScreen", false)
        .Boolean("LiveResize", window.liveResize)
        .Integer("Placement", window.placement)
        .Boolean("Visible", true)
        .Boolean("HasBackColor", false)
        .ColorValue("BackColor", kWhite)
        .Boolean("MenuBarVisible", true)
        .Bytes();
}

// Returned by value so that each control builder keeps appending its own entries to a fresh copy.
// Every control is recorded as outside any control array (kNoIndex), on tab panel 0 and as a tab
// stop.
fw::PropertyRecord ControlHead(std::string_view name, Box box, Locks locks, std::int64_t tabIndex) {
    fw::PropertyRecord record;
    // Chained on a named local and returned by name, because each setter yields a reference to the
    // record it changes.
    record.Text("Name", name)
        .Integer("Index", kNoIndex)
        .Integer("Left", box.left)
        .Integer("Top", box.top)
        .Integer("Width", box.width)
        .Integer("Height", box.height)
        .Boolean("LockLeft", locks.left)
        .Boolean("LockTop", locks.top)
        .Boolean("LockRight", locks.right)
        .Boolean("LockBottom", locks.bottom)
        .Integer("TabIndex", tabIndex)
        .Integer("TabPanelIndex", 0)
        .Boolean("TabStop", true);
    return record;
}

// Hands back the same record it was given, so a caller such as LabelRecord can go on chaining
// after the font entries.
fw::PropertyRecord& StyleThenFont(fw::PropertyRecord& record, bool bold, float textSize) {
    return record.Boolean("Bold", bold)
        .Boolean("Italic", false)
        .Text("TextFont", "System")
        .Single("TextSize", textSize)
        .Enum1("TextUnit", 0)
        .Boolean("Underline", false);
}

// Of the design's values, only the text, alignment, multiline flag, bold flag and size reach the
// label entries; AutoDeactivate, Enabled, Selectable, Transparent and Visible are the same for
// every label.
std::string LabelRecord(const LabelDesign& label) {
    fw::PropertyRecord record = ControlHead(label.name, label.box, label.locks, label.tabIndex);
    record.Boolean("AutoDeactivate", true)
        .Boolean("Enabled", true)
        .Text("HelpTag", "")
        .Boolean("Multiline", label.multiline)
        .Boolean("Selectable", false)
        .Text("Text", label.text)
        .Integer("TextAlign", label.textAlign)
        .ColorValue("TextColor", kBlack)
        .Boolean("Transparent", false)
        .Boolean("Visible", true);
    StyleThenFont(record, label.bold, label.textSize)
        .Text("DataSource", "")
        .Text("DataField", "")
        .Text("InitialParent", "");
    return record.Bytes();
}

} // namespace DesignRecords
