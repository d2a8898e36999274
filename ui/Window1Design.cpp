/*
 * Builds the byte-string property records of the main window and its controls, as
 * fw::PropertyRecord produces them with Bytes(). Each control builder except BuildSeparator1
 * starts from ControlHead with the control's name, its box (left, top, width, height), its four
 * side locks and its tab index. It then adds that control type's entries in a fixed order and
 * returns the bytes. BuildControls gathers every record into a map keyed by control name.
 * ControlRecord builds that map once, on its first call, and answers each later lookup from it;
 * WindowRecord likewise builds the window's own record once.
 */
#include "ui/Window1Design.h"

#include "framework/core/Exceptions.h"
#include "framework/core/PropertyRecord.h"
#include "ui/DesignRecords.h"

#include <cstdint>
#include <map>

namespace Window1Design {

namespace {

using DesignRecords::ControlHead;
using DesignRecords::kBlack;
using DesignRecords::kNoIndex;
using DesignRecords::kWhite;
using DesignRecords::StyleThenFont;

// The font entries of buttons and text fields: font first.
void FontThenStyle(fw::PropertyRecord& record) {
    // Used by the push button and the nine text fields; the text area, group box and list box use
    // StyleThenFont instead.
    record.Text("TextFont", "System")
        .Single("TextSize", 0)
        .Enum1("TextUnit", 0)
        .Boolean("Bold", false)
        .Boolean("Italic", false)
        .Boolean("Underline", false);
}

// The entries that follow the head in text fields and text areas alike.
void TextControlCommon(fw::PropertyRecord& record) {
    // Both callers run this straight after ControlHead, before the entries that belong to their
    // own control type.
    record.Boolean("AutoDeactivate", true)
        .ColorValue("BackColor", kWhite)
        .Boolean("Border", true)
        .Boolean("Enabled", true)
        .Text("Format", "")
        .Text("HelpTag", "");
}

std::string BuildTextArea1() {
    // Locked on all four sides, so the area grows with the window both ways; its bottom edge at
    // 374 + 130 = 504 leaves 20 below it in the 524-high window.
    fw::PropertyRecord record = ControlHead("TextArea1", {20, 374, 482, 130}, {true, true, true, true}, 4);
    TextControlCommon(record);
    record.Boolean("HideSelection", true)
        .Double("LineHeight", 0.0)
        .Double("LineSpacing", 1.0)
        .Boolean("Multiline", true)
        .Boolean("ScrollbarHorizontal", true)
        .Boolean("ScrollbarVertical", true)
        .Boolean("Styled", true)
        .ColorValue("TextColor", kBlack)
        .Boolean("Transparent", true)
        .Boolean("UseFocusRing", true)
        .Boolean("Visible", true);
    StyleThenFont(record, false, 0);
    record.Text("Text", "")
        .Boolean("AcceptTabs", true)
        .Integer("Alignment", 0)
        .Boolean("AutomaticallyCheckSpelling", true)
        .Integer("LimitText", 0)
        .Text("Mask", "")
        .Boolean("ReadOnly", false)
        .Text("DataSource", "")
        .Text("DataField", "");
    return record.Bytes();
}

// Two blanks after "below." and after "as well as the", as the design has them.
constexpr std::string_view kInstructions =
    "Enter the symmetric matrix in the boxes below.  When you press calculate, the eigenvalues and "
    "eigenvectors will be displayed in table, below. The eigenvectors are, of course, displayed in "
    "whatever coordinate system your matrix is in. You can copy text from the table as well as the  as "
    "well as write your own notes in the text area below.";

// The instructions across the top and the caption over the results table.
// clang-format off
constexpr DesignRecords::LabelDesign kLabels[] = {
    //         box: left, top,      locks: left, top,               multi-
    // name         width, height          right, bottom       tab  line  align  bold  size  text
    {"Label1", {20,  14, 482,  56}, {true, true, true,  false}, 0,  true,  0,    false, 11,  kInstructions},
    {"Label2", {20, 239, 100,  20}, {true, true, false, false}, 5,  false, 0,    true,  0,   "Principal Axes:"},
};
// clang-format on

std::string BuildPushButton1() {
    // Locked top and right but not left, so the button follows the right edge; 410 + 92 = 502
    // matches the right edge of the table and the text area (20 + 482).
    fw::PropertyRecord record = ControlHead("PushButton1", {410, 239, 92, 20}, {false, true, true, false}, 1);
    record.Boolean("AutoDeactivate", true)
        .Enum8("ButtonStyle", 0)
        .Boolean("Cancel", false)
        .Text("Caption", "Calculate")
        .Boolean("Default", true)
        .Boolean("Enabled", true)
        .Text("HelpTag", "")
        .Boolean("Transparent", true)
        .Boolean("Visible", true);
    FontThenStyle(record);
    record.Text("InitialParent", "");
    return record.Bytes();
}

std::string BuildGroupBox1() {
    // Holds the entry grid: the lowest fields end at 186 + 22 = 208 and the rightmost at 341 + 109
    // = 450, inside the box's bottom at 227 and its right edge at 470.
    fw::PropertyRecord record = ControlHead("GroupBox1", {52, 82, 418, 145}, {true, true, false, false}, 2);
    record.Boolean("AutoDeactivate", true)
        .Text("Caption", "Original Matrix")
        .Boolean("Enabled", true)
        .Text("HelpTag", "")
        .Boolean("Transparent", true)
        .Boolean("Visible", true);
    StyleThenFont(record, true, 0);
    record.Text("InitialParent", "");
    return record.Bytes();
}

// The nine entry fields differ only in name, place and tab index; they lie in the group box.
std::string BuildTextField(std::string_view name, std::int64_t left, std::int64_t top,
                           std::int64_t tabIndex) {
    // Every field is 109 by 22 and locked only left and top, so the grid keeps its place when the
    // window is resized.
    fw::PropertyRecord record = ControlHead(name, {left, top, 109, 22}, {true, true, false, false}, tabIndex);
    TextControlCommon(record);
    record.Boolean("Password", false)
        .ColorValue("TextColor", kBlack)
        .Boolean("Transparent", true)
        .Boolean("UseFocusRing", true)
        .Boolean("Visible", true);
    FontThenStyle(record);
    record.Text("CueText", "")
        .Text("Text", "")
        .Boolean("AcceptTabs", false)
        .Integer("Alignment", 0)
        .Boolean("AutomaticallyCheckSpelling", false)
        .Integer("LimitText", 0)
        .Text("Mask", "")
        .Boolean("ReadOnly", false)
        .Text("DataSource", "")
        .Text("DataField", "")
        .Text("InitialParent", "GroupBox1");
    return record.Bytes();
}

// One entry field's name, its position inside the group box and its tab index, which kFieldPlaces
// sets to the field number minus one.
struct FieldPlace {
    const char* name;
    std::int64_t left, top, tabIndex;
};

// A 3 x 3 grid, row by row: TextField(3(r-1)+c) holds element (r, c).
constexpr FieldPlace kFieldPlaces[] = {
    {"TextField1", 72, 118, 0}, {"TextField2", 207, 118, 1}, {"TextField3", 341, 118, 2},
    {"TextField4", 72, 152, 3}, {"TextField5", 207, 152, 4}, {"TextField6", 341, 152, 5},
    {"TextField7", 72, 186, 6}, {"TextField8", 207, 186, 7}, {"TextField9", 341, 186, 8},
};

std::string BuildListbox1() {
    // Locked left, top and right but not bottom, so the table widens with the window and keeps its
    // 91 height, ending at 362, above the grip. ColumnCount 5 is the same count that Calculate
    // sets when Alt is not held. The seven widths add up to 5 + 6 × 15.83 = 99.98%, and the first
    // five to 68.32%.
    fw::PropertyRecord record = ControlHead("Listbox1", {20, 271, 482, 91}, {true, true, true, false}, 3);
    record.Integer("_ScrollOffset", 0)
        .Integer("_ScrollWidth", -1)
        .Boolean("AutoDeactivate", true)
        .Boolean("Border", true)
        .Integer("ColumnCount", 5)
        .Text("ColumnWidths", "5%,15.83%, 15.83%, 15.83%, 15.83%, 15.83%, 15.83%")
        .Integer("DefaultRowHeight", -1)
        .Boolean("Enabled", true)
        .Integer("GridLinesHorizontal", 0)
        .Integer("GridLinesVertical", 0)
        .Boolean("HasHeading", true)
        .Integer("HeadingIndex", -1)
        .Text("HelpTag", "")
        // All seven headings; the trend and plunge columns show only after a Calculate with Alt held.
        .Text("InitialValue", "#\tEigenvalue\tcos(α)\tcos(β)\tcos(γ)\tTrend\tPlunge")
        .Boolean("ScrollbarHorizontal", false)
        .Boolean("ScrollBarVertical", true)
        .Boolean("ShowDropIndicator", false)
        .Boolean("Transparent", true)
        .Boolean("UseFocusRing", true)
        .Boolean("Visible", true);
    StyleThenFont(record, false, 11);
    record.Boolean("AutoHideScrollbars", true)
        .Boolean("ColumnsResizable", true)
        .Boolean("EnableDrag", false)
        .Boolean("EnableDragReorder", false)
        .Boolean("Hierarchical", false)
        .Boolean("RequiresSelection", false)
        .Integer("SelectionType", 1)
        .Text("DataSource", "")
        .Text("DataField", "")
        .Text("InitialParent", "");
    return record.Bytes();
}

// The splitter's grip: 8 above the text area's top, centred on the window.
std::string BuildSeparator1() {
    // Built without ControlHead, so its entries take this order of their own; the centre at 229 +
    // 64 / 2 = 261 is half the window's width of 522, and its span from 366 to 370 lies between
    // the table's bottom (362) and the area's top (374).
    return fw::PropertyRecord()
        .Boolean("Transparent", true)
        .Text("Name", "Separator1")
        .Integer("Index", kNoIndex)
        .Integer("Left", 229)
        .Integer("Top", 366)
        .Integer("Width", 64)
        .Integer("Height", 4)
        .Boolean("LockLeft", true)
        .Boolean("LockTop", true)
        .Boolean("LockRight", true)
        .Boolean("LockBottom", false)
        .Integer("TabPanelIndex", 0)
        .Integer("TabIndex", 6)
        .Boolean("TabStop", true)
        .Text("InitialParent", "")
        .Boolean("Visible", true)
        .Text("HelpTag", "")
        .Boolean("AutoDeactivate", true)
        .Boolean("Enabled", true)
        .Bytes();
}

// Gives 16 records: the text area, the button, the group box, nine fields, the list box, two
// labels and the grip. Assignment through operator[] means a repeated name would replace the
// earlier record.
std::map<std::string, std::string, std::less<>> BuildControls() {
    std::map<std::string, std::string, std::less<>> records;
    records["TextArea1"] = BuildTextArea1();
    records["PushButton1"] = BuildPushButton1();
    records["GroupBox1"] = BuildGroupBox1();
    for (const FieldPlace& field : kFieldPlaces)
        records[field.name] = BuildTextField(field.name, field.left, field.top, field.tabIndex);
    records["Listbox1"] = BuildListbox1();
    for (const DesignRecords::LabelDesign& label : kLabels)
        records[std::string(label.name)] = DesignRecords::LabelRecord(label);
    records["Separator1"] = BuildSeparator1();
    return records;
}

} // namespace

const std::string& WindowRecord() {
    // The function-local static is built on the first call; every call returns a reference to that
    // same string. The minimum size of 500 by 500 is a little smaller than the 522 by 524 opening
    // size.
    static const std::string record = DesignRecords::WindowRecord({
        .width = 522,
        .height = 524,
        .minWidth = 500,
        .minHeight = 500,
        .frame = 0,
        .title = "Quarvel",
        .closeButton = false,
        .resizeable = true,
        .maximizeButton = true,
        .minimizeButton = true,
        .liveResize = true,
        .placement = 0,
    });
    return record;
}

const std::string& ControlRecord(std::string_view controlName) {
    // Built on the first call. Using std::less<> as the comparator lets find take the string_view
    // directly, without making a std::string first; a string is made only for the error message.
    static const std::map<std::string, std::string, std::less<>> records = BuildControls();
    const auto found = records.find(controlName);
    if (found == records.end())
        throw fw::OutOfBoundsException("the main window's design has no control " + std::string(controlName));
    return found->second;
}

} // namespace Window1Design
