/*
 * The expected designs are kept as constant data that the UI tests read, and nothing in the header
 * computes anything beyond joining strings. Window records and control records share one notation:
 * "Key value" entries joined by "; ". Each ControlRecord pairs one such string with the control's
 * name and class. Some strings are assembled during static initialisation. Each of the nine
 * entry-field records joins a prefix of its own (name, position, anchors and TabIndex) to
 * kTextFieldRest, and Listbox1's record splices in kSevenHeadings. Those pieces are defined above
 * the records that use them, which is what makes them initialised first. kMenuBar pairs each top
 * menu's entry with its items, two levels deep.
 */
#pragma once

// Quarvel's designs as the tests expect them, written out by hand and never taken from ui/'s own
// builders: the main window's and the About window's property records, entry by entry in the
// notation of RecordNotation.h, the results table's heading row and the menu bar's tree. This is the
// one copy: a control that moves by a point changes here only.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace golden {

// The results table's headings as the design holds them; five show until a run with Alt.
inline const std::string kFiveHeadings = "#\tEigenvalue\tcos(α)\tcos(β)\tcos(γ)";
// Appends two tab-led headings to the five, so the string holds six tabs and seven fields: "#"
// through "cos(γ)", then Trend and Plunge. Listbox1's InitialValue takes this seven-heading string
// while its ColumnCount stays 5. Its ColumnWidths lists seven widths, 5% plus six times 15.83%,
// which adds up to 99.98%. Changing either heading string therefore changes that record too.
// kSevenHeadings must stay defined below kFiveHeadings so that the five headings are initialised
// before they are read here.
inline const std::string kSevenHeadings = kFiveHeadings + "\tTrend\tPlunge";

// A control's record, under the name and class it is made with.
struct ControlRecord {
    // name and className are held beside the record rather than parsed out of it, and name matches
    // the record's own Name entry in every entry below. In record, strings are single-quoted,
    // colours are 0x followed by eight hex digits, and text sizes carry an f suffix. Entry order
    // and spacing are part of what is expected. Separator1 is the one record that opens with
    // Transparent rather than Name, and it lists TabPanelIndex before TabIndex.
    std::string name, className, record;
};

// The main window's own record has no Name, Index or position, only size, bounds and chrome, and
// unlike the About window it has no close button. The controls are laid out to its width of 522.
// TextArea1, Label1 and Listbox1 start at Left 20 with Width 482, so they end at 502 and leave 20
// on the right. TextArea1 ends at 374 + 130 = 504, which is 20 above the height of 524. Separator1
// is centred: (522 − 64) / 2 = 229. The nine entry fields form a grid inside GroupBox1, with
// columns at Left 72, 207 and 341 and rows at Top 118, 152 and 186. They are numbered row by row,
// and each TabIndex is one less than the field's number.
inline const std::string kWindow1 =
    "Width 522; Height 524; MinWidth 500; MinHeight 500; MaxWidth 32000; MaxHeight 32000; Frame 0; "
    "Title 'Quarvel'; CloseButton false; Resizeable true; MaximizeButton true; MinimizeButton true; "
    "FullScreenButton false; Composite false; MacProcID 0; FullScreen false; LiveResize true; Placement 0; "
    "Visible true; HasBackColor false; BackColor 0x00FFFFFF; MenuBarVisible true";

// The nine entry fields are alike from TabPanelIndex on.
inline const std::string kTextFieldRest =
    "TabPanelIndex 0; TabStop true; AutoDeactivate true; BackColor 0x00FFFFFF; Border true; Enabled true; "
    "Format ''; HelpTag ''; Password false; TextColor 0x00000000; Transparent true; UseFocusRing true; "
    "Visible true; TextFont 'System'; TextSize 0f; TextUnit enum1(0); Bold false; Italic false; "
    "Underline false; CueText ''; Text ''; AcceptTabs false; Alignment 0; AutomaticallyCheckSpelling false; "
    "LimitText 0; Mask ''; ReadOnly false; DataSource ''; DataField ''; InitialParent 'GroupBox1'";

// The main window's 16 controls, in the order they are made. Two blanks follow "below." and "as well
// as the" in Label1's text.
inline const std::vector<ControlRecord> kWindow1Controls = {
    {"TextArea1", "TextArea",
     "Name 'TextArea1'; Index -2147483648; Left 20; Top 374; Width 482; Height 130; LockLeft true; "
     "LockTop true; LockRight true; LockBottom true; TabIndex 4; TabPanelIndex 0; TabStop true; "
     "AutoDeactivate true; BackColor 0x00FFFFFF; Border true; Enabled true; Format ''; HelpTag ''; "
     "HideSelection true; LineHeight 0.0; LineSpacing 1.0; Multiline true; ScrollbarHorizontal true; "
     "ScrollbarVertical true; Styled true; TextColor 0x00000000; Transparent true; UseFocusRing true; "
     "Visible true; Bold false; Italic false; TextFont 'System'; TextSize 0f; TextUnit enum1(0); "
     "Underline false; Text ''; AcceptTabs true; Alignment 0; AutomaticallyCheckSpelling true; "
     "LimitText 0; Mask ''; ReadOnly false; DataSource ''; DataField ''"},
    {"Label1", "Label",
     "Name 'Label1'; Index -2147483648; Left 20; Top 14; Width 482; Height 56; LockLeft true; LockTop true; "
     "LockRight true; LockBottom false; TabIndex 0; TabPanelIndex 0; TabStop true; AutoDeactivate true; "
     "Enabled true; HelpTag ''; Multiline true; Selectable false; "
     "Text 'Enter the symmetric matrix in the boxes below.  When you press calculate, the eigenvalues and "
     "eigenvectors will be displayed in table, below. The eigenvectors are, of course, displayed in "
     "whatever coordinate system your matrix is in. You can copy text from the table as well as the  as "
     "well as write your own notes in the text area below.'; "
     "TextAlign 0; TextColor 0x00000000; Transparent false; Visible true; Bold false; Italic false; "
     "TextFont 'System'; TextSize 11f; TextUnit enum1(0); Underline false; DataSource ''; DataField ''; "
     "InitialParent ''"},
    {"PushButton1", "PushButton",
     "Name 'PushButton1'; Index -2147483648; Left 410; Top 239; Width 92; Height 20; LockLeft false; "
     "LockTop true; LockRight true; LockBottom false; TabIndex 1; TabPanelIndex 0; TabStop true; "
     "AutoDeactivate true; ButtonStyle enum8(0); Cancel false; Caption 'Calculate'; Default true; "
     "Enabled true; HelpTag ''; Transparent true; Visible true; TextFont 'System'; TextSize 0f; "
     "TextUnit enum1(0); Bold false; Italic false; Underline false; InitialParent ''"},
    {"GroupBox1", "GroupBox",
     "Name 'GroupBox1'; Index -2147483648; Left 52; Top 82; Width 418; Height 145; LockLeft true; "
     "LockTop true; LockRight false; LockBottom false; TabIndex 2; TabPanelIndex 0; TabStop true; "
     "AutoDeactivate true; Caption 'Original Matrix'; Enabled true; HelpTag ''; Transparent true; "
     "Visible true; Bold true; Italic false; TextFont 'System'; TextSize 0f; TextUnit enum1(0); "
     "Underline false; InitialParent ''"},
    {"TextField9", "TextField",
     "Name 'TextField9'; Index -2147483648; Left 341; Top 186; Width 109; Height 22; LockLeft true; "
     "LockTop true; LockRight false; LockBottom false; TabIndex 8; " +
         kTextFieldRest},
    {"TextField6", "TextField",
     "Name 'TextField6'; Index -2147483648; Left 341; Top 152; Width 109; Height 22; LockLeft true; "
     "LockTop true; LockRight false; LockBottom false; TabIndex 5; " +
         kTextFieldRest},
    {"TextField3", "TextField",
     "Name 'TextField3'; Index -2147483648; Left 341; Top 118; Width 109; Height 22; LockLeft true; "
     "LockTop true; LockRight false; LockBottom false; TabIndex 2; " +
         kTextFieldRest},
    {"TextField8", "TextField",
     "Name 'TextField8'; Index -2147483648; Left 207; Top 186; Width 109; Height 22; LockLeft true; "
     "LockTop true; LockRight false; LockBottom false; TabIndex 7; " +
         kTextFieldRest},
    {"TextField5", "TextField",
     "Name 'TextField5'; Index -2147483648; Left 207; Top 152; Width 109; Height 22; LockLeft true; "
     "LockTop true; LockRight false; LockBottom false; TabIndex 4; " +
         kTextFieldRest},
    {"TextField2", "TextField",
     "Name 'TextField2'; Index -2147483648; Left 207; Top 118; Width 109; Height 22; LockLeft true; "
     "LockTop true; LockRight false; LockBottom false; TabIndex 1; " +
         kTextFieldRest},
    {"TextField7", "TextField",
     "Name 'TextField7'; Index -2147483648; Left 72; Top 186; Width 109; Height 22; LockLeft true; "
     "LockTop true; LockRight false; LockBottom false; TabIndex 6; " +
         kTextFieldRest},
    {"TextField4", "TextField",
     "Name 'TextField4'; Index -2147483648; Left 72; Top 152; Width 109; Height 22; LockLeft true; "
     "LockTop true; LockRight false; LockBottom false; TabIndex 3; " +
         kTextFieldRest},
    {"TextField1", "TextField",
     "Name 'TextField1'; Index -2147483648; Left 72; Top 118; Width 109; Height 22; LockLeft true; "
     "LockTop true; LockRight false; LockBottom false; TabIndex 0; " +
         kTextFieldRest},
    {"Listbox1", "Listbox",
     "Name 'Listbox1'; Index -2147483648; Left 20; Top 271; Width 482; Height 91; LockLeft true; "
     "LockTop true; LockRight true; LockBottom false; TabIndex 3; TabPanelIndex 0; TabStop true; "
     "_ScrollOffset 0; _ScrollWidth -1; AutoDeactivate true; Border true; ColumnCount 5; "
     "ColumnWidths '5%,15.83%, 15.83%, 15.83%, 15.83%, 15.83%, 15.83%'; DefaultRowHeight -1; Enabled true; "
     "GridLinesHorizontal 0; GridLinesVertical 0; HasHeading true; HeadingIndex -1; HelpTag ''; "
     "InitialValue '" +
         kSevenHeadings +
         "'; ScrollbarHorizontal false; ScrollBarVertical true; ShowDropIndicator false; Transparent true; "
         "UseFocusRing true; Visible true; Bold false; Italic false; TextFont 'System'; TextSize 11f; "
         "TextUnit enum1(0); Underline false; AutoHideScrollbars true; ColumnsResizable true; "
         "EnableDrag false; EnableDragReorder false; Hierarchical false; RequiresSelection false; "
         "SelectionType 1; DataSource ''; DataField ''; InitialParent ''"},
    {"Label2", "Label",
     "Name 'Label2'; Index -2147483648; Left 20; Top 239; Width 100; Height 20; LockLeft true; LockTop true; "
     "LockRight false; LockBottom false; TabIndex 5; TabPanelIndex 0; TabStop true; AutoDeactivate true; "
     "Enabled true; HelpTag ''; Multiline false; Selectable false; Text 'Principal Axes:'; TextAlign 0; "
     "TextColor 0x00000000; Transparent false; Visible true; Bold true; Italic false; TextFont 'System'; "
     "TextSize 0f; TextUnit enum1(0); Underline false; DataSource ''; DataField ''; InitialParent ''"},
    {"Separator1", "Separator",
     "Transparent true; Name 'Separator1'; Index -2147483648; Left 229; Top 366; Width 64; Height 4; "
     "LockLeft true; LockTop true; LockRight true; LockBottom false; TabPanelIndex 0; TabIndex 6; "
     "TabStop true; InitialParent ''; Visible true; HelpTag ''; AutoDeactivate true; Enabled true"},
};

// The About window is fixed at 318 by 318: it is not resizeable, has no minimise or maximise
// button, has no live resize, but does have a close button. Its labels all sit at Left 20 with
// Width 278, ending at 298 so that 20 is left on the right. They stack by Top at 30, 69, 101, 121
// and 173. Label5 runs from 173 to 173 + 145 = 318, the window's full height. It is the only label
// that is Multiline, left-aligned and locked to the bottom; the other four are centred with
// TextAlign 1.
inline const std::string kAboutwindow =
    "Width 318; Height 318; MinWidth 64; MinHeight 64; MaxWidth 32000; MaxHeight 32000; Frame 3; "
    "Title 'About'; CloseButton true; Resizeable false; MaximizeButton false; MinimizeButton false; "
    "FullScreenButton false; Composite false; MacProcID 0; FullScreen false; LiveResize false; Placement 1; "
    "Visible true; HasBackColor false; BackColor 0x00FFFFFF; MenuBarVisible true";

// The About window's five labels, stacked from the top; Label5's text is one paragraph of 268
// bytes without a line break.
inline const std::vector<ControlRecord> kAboutwindowLabels = {
    {"Label1", "Label",
     "Name 'Label1'; Index -2147483648; Left 20; Top 30; Width 278; Height 27; LockLeft true; LockTop true; "
     "LockRight true; LockBottom false; TabIndex 0; TabPanelIndex 0; TabStop true; AutoDeactivate true; "
     "Enabled true; HelpTag ''; Multiline false; Selectable false; Text 'Quarvel'; TextAlign 1; "
     "TextColor 0x00000000; Transparent false; Visible true; Bold true; Italic false; TextFont 'System'; "
     "TextSize 18f; TextUnit enum1(0); Underline false; DataSource ''; DataField ''; InitialParent ''"},
    {"Label2", "Label",
     "Name 'Label2'; Index -2147483648; Left 20; Top 69; Width 278; Height 20; LockLeft true; LockTop true; "
     "LockRight true; LockBottom false; TabIndex 1; TabPanelIndex 0; TabStop true; AutoDeactivate true; "
     "Enabled true; HelpTag ''; Multiline false; Selectable false; Text 'v. 1.1.0'; TextAlign 1; "
     "TextColor 0x00000000; Transparent false; Visible true; Bold false; Italic false; TextFont 'System'; "
     "TextSize 0f; TextUnit enum1(0); Underline false; DataSource ''; DataField ''; InitialParent ''"},
    {"Label3", "Label",
     "Name 'Label3'; Index -2147483648; Left 20; Top 101; Width 278; Height 20; LockLeft true; LockTop true; "
     "LockRight true; LockBottom false; TabIndex 2; TabPanelIndex 0; TabStop true; AutoDeactivate true; "
     "Enabled true; HelpTag ''; Multiline false; Selectable false; "
     "Text 'Written by the Quarvel developers'; TextAlign 1; TextColor 0x00000000; Transparent false; "
     "Visible true; Bold false; Italic false; TextFont 'System'; TextSize 0f; TextUnit enum1(0); "
     "Underline false; DataSource ''; DataField ''; InitialParent ''"},
    {"Label4", "Label",
     "Name 'Label4'; Index -2147483648; Left 20; Top 121; Width 278; Height 20; LockLeft true; LockTop true; "
     "LockRight true; LockBottom false; TabIndex 3; TabPanelIndex 0; TabStop true; AutoDeactivate true; "
     "Enabled true; HelpTag ''; Multiline false; Selectable false; "
     "Text 'Copyright \u00A9 2026 the Quarvel developers'; TextAlign 1; TextColor 0x00000000; "
     "Transparent false; Visible true; Bold false; Italic false; TextFont 'System'; TextSize 0f; "
     "TextUnit enum1(0); Underline false; DataSource ''; DataField ''; InitialParent ''"},
    {"Label5", "Label",
     "Name 'Label5'; Index -2147483648; Left 20; Top 173; Width 278; Height 145; LockLeft true; "
     "LockTop true; LockRight true; LockBottom true; TabIndex 4; TabPanelIndex 0; TabStop true; "
     "AutoDeactivate true; Enabled true; HelpTag ''; Multiline true; Selectable false; "
     "Text 'A simple program to calculate eigenvalues and eigenvectors from any symmetric 3x3 matrix. "
     "For geologists, the trend and plunge of each of the eigenvectors are also calculated assuming "
     "that the coordinate system is NED. The invariants of the matrix are also calculated.'; "
     "TextAlign 0; TextColor 0x00000000; Transparent false; Visible true; Bold false; Italic false; "
     "TextFont 'System'; TextSize 0f; TextUnit enum1(0); Underline false; DataSource ''; DataField ''; "
     "InitialParent ''"},
};

// One entry of the menu bar: its name, class, text and shortcut (nullopt: never assigned, which is
// not the empty shortcut).
struct MenuEntry {
    // text keeps any "&" exactly as the design writes it, and StartupTest finds the File menu by
    // the native action text "&File", so the ampersand is part of what the built menu carries as
    // well. Both separators have the text "-". className departs from MenuItem in two entries:
    // FileQuit is a QuitMenuItem and WindowAboutQuarvel is an AppleMenuItem. The three menus hold
    // 2 + 9 + 2 = 13 items, sixteen entries with the menus themselves.
    std::string name, className, text;
    // Three states are kept apart. The first is a real shortcut such as Cmd+Shift+V. The second is
    // the empty string, carried by the three top menus, EditClear and both Window items. The third
    // is nullopt, carried only by the two separators. MainMenuBarTest compares
    // KeyboardShortcutAssigned with has_value() and KeyboardShortcut with value_or(""). An empty
    // shortcut and an unassigned one therefore read as the same text and differ only in the
    // assigned flag.
    std::optional<std::string> shortcut;
};

// The bar's three menus in order, each with its items in order.
inline const std::vector<std::pair<MenuEntry, std::vector<MenuEntry>>> kMenuBar = {
    {{"FileMenu", "MenuItem", "&File", ""},
     {
         {"FileSaveText", "MenuItem", "Save Text", "Cmd+S"},
         {"FileQuit", "QuitMenuItem", "&Quit", "Cmd+Q"},
     }},
    {{"EditMenu", "MenuItem", "&Edit", ""},
     {
         {"EditUndo", "MenuItem", "&Undo", "Cmd+Z"},
         {"EditSeparator1", "MenuItem", "-", std::nullopt},
         {"EditCut", "MenuItem", "Cu&t", "Cmd+X"},
         {"EditCopy", "MenuItem", "&Copy", "Cmd+C"},
         {"EditPaste", "MenuItem", "&Paste", "Cmd+V"},
         {"EditPasteMatrix", "MenuItem", "Paste Matrix", "Cmd+Shift+V"},
         {"EditClear", "MenuItem", "&Delete", ""},
         {"EditSeparator2", "MenuItem", "-", std::nullopt},
         {"EditSelectAll", "MenuItem", "Select &All", "Cmd+A"},
     }},
    {{"WindowMenu", "MenuItem", "Window", ""},
     {
         {"WindowQuarvel", "MenuItem", "Quarvel", ""},
         {"WindowAboutQuarvel", "AppleMenuItem", "About Quarvel", ""},
     }},
};

} // namespace golden
