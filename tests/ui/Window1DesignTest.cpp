// The main window as built: its 16 controls, their records and geometry, the records' encoding.

#include "ui/Window1Design.h"
#include "Window1Fixture.h"
#include "framework/core/PropertyRecord.h"
#include "ui/MainMenuBar.h"

#include <functional>
#include <map>

namespace {

using fw::PropertyType;

// Every property name the records hold, with its type; no name has two.
const std::map<std::string, PropertyType, std::less<>> kTypes = [] {
    std::map<std::string, PropertyType, std::less<>> types;
    const auto add = [&](PropertyType type, std::initializer_list<const char*> names) {
        for (const char* name : names)
            types[name] = type;
    };
    add(PropertyType::Integer, {"Width",
                                "Height",
                                "MinWidth",
                                "MinHeight",
                                "MaxWidth",
                                "MaxHeight",
                                "Frame",
                                "MacProcID",
                                "Placement",
                                "Index",
                                "Left",
                                "Top",
                                "TabIndex",
                                "TabPanelIndex",
                                "TextAlign",
                                "Alignment",
                                "LimitText",
                                "ColumnCount",
                                "DefaultRowHeight",
                                "GridLinesHorizontal",
                                "GridLinesVertical",
                                "HeadingIndex",
                                "SelectionType",
                                "_ScrollOffset",
                                "_ScrollWidth"});
    add(PropertyType::Enum8, {"ButtonStyle"});
    add(PropertyType::Double, {"LineHeight", "LineSpacing"});
    add(PropertyType::Boolean, {"CloseButton",
                                "Resizeable",
                                "MaximizeButton",
                                "MinimizeButton",
                                "FullScreenButton",
                                "Composite",
                                "FullScreen",
                                "LiveResize",
                                "Visible",
                                "HasBackColor",
                                "MenuBarVisible",
                                "LockLeft",
                                "LockTop",
                                "LockRight",
                                "LockBottom",
                                "TabStop",
                                "AutoDeactivate",
                                "Enabled",
                                "Transparent",
                                "Bold",
                                "Italic",
                                "Underline",
                                "Multiline",
                                "Selectable",
                                "HideSelection",
                                "ScrollbarHorizontal",
                                "ScrollbarVertical",
                                "Styled",
                                "AcceptTabs",
                                "AutomaticallyCheckSpelling",
                                "ReadOnly",
                                "Border",
                                "UseFocusRing",
                                "Password",
                                "Cancel",
                                "Default",
                                "HasHeading",
                                "ScrollBarVertical",
                                "ShowDropIndicator",
                                "AutoHideScrollbars",
                                "ColumnsResizable",
                                "EnableDrag",
                                "EnableDragReorder",
                                "Hierarchical",
                                "RequiresSelection"});
    add(PropertyType::Enum1, {"TextUnit"});
    add(PropertyType::Single, {"TextSize"});
    add(PropertyType::Color, {"BackColor", "TextColor"});
    add(PropertyType::Text,
        {"Title", "Name", "HelpTag", "InitialParent", "TextFont", "Caption", "Text", "DataSource",
         "DataField", "Format", "Mask", "CueText", "ColumnWidths", "InitialValue"});
    return types;
}();

std::optional<PropertyType> TypeOf(std::string_view name) {
    const auto found = kTypes.find(name);
    return found == kTypes.end() ? std::nullopt : std::optional(found->second);
}

std::vector<fw::RecordEntry> Decode(const std::string& record) {
    return fw::DecodeRecord(record, TypeOf);
}

struct ControlDesign {
    const char* name;
    const char* className;
    std::int64_t left, top, width, height, tabIndex;
    std::size_t entries;
    const char* firstEntry;
    const char* lastEntry;
    std::function<std::shared_ptr<fw::RectControl>(const Window1&)> accessor;
};

// In creation order.
const ControlDesign kControls[] = {
    {"TextArea1", "TextArea", 20, 374, 482, 130, 4, 45, "Name", "DataField", &Window1::TextArea1},
    {"Label1", "Label", 20, 14, 482, 56, 0, 32, "Name", "InitialParent", &Window1::Label1},
    {"PushButton1", "PushButton", 410, 239, 92, 20, 1, 29, "Name", "InitialParent", &Window1::PushButton1},
    {"GroupBox1", "GroupBox", 52, 82, 418, 145, 2, 26, "Name", "InitialParent", &Window1::GroupBox1},
    {"TextField9", "TextField", 341, 186, 109, 22, 8, 41, "Name", "InitialParent", &Window1::TextField9},
    {"TextField6", "TextField", 341, 152, 109, 22, 5, 41, "Name", "InitialParent", &Window1::TextField6},
    {"TextField3", "TextField", 341, 118, 109, 22, 2, 41, "Name", "InitialParent", &Window1::TextField3},
    {"TextField8", "TextField", 207, 186, 109, 22, 7, 41, "Name", "InitialParent", &Window1::TextField8},
    {"TextField5", "TextField", 207, 152, 109, 22, 4, 41, "Name", "InitialParent", &Window1::TextField5},
    {"TextField2", "TextField", 207, 118, 109, 22, 1, 41, "Name", "InitialParent", &Window1::TextField2},
    {"TextField7", "TextField", 72, 186, 109, 22, 6, 41, "Name", "InitialParent", &Window1::TextField7},
    {"TextField4", "TextField", 72, 152, 109, 22, 3, 41, "Name", "InitialParent", &Window1::TextField4},
    {"TextField1", "TextField", 72, 118, 109, 22, 0, 41, "Name", "InitialParent", &Window1::TextField1},
    {"Listbox1", "Listbox", 20, 271, 482, 91, 3, 49, "Name", "InitialParent", &Window1::Listbox1},
    {"Label2", "Label", 20, 239, 100, 20, 5, 32, "Name", "InitialParent", &Window1::Label2},
    {"Separator1", "Separator", 229, 366, 64, 4, 6, 19, "Transparent", "Enabled", &Window1::Separator1},
};

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

const fw::RecordEntry& EntryNamed(const std::vector<fw::RecordEntry>& entries, std::string_view name) {
    for (const fw::RecordEntry& entry : entries)
        if (entry.name == name)
            return entry;
    throw std::runtime_error("no entry " + std::string(name));
}

using Window1DesignTest = Window1Fixture;

TEST_F(Window1DesignTest, HoldsExactlyTheSixteenControlsUnderTheirNames) {
    const auto& controls = window->Controls();
    ASSERT_EQ(controls.size(), std::size(kControls));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlDesign& design = kControls[i];
        SCOPED_TRACE(design.name);
        EXPECT_EQ(controls[i]->Name(), design.name) << "creation order";
        EXPECT_EQ(controls[i]->ClassName(), design.className);
        EXPECT_EQ(window->ControlByName(design.name), controls[i]);
        EXPECT_EQ(design.accessor(*window), controls[i]);
        EXPECT_EQ(design.accessor(*window), design.accessor(*window));
    }
    EXPECT_EQ(window->Controls().size(), 16u) << "the accessors create nothing";
}

TEST_F(Window1DesignTest, ControlsHoldEveryValueOfTheirRecords) {
    for (const ControlDesign& design : kControls) {
        SCOPED_TRACE(design.name);
        const auto control = window->ControlByName(design.name);
        for (const fw::RecordEntry& entry : Decode(Window1Design::ControlRecord(design.name)))
            EXPECT_EQ(control->PropertyValueOf(entry.name), entry.value) << entry.name;
    }
    for (const fw::RecordEntry& entry : Decode(Window1Design::WindowRecord()))
        EXPECT_EQ(window->PropertyValueOf(entry.name), entry.value) << entry.name;
}

TEST_F(Window1DesignTest, ControlsLieAtTheirDesignedPlaces) {
    QWidget* content = window->ContentArea();
    EXPECT_EQ(content->size(), QSize(522, 524));
    EXPECT_EQ(window->NativeWindow()->windowTitle(), "Quarvel");
    QWidget* group = window->GroupBox1()->NativeWidget();
    for (const ControlDesign& design : kControls) {
        SCOPED_TRACE(design.name);
        const auto control = window->ControlByName(design.name);
        EXPECT_EQ(control->Left(), design.left);
        EXPECT_EQ(control->Top(), design.top);
        EXPECT_EQ(control->Width(), design.width);
        EXPECT_EQ(control->Height(), design.height);
        EXPECT_EQ(control->TabIndex(), design.tabIndex);
        QWidget* widget = control->NativeWidget();
        EXPECT_EQ(QRect(widget->mapTo(content, QPoint(0, 0)), widget->size()),
                  QRect(int(design.left), int(design.top), int(design.width), int(design.height)));
        const bool isField = std::string(design.className) == "TextField";
        EXPECT_EQ(widget != group && group->isAncestorOf(widget), isField);
    }
    EXPECT_EQ(FieldTexts(), "||||||||") << "the fields open empty";
}

TEST_F(Window1DesignTest, RecordsReadToTheirExactEndsWithTheTypeTable) {
    const auto windowEntries = Decode(Window1Design::WindowRecord());
    EXPECT_EQ(windowEntries.size(), 22u);
    EXPECT_EQ(windowEntries.front().name, "Width");
    EXPECT_EQ(windowEntries.back().name, "MenuBarVisible");
    for (const ControlDesign& design : kControls) {
        SCOPED_TRACE(design.name);
        const auto entries = Decode(Window1Design::ControlRecord(design.name));
        ASSERT_EQ(entries.size(), design.entries);
        EXPECT_EQ(entries.front().name, design.firstEntry);
        EXPECT_EQ(entries.back().name, design.lastEntry);
        EXPECT_EQ(std::get<std::string>(EntryNamed(entries, "Name").value), design.name);
        EXPECT_EQ(std::get<std::int64_t>(EntryNamed(entries, "Index").value), -2147483648);
    }
    EXPECT_THROW(Window1Design::ControlRecord("TextField10"), fw::OutOfBoundsException);
}

TEST_F(Window1DesignTest, RecordsEncodeTheirValuesByteForByte) {
    const std::string& windowRecord = Window1Design::WindowRecord();
    EXPECT_EQ(windowRecord.substr(0, 14), "Width " + Bytes({0x0A, 0x02, 0, 0, 0, 0, 0, 0}));
    const auto contains = [](const std::string& record, const std::string& bytes) {
        return record.find(bytes) != std::string::npos;
    };
    for (const ControlDesign& design : kControls)
        EXPECT_TRUE(contains(Window1Design::ControlRecord(design.name),
                             "Index " + Bytes({0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF})))
            << design.name;
    EXPECT_TRUE(contains(Window1Design::ControlRecord("TextArea1"),
                         "LineSpacing " + Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})));
    EXPECT_TRUE(contains(Window1Design::ControlRecord("Label1"), "TextSize " + Bytes({0, 0, 0x30, 0x41})));
    EXPECT_TRUE(contains(Window1Design::ControlRecord("Listbox1"),
                         "_ScrollWidth " + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})));
    EXPECT_TRUE(contains(Window1Design::ControlRecord("TextField1"), "HelpTag " + Bytes({0, 0, 0, 0})));
    EXPECT_TRUE(contains(windowRecord, "BackColor " + Bytes({0xFF, 0xFF, 0xFF, 0})));

    const std::string headings = "#\tEigenvalue\tcos(\xCE\xB1)\tcos(\xCE\xB2)\tcos(\xCE\xB3)\tTrend\tPlunge";
    ASSERT_EQ(headings.size(), 49u);
    EXPECT_TRUE(contains(Window1Design::ControlRecord("Listbox1"),
                         "InitialValue " + Bytes({49, 0, 0, 0}) + headings));

    const auto listbox = Decode(Window1Design::ControlRecord("Listbox1"));
    EXPECT_EQ(std::get<std::string>(EntryNamed(listbox, "ColumnWidths").value),
              "5%,15.83%, 15.83%, 15.83%, 15.83%, 15.83%, 15.83%");
    const auto label1 = Decode(Window1Design::ControlRecord("Label1"));
    EXPECT_EQ(
        std::get<std::string>(EntryNamed(label1, "Text").value),
        "Enter the symmetric matrix in the boxes below.  When you press calculate, the eigenvalues and "
        "eigenvectors will be displayed in table, below. The eigenvectors are, of course, displayed in "
        "whatever coordinate system your matrix is in. You can copy text from the table as well as the  "
        "as well as write your own notes in the text area below.");
}

TEST_F(Window1DesignTest, ResultsTableOpensWithFiveHeadedColumnsOfSeven) {
    const auto list = window->Listbox1();
    EXPECT_EQ(list->ColumnCount(), 5);
    const char* headings[] = {"#",     "Eigenvalue", "cos(\xCE\xB1)", "cos(\xCE\xB2)", "cos(\xCE\xB3)",
                              "Trend", "Plunge"};
    for (std::int64_t column = 0; column <= 6; ++column) {
        EXPECT_EQ(list->HeaderType(column), 1) << column;
        EXPECT_EQ(list->Heading(column), headings[column]) << column;
    }
    EXPECT_EQ(list->ListCount(), 0);
}

TEST_F(Window1DesignTest, IsTheOneImplicitWindowWithTheSharedMenuBar) {
    EXPECT_EQ(Window1::Instance(), window);
    EXPECT_EQ(window->Controls().size(), 16u);
    EXPECT_EQ(window->MenuBar(), MainMenuBar::Instance());
    EXPECT_FALSE(window->splitDrag());
    EXPECT_EQ(window->Class(), &Window1::Lookup());
    EXPECT_FALSE(window->CloseButton());
    EXPECT_EQ(Focused(), FieldWidget(1));
}

} // namespace
