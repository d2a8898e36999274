// The main window as built: its 16 controls, their records and geometry, the records' encoding.

#include "ui/Window1Design.h"
#include "GoldenDesigns.h"
#include "RecordNotation.h"
#include "Window1Fixture.h"
#include "framework/core/PropertyRecord.h"
#include "ui/MainMenuBar.h"

#include <functional>
#include <map>

namespace {

using testing_support::ParseRecord;

// The control accessors, by the name of the control each gives.
const std::map<std::string, std::function<std::shared_ptr<fw::RectControl>(const Window1&)>> kAccessors = {
    {"TextArea1", &Window1::TextArea1},     {"Label1", &Window1::Label1},
    {"PushButton1", &Window1::PushButton1}, {"GroupBox1", &Window1::GroupBox1},
    {"TextField9", &Window1::TextField9},   {"TextField6", &Window1::TextField6},
    {"TextField3", &Window1::TextField3},   {"TextField8", &Window1::TextField8},
    {"TextField5", &Window1::TextField5},   {"TextField2", &Window1::TextField2},
    {"TextField7", &Window1::TextField7},   {"TextField4", &Window1::TextField4},
    {"TextField1", &Window1::TextField1},   {"Listbox1", &Window1::Listbox1},
    {"Label2", &Window1::Label2},           {"Separator1", &Window1::Separator1},
};

// The integer value of the named entry of a control's design.
std::int64_t Designed(const golden::ControlRecord& control, std::string_view name) {
    // std::get throws std::bad_variant_access if the named entry holds no integer, and the test
    // then fails.
    return std::get<std::int64_t>(testing_support::ValueOf(ParseRecord(control.record), name));
}

// Builds raw bytes; values above 127 become negative chars, which compare byte for byte as
// intended.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

using Window1DesignTest = Window1Fixture;

TEST_F(Window1DesignTest, HoldsExactlyTheSixteenControlsUnderTheirNames) {
    const auto& controls = window->Controls();
    // An assertion, because the loop indexes both lists by the same position.
    ASSERT_EQ(controls.size(), golden::kWindow1Controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const golden::ControlRecord& design = golden::kWindow1Controls[i];
        SCOPED_TRACE(design.name);
        EXPECT_EQ(controls[i]->Name(), design.name) << "creation order";
        EXPECT_EQ(controls[i]->ClassName(), design.className);
        // Lookup by name, the accessor and the control list must all give the same shared object;
        // a second accessor call gives it again.
        EXPECT_EQ(window->ControlByName(design.name), controls[i]);
        const auto& accessor = kAccessors.at(design.name);
        EXPECT_EQ(accessor(*window), controls[i]);
        EXPECT_EQ(accessor(*window), accessor(*window));
    }
    // Checked after the accessor calls: they returned existing controls and added none.
    EXPECT_EQ(window->Controls().size(), 16u) << "the accessors create nothing";
}

// Every entry of the design, read back from the window and its controls with the type it has there.
TEST_F(Window1DesignTest, ControlsHoldEveryValueOfTheirRecords) {
    for (const golden::ControlRecord& design : golden::kWindow1Controls) {
        SCOPED_TRACE(design.name);
        const auto control = window->ControlByName(design.name);
        ASSERT_NE(control, nullptr);
        for (const fw::RecordEntry& entry : ParseRecord(design.record)) {
            // Each entry's type is checked along with its value, so an equal value held under
            // another type still fails.
            EXPECT_EQ(control->PropertyTypeOf(entry.name), entry.type) << entry.name;
            EXPECT_EQ(control->PropertyValueOf(entry.name), entry.value) << entry.name;
        }
    }
    // The window's own record is read back from the window itself.
    for (const fw::RecordEntry& entry : ParseRecord(golden::kWindow1)) {
        EXPECT_EQ(window->PropertyTypeOf(entry.name), entry.type) << entry.name;
        EXPECT_EQ(window->PropertyValueOf(entry.name), entry.value) << entry.name;
    }
}

TEST_F(Window1DesignTest, ControlsLieAtTheirDesignedPlaces) {
    // The content area, not the native window with its frame, has the designed size.
    QWidget* content = window->ContentArea();
    const auto designed = ParseRecord(golden::kWindow1);
    const auto value = [&](std::string_view name) { return testing_support::ValueOf(designed, name); };
    EXPECT_EQ(content->size(), QSize(int(std::get<std::int64_t>(value("Width"))),
                                     int(std::get<std::int64_t>(value("Height")))));
    EXPECT_EQ(window->NativeWindow()->windowTitle().toStdString(), std::get<std::string>(value("Title")));
    QWidget* group = window->GroupBox1()->NativeWidget();
    for (const golden::ControlRecord& design : golden::kWindow1Controls) {
        SCOPED_TRACE(design.name);
        const auto control = window->ControlByName(design.name);
        // Built from the record, independent of the control's own Left, Top, Width and Height.
        const QRect designed(int(Designed(design, "Left")), int(Designed(design, "Top")),
                             int(Designed(design, "Width")), int(Designed(design, "Height")));
        EXPECT_EQ(
            QRect(int(control->Left()), int(control->Top()), int(control->Width()), int(control->Height())),
            designed);
        EXPECT_EQ(control->TabIndex(), Designed(design, "TabIndex"));
        QWidget* widget = control->NativeWidget();
        // The native widget, mapped into the content area, lies at the designed place; this covers
        // fields nested in GroupBox1 too.
        EXPECT_EQ(QRect(widget->mapTo(content, QPoint(0, 0)), widget->size()), designed);
        // Exactly the TextFields sit inside GroupBox1; the group box itself is excluded, since it
        // does not contain itself.
        EXPECT_EQ(widget != group && group->isAncestorOf(widget), design.className == "TextField");
    }
    // Nine empty texts joined by eight '|'.
    EXPECT_EQ(FieldTexts(), "||||||||") << "the fields open empty";
}

// Each record holds the design's entries and nothing else, read to its exact end with their types.
TEST_F(Window1DesignTest, RecordsReadToTheirExactEndsWithTheTypeTable) {
    EXPECT_TRUE(testing_support::RecordIs(Window1Design::WindowRecord(), ParseRecord(golden::kWindow1)));
    for (const golden::ControlRecord& design : golden::kWindow1Controls)
        EXPECT_TRUE(
            testing_support::RecordIs(Window1Design::ControlRecord(design.name), ParseRecord(design.record)))
            << design.name;
    // A name outside the design throws instead of giving an empty record.
    EXPECT_THROW(Window1Design::ControlRecord("TextField10"), fw::OutOfBoundsException);

    // No name has two types across the records: a reader can take the type from the name alone.
    std::map<std::string, fw::PropertyType> types;
    // emplace keeps the first type seen for a name; each later entry must match it, across the
    // About window's records as well.
    for (const auto* records : {&golden::kWindow1Controls, &golden::kAboutwindowLabels})
        for (const golden::ControlRecord& design : *records)
            for (const fw::RecordEntry& entry : ParseRecord(design.record))
                EXPECT_EQ(types.emplace(entry.name, entry.type).first->second, entry.type)
                    << design.name << "." << entry.name;
    for (const std::string* record : {&golden::kWindow1, &golden::kAboutwindow})
        for (const fw::RecordEntry& entry : ParseRecord(*record))
            EXPECT_EQ(types.emplace(entry.name, entry.type).first->second, entry.type) << entry.name;
}

TEST_F(Window1DesignTest, RecordsEncodeTheirValuesByteForByte) {
    const std::string& windowRecord = Window1Design::WindowRecord();
    // The record opens with "Width ", six bytes, then its eight value bytes: 14 in all.
    EXPECT_EQ(windowRecord.substr(0, 14), "Width " + Bytes({0x0A, 0x02, 0, 0, 0, 0, 0, 0}));
    const auto contains = [](const std::string& record, const std::string& bytes) {
        return record.find(bytes) != std::string::npos;
    };
    // Every control record carries this Index entry with the same eight bytes.
    for (const golden::ControlRecord& design : golden::kWindow1Controls)
        EXPECT_TRUE(contains(Window1Design::ControlRecord(design.name),
                             "Index " + Bytes({0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF})))
            << design.name;
    EXPECT_TRUE(contains(Window1Design::ControlRecord("TextArea1"),
                         "LineSpacing " + Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})));
    // Some entries take four value bytes, not eight, as TextSize, HelpTag and BackColor show.
    EXPECT_TRUE(contains(Window1Design::ControlRecord("Label1"), "TextSize " + Bytes({0, 0, 0x30, 0x41})));
    EXPECT_TRUE(contains(Window1Design::ControlRecord("Listbox1"),
                         "_ScrollWidth " + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})));
    EXPECT_TRUE(contains(Window1Design::ControlRecord("TextField1"), "HelpTag " + Bytes({0, 0, 0, 0})));
    EXPECT_TRUE(contains(windowRecord, "BackColor " + Bytes({0xFF, 0xFF, 0xFF, 0})));

    // The count is of bytes: each Greek letter takes two.
    ASSERT_EQ(golden::kSevenHeadings.size(), 49u);
    // The string's byte count, 49, comes first as four bytes, low byte first, then the headings
    // themselves.
    EXPECT_TRUE(contains(Window1Design::ControlRecord("Listbox1"),
                         "InitialValue " + Bytes({49, 0, 0, 0}) + golden::kSevenHeadings));
}

// Only five columns show, yet all seven headings exist, each with header type 1, and they join
// with tabs to the golden heading string.
TEST_F(Window1DesignTest, ResultsTableOpensWithFiveHeadedColumnsOfSeven) {
    const auto list = window->Listbox1();
    EXPECT_EQ(list->ColumnCount(), 5);
    std::string headings;
    for (std::int64_t column = 0; column <= 6; ++column) {
        EXPECT_EQ(list->HeaderType(column), 1) << column;
        if (column > 0)
            headings += '\t';
        headings += list->Heading(column);
    }
    EXPECT_EQ(headings, golden::kSevenHeadings);
    EXPECT_EQ(list->ListCount(), 0);
}

// Instance gives back the fixture's window, and the menu bar is the shared MainMenuBar instance;
// opening it created no further controls.
TEST_F(Window1DesignTest, IsTheOneImplicitWindowWithTheSharedMenuBar) {
    EXPECT_EQ(Window1::Instance(), window);
    EXPECT_EQ(window->Controls().size(), 16u);
    EXPECT_EQ(window->MenuBar(), MainMenuBar::Instance());
    EXPECT_FALSE(window->splitDrag());
    EXPECT_EQ(window->Class(), &Window1::Lookup());
    EXPECT_FALSE(window->CloseButton());
    // The window opens with the focus in TextField1, ready for a11.
    EXPECT_EQ(Focused(), FieldWidget(1));
}

} // namespace
