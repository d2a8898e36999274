/*
 * Tests fw::SetProperties, which applies a binary property record to a window or control. Records
 * come from the text notation ParseRecord reads, from entry lists that Build encodes, or from raw
 * Bytes. EncodedValuesAreReadByteForByte shows the layout: a name, a blank, then the value, low
 * byte first. An Integer or Double takes eight bytes, a Single or Color four, a Boolean one, and a
 * Text takes a four-byte length followed by its bytes. RecordTest gives each test a window holding
 * GroupBox1, and Target adds a fresh control of a design's class, named from its record. The tests
 * expect a record to be refused whole, with the entry's byte offset in the message, when a name is
 * unknown, a value is short or out of range, or a parent is impossible. They also expect a label
 * to refit its font only for a new text, font or box.
 */
#include "RecordNotation.h"
#include "WindowFixtures.h"

#include "framework/core/Exceptions.h"

#include <QEvent>
#include <QLabel>

#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

namespace {

using fw::Color;
using fw::PropertyType;
using fw::PropertyValue;
using T = PropertyType;
using Entry = fw::RecordEntry;
using testing_support::ParseRecord;

// Encodes entries in the given order through the test support's RecordBytes.
std::string Build(const std::vector<Entry>& entries) {
    return testing_support::RecordBytes(entries);
}

// A record for a window itself (className nullptr) or for a new control of the class.
struct Design {
    // Also serves as the parameterized test's name, so it must be unique and a valid identifier.
    const char* label;
    // nullptr means the record is for the fixture's window rather than a new control.
    const char* className;
    std::vector<Entry> entries;
};

// A made-up sketch pad: two windows and one control of every class, each record naming every property
// that a design gives objects of its kind, in an order of its own, with values unlike the defaults
// wherever the object keeps them.
const std::vector<Design> kDesigns = {
    {"ResizableWindow", nullptr,
     ParseRecord("Title 'Sketch pad'; Width 640; Height 400; MinWidth 320; MinHeight 200; MaxWidth 2000; "
                 "MaxHeight 1500; Resizeable true; LiveResize true; CloseButton false; MaximizeButton true; "
                 "MinimizeButton true; FullScreenButton false; FullScreen false; Frame 0; Placement 0; "
                 "Composite false; MacProcID 0; Visible true; MenuBarVisible true; HasBackColor true; "
                 "BackColor 0x00F0E8D0")},
    {"FixedWindow", nullptr,
     ParseRecord(
         "Title 'Palette'; Width 200; Height 150; MinWidth 100; MinHeight 80; MaxWidth 32000; "
         "MaxHeight 32000; Resizeable false; LiveResize false; CloseButton true; MaximizeButton false; "
         "MinimizeButton false; FullScreenButton false; FullScreen false; Frame 3; Placement 1; "
         "Composite false; MacProcID 0; Visible true; MenuBarVisible true; HasBackColor false; "
         "BackColor 0x00FFFFFF")},
    {"TextArea", "TextArea",
     ParseRecord(
         "Name 'Notes'; Index 0; TabIndex 3; TabPanelIndex 0; TabStop true; Left 10; Top 230; "
         "Width 600; Height 150; LockLeft true; LockTop false; LockRight true; LockBottom true; "
         "Text 'first line'; Format ''; Mask ''; LimitText 500; Multiline true; Styled false; "
         "AcceptTabs false; Alignment 2; ReadOnly true; HideSelection false; LineHeight 2.5; "
         "LineSpacing 1.5; ScrollbarHorizontal false; ScrollbarVertical true; "
         "AutomaticallyCheckSpelling false; TextFont 'Serif'; TextSize 13f; TextUnit enum1(0); Bold true; "
         "Italic true; Underline true; TextColor 0x00203040; BackColor 0x00F8F8F8; Border false; "
         "Transparent false; UseFocusRing false; Visible true; Enabled true; AutoDeactivate true; "
         "HelpTag 'your notes'; DataSource 'sketches'; DataField 'notes'")},
    {"Label", "Label",
     ParseRecord(
         "Name 'Caption'; Index 1; TabIndex 0; TabPanelIndex 0; TabStop true; Left 10; Top 8; "
         "Width 300; Height 40; LockLeft true; LockTop true; LockRight false; LockBottom false; "
         "Text 'Two  blanks, one\ttab'; TextAlign 2; Multiline false; Selectable true; TextFont 'System'; "
         "TextSize 14f; TextUnit enum1(0); Bold true; Italic false; Underline true; "
         "TextColor 0x00336699; Transparent true; Visible true; Enabled true; AutoDeactivate true; "
         "HelpTag 'a caption'; DataSource ''; DataField ''; InitialParent ''")},
    {"PushButton", "PushButton",
     ParseRecord(
         "Name 'Apply'; Index 2; TabIndex 4; TabPanelIndex 0; TabStop true; Left 540; Top 200; "
         "Width 90; Height 24; LockLeft false; LockTop false; LockRight true; LockBottom true; "
         "Caption 'Apply'; Default false; Cancel true; ButtonStyle enum8(0); TextFont 'System'; "
         "TextSize 10f; TextUnit enum1(0); Bold false; Italic true; Underline false; Transparent false; "
         "Visible true; Enabled true; AutoDeactivate true; HelpTag 'apply the offsets'; InitialParent ''")},
    {"GroupBox", "GroupBox",
     ParseRecord(
         "Name 'Offsets'; Index 0; TabIndex 1; TabPanelIndex 0; TabStop true; Left 320; Top 50; "
         "Width 200; Height 90; LockLeft false; LockTop true; LockRight true; LockBottom false; "
         "Caption 'Offsets'; TextFont 'System'; TextSize 12f; TextUnit enum1(0); Bold false; Italic true; "
         "Underline false; Transparent false; Visible true; Enabled true; AutoDeactivate true; "
         "HelpTag ''; InitialParent ''")},
    {"TextField", "TextField",
     ParseRecord(
         "Name 'Offset'; Index 4; TabIndex 1; TabPanelIndex 0; TabStop true; Left 40; Top 70; "
         "Width 90; Height 22; LockLeft true; LockTop true; LockRight false; LockBottom false; "
         "Text '12.5'; CueText 'mm'; Format ''; Mask ''; LimitText 8; Password true; AcceptTabs false; "
         "Alignment 1; ReadOnly false; AutomaticallyCheckSpelling false; TextFont 'System'; "
         "TextSize 12f; TextUnit enum1(0); Bold true; Italic false; Underline false; "
         "TextColor 0x00000080; BackColor 0x00FFFFE0; Border true; Transparent false; "
         "UseFocusRing false; Visible true; Enabled true; AutoDeactivate true; HelpTag 'in mm'; "
         "DataSource ''; DataField ''; InitialParent 'GroupBox1'")},
    {"Listbox", "Listbox",
     ParseRecord("Name 'Parts'; Index 0; TabIndex 2; TabPanelIndex 0; TabStop true; Left 10; Top 150; "
                 "Width 500; Height 70; LockLeft true; LockTop true; LockRight true; LockBottom false; "
                 "ColumnCount 3; ColumnWidths '20%, 50%,30%'; HasHeading true; HeadingIndex 0; "
                 "InitialValue 'Part\tQty\tΔ mass'; DefaultRowHeight 18; GridLinesHorizontal 1; "
                 "GridLinesVertical 1; SelectionType 0; RequiresSelection true; ColumnsResizable false; "
                 "EnableDrag true; EnableDragReorder true; Hierarchical false; ShowDropIndicator true; "
                 "AutoHideScrollbars false; ScrollbarHorizontal true; ScrollBarVertical false; "
                 "_ScrollOffset 0; _ScrollWidth -1; TextFont 'System'; TextSize 12f; TextUnit enum1(0); "
                 "Bold false; Italic false; Underline false; Border false; Transparent false; "
                 "UseFocusRing false; Visible true; Enabled true; AutoDeactivate true; HelpTag 'the parts'; "
                 "DataSource 'sketches'; DataField 'parts'; InitialParent ''")},
    // The name need not come first.
    {"Separator", "Separator",
     ParseRecord("Visible true; Name 'Rule'; Index 0; TabIndex 5; TabPanelIndex 0; TabStop false; Left 10; "
                 "Top 225; Width 600; Height 2; LockLeft true; LockTop false; LockRight true; "
                 "LockBottom true; Transparent false; Enabled true; AutoDeactivate true; "
                 "HelpTag 'drag to resize'; InitialParent ''")},
};

// A window with a group box for records that name it as their parent.
class RecordTest : public GuiTest {
protected:
    // GroupBox1 sits at left 20, top 50, sized 280 by 90, for records whose InitialParent names
    // it.
    void SetUp() override {
        GuiTest::SetUp();
        window = std::make_shared<fw::Window>();
        auto group = window->New<fw::GroupBox>();
        window->AddControl(group, "GroupBox1");
        group->Left(20);
        group->Top(50);
        group->Width(280);
        group->Height(90);
    }
    // A new control of the class, registered in the window under the record's name.
    std::shared_ptr<fw::Object> Target(const Design& design) {
        // Window designs reuse the fixture window, so every window record in one test lands on the
        // same window.
        if (!design.className)
            return window;
        // The class is looked up by its name in the runtime and dereferenced, so className must
        // name a registered class deriving from RectControl.
        auto control = fw::RuntimeCheckCast<fw::RectControl>(
            fw::RuntimeNewObject(*fw::RuntimeFindClass(design.className)));
        // The design's Name entry must hold text; std::get throws bad_variant_access otherwise.
        window->AddControl(control, std::get<std::string>(testing_support::ValueOf(design.entries, "Name")));
        return control;
    }
    std::shared_ptr<fw::Window> window;
};

class DesignRecordTest : public RecordTest, public ::testing::WithParamInterface<Design> {};

TEST_P(DesignRecordTest, EveryEntryReadsBackWithItsValueAndType) {
    const Design& design = GetParam();
    auto target = Target(design);
    // The record is encoded before anything is set, so every entry is applied in the one
    // SetProperties call.
    const std::string record = Build(design.entries);
    // Each name has its type, so the record reads to its very end and every value is whole.
    for (const Entry& e : design.entries)
        ASSERT_EQ(target->PropertyTypeOf(e.name), e.type) << e.name;

    // Entries apply in the design's own order; the Separator design puts Visible before Name.
    fw::SetProperties(*target, record);
    for (const Entry& e : design.entries)
        EXPECT_EQ(target->PropertyValueOf(e.name), e.value) << design.label << "." << e.name;
}

// The label becomes the test name, one test per design.
INSTANTIATE_TEST_SUITE_P(Designs, DesignRecordTest, ::testing::ValuesIn(kDesigns),
                         [](const auto& info) { return std::string(info.param.label); });

// Builds bytes from a list, so zero bytes and bytes above 0x7F can be written directly.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(RecordTest, EncodedValuesAreReadByteForByte) {
    // Width's eight bytes read low byte first: 0x80 + 2 × 256 = 640. Title's length is 10, the
    // byte count of "Sketch pad".
    const std::string windowRecord =
        "Width " + Bytes({0x80, 0x02, 0, 0, 0, 0, 0, 0}) + "MacProcID " + Bytes({7, 0, 0, 0, 0, 0, 0, 0}) +
        "BackColor " + Bytes({0xFF, 0xFF, 0xFF, 0}) + "Title " + Bytes({10, 0, 0, 0}) + "Sketch pad";
    fw::SetProperties(*window, windowRecord);
    EXPECT_EQ(window->Width(), 640);
    // Written as MacProcID but read back as MacProcId; names match regardless of case.
    EXPECT_EQ(window->PropertyValueOf("MacProcId"), PropertyValue(std::int64_t{7}));
    EXPECT_EQ(window->PropertyValueOf("BackColor"), PropertyValue(Color{0x00FFFFFF}));
    EXPECT_EQ(window->Title(), "Sketch pad");

    auto label = window->New<fw::Label>();
    window->AddControl(label, "Label1");
    const std::string twoBlanks = "two  blanks";
    // Index's eight bytes give -2147483648 as a signed 64-bit value. HelpTag has a zero length, so
    // it is empty, and Text's length 11 covers "two  blanks" with both blanks.
    const std::string labelRecord = "Index " + Bytes({0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}) + "TextSize " +
                                    Bytes({0, 0, 0x30, 0x41}) + "HelpTag " + Bytes({0, 0, 0, 0}) + "Text " +
                                    Bytes({11, 0, 0, 0}) + twoBlanks + "TextColor " + Bytes({0, 0, 0, 0});
    fw::SetProperties(*label, labelRecord);
    EXPECT_EQ(label->PropertyValueOf("Index"), PropertyValue(std::int64_t{-2147483648LL}));
    EXPECT_EQ(label->PropertyValueOf("TextSize"), PropertyValue(11.0f));
    EXPECT_EQ(label->PropertyValueOf("HelpTag"), PropertyValue(std::string()));
    EXPECT_EQ(label->Text(), twoBlanks);

    auto area = window->New<fw::TextArea>();
    window->AddControl(area, "TextArea1");
    // A Boolean takes a single byte.
    fw::SetProperties(*area,
                      "LineSpacing " + Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}) + "Multiline " + Bytes({1}));
    // Read as an integer the same bytes would be 4607182418800017408.
    EXPECT_EQ(area->PropertyValueOf("LineSpacing"), PropertyValue(1.0));

    auto list = window->New<fw::Listbox>();
    window->AddControl(list, "Listbox1");
    // The count is of bytes: each Greek letter takes two.
    const std::string headings = "No.\tPart\tΔx\tΔy\tΔz\tBin\tNote";
    // Δ takes two bytes: the seven headings plus six tabs come to 29 bytes, which the length must
    // match.
    ASSERT_EQ(headings.size(), 29u);
    // Eight 0xFF bytes read as -1, since the value is signed.
    fw::SetProperties(*list, "_ScrollWidth " + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) +
                                 "HasHeading " + Bytes({1}) + "InitialValue " + Bytes({29, 0, 0, 0}) +
                                 headings);
    EXPECT_EQ(list->PropertyValueOf("_ScrollWidth"), PropertyValue(std::int64_t{-1}));
    EXPECT_EQ(list->PropertyValueOf("InitialValue"), PropertyValue(headings));
    // Headings are the tab-separated fields of InitialValue, counted from 0.
    EXPECT_EQ(list->Heading(2), "Δx");
    EXPECT_EQ(list->Heading(6), "Note");
    EXPECT_EQ(list->ListCount(), 0) << "the headings are no row";
}

TEST_F(RecordTest, NamesDifferingInCaseReachTheirProperties) {
    auto area = window->New<fw::TextArea>();
    window->AddControl(area, "TextArea1");
    // Each record name differs in case from the one queried below: Multiline against MultiLine,
    // Scrollbar against ScrollBar, ACCEPTTABS against AcceptTabs.
    fw::SetProperties(*area, Build({{"Multiline", T::Boolean, false},
                                    {"ScrollbarHorizontal", T::Boolean, true},
                                    {"ScrollbarVertical", T::Boolean, false},
                                    {"ACCEPTTABS", T::Boolean, true}}));
    EXPECT_EQ(area->PropertyValueOf("MultiLine"), PropertyValue(false));
    EXPECT_EQ(area->PropertyValueOf("ScrollBarHorizontal"), PropertyValue(true));
    EXPECT_EQ(area->PropertyValueOf("ScrollBarVertical"), PropertyValue(false));
    EXPECT_EQ(area->PropertyValueOf("AcceptTabs"), PropertyValue(true));

    fw::SetProperties(*window, Build({{"MacProcID", T::Integer, std::int64_t{12}}}));
    EXPECT_EQ(window->PropertyValueOf("MacProcId"), PropertyValue(std::int64_t{12}));
}

TEST_F(RecordTest, AMalformedRecordIsRejectedWithItsOffsetAndSetsNothing) {
    auto label = window->New<fw::Label>();
    window->AddControl(label, "Label1");
    label->Width(100);
    // Each case holds a bad record and the texts its error must contain.
    struct Case {
        const char* label;
        std::string record;
        std::vector<std::string> mentioned;
    };
    // Offsets trace the layout. "Width " is 6 bytes, so a seven-byte value is cut at byte 6. A
    // whole Width entry is 14 bytes and "Text " 5 more, so the text starts at byte 23. The second
    // entry, or a bare name, starts at byte 14.
    const std::vector<Case> cases = {
        {"value cut short", "Width " + Bytes({0x0A, 0x02, 0, 0, 0, 0, 0}), {"\"Width\"", "byte 6"}},
        {"text cut short",
         Build({{"Width", T::Integer, std::int64_t{7}}}) + "Text " + Bytes({10, 0, 0, 0}) + "Sket",
         {"\"Text\"", "byte 23"}},
        {"name the label lacks",
         Build({{"Width", T::Integer, std::int64_t{7}}, {"Password", T::Boolean, true}}),
         {"\"Password\"", "byte 14"}},
        {"name with no value", Build({{"Width", T::Integer, std::int64_t{7}}}) + "Width", {"byte 14"}},
    };
    for (const Case& c : cases) {
        try {
            fw::SetProperties(*label, c.record);
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const fw::RuntimeException& e) {
            for (const std::string& part : c.mentioned)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << c.label << ": " << e.what();
        }
        // Width stays 100 even where a whole Width 7 entry came first, so nothing is applied
        // before the record has been fully read.
        EXPECT_EQ(label->Width(), 100) << c.label;
    }
    // Password is a TextField property and unknown to a label.
    EXPECT_THROW(label->PropertyValueOf("Password"), fw::RuntimeException);
    // Width is an Integer, so a Double is refused by the code setter too.
    EXPECT_THROW(label->SetPropertyValue("Width", PropertyValue(1.5)), fw::RuntimeException) << "wrong type";
}

// A name that is no name shows its bytes written out: a zero byte no longer ends the message before
// the offset, and a line break, of any kind, no longer splits it. Printable text stays as it is.
TEST_F(RecordTest, AnUnknownNameIsShownWithItsControlBytesWrittenOut) {
    auto label = window->New<fw::Label>();
    window->AddControl(label, "Label1");
    // This entry is 14 bytes, so the bad name begins at byte 14 in every case.
    const std::string width = Build({{"Width", T::Integer, std::int64_t{7}}});
    const std::string value = Bytes({1, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string("Wi\0dth", 6), "\"Wi\\x00dth\" (entry at byte 14)"},
        {"Wid\nth", "\"Wid\\nth\" (entry at byte 14)"},
        {"\tWidth\r", "\"\\tWidth\\r\" (entry at byte 14)"},
        {"Width\x7f\x1b", "\"Width\\x7f\\x1b\" (entry at byte 14)"},
        {"a\\nb", "\"a\\\\nb\" (entry at byte 14)"},
        {"Größe_αβγ", "\"Größe_αβγ\" (entry at byte 14)"},
        {"bad\xff\xc0\xafutf8\xe2\x82", "\"bad\\xff\\xc0\\xafutf8\\xe2\\x82\" (entry at byte 14)"},
        {"next\xc2\x85line", "\"next\\xc2\\x85line\" (entry at byte 14)"},
        {"sur\xed\xa0\x80", "\"sur\\xed\\xa0\\x80\" (entry at byte 14)"},
        {"last\xed\xbf\xbf", "\"last\\xed\\xbf\\xbf\" (entry at byte 14)"}, // U+DFFF, the last surrogate
        {"over\xe0\x80\xaf", "\"over\\xe0\\x80\\xaf\" (entry at byte 14)"},
        {"wide\xf0\x8f\xbf\xbf", "\"wide\\xf0\\x8f\\xbf\\xbf\" (entry at byte 14)"}, // U+FFFF in four bytes
        {"big\xf4\x90\x80\x80", "\"big\\xf4\\x90\\x80\\x80\" (entry at byte 14)"},
        {"clef\xf0\x9d\x84\x9e", "\"clef\xf0\x9d\x84\x9e\" (entry at byte 14)"}, // past the first plane
        {"Wid\u2028th\u202E", "\"Wid\\u{2028}th\\u{202e}\" (entry at byte 14)"}, // a line break, a turn
        {"e\u0301\u200B", "\"e\u0301\\u{200b}\" (entry at byte 14)"},            // a combining mark stays
        {std::string(1000, 'A'), "\"" + std::string(64, 'A') + "...\" (entry at byte 14)"},
    };
    for (const auto& [name, shown] : cases) {
        try {
            // The bad name, a blank, then a valid eight-byte Integer, so only the name is at
            // fault.
            fw::SetProperties(*label, width + name + " " + value);
            ADD_FAILURE() << shown << ": accepted";
        } catch (const fw::RuntimeException& e) {
            EXPECT_EQ(std::string(e.what()), "property record: no property " + shown);
        }
    }
    EXPECT_EQ(label->Width(), 100);
}

// count copies of an entry, comma-separated.
std::string Repeated(const std::string& entry, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? "," : "") + entry;
    return text;
}

// A damaged record may hold any number; one that no window or control can hold is refused before the
// record changes anything, as a malformed record is.
TEST_F(RecordTest, ValuesNoControlCanHoldAreRefusedAndSetNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // className nullptr means the fixture window; message is the whole expected error text.
    struct Case {
        const char* className; // nullptr: the window
        Entry entry;
        const char* message;
    };
    // Window records put Width (14 bytes) and Title ("Title " 6, length 4, "changed" 7) first, so
    // the bad entry starts at byte 31. Control records put Left 13, Width 14 and HelpTag 8 + 4 + 7
    // = 19 first, so it starts at 46. Ranges: window size and minima 0 to 32767, maxima up to
    // 16777215, Left and Top -32768 to 32767, and TextSize 0 to 1000, with NaN and infinity
    // refused. Text values are escaped and cut to 64 characters.
    const std::vector<Case> cases = {
        {nullptr,
         {"MinWidth", T::Integer, std::int64_t{3000000000}},
         "property record: value 3000000000 of \"MinWidth\" (entry at byte 31) is outside 0 to 32767"},
        {nullptr,
         {"MinHeight", T::Integer, std::numeric_limits<std::int64_t>::min()},
         "property record: value -9223372036854775808 of \"MinHeight\" (entry at byte 31) is outside 0 to "
         "32767"},
        {nullptr,
         {"Width", T::Integer, std::int64_t{-1}},
         "property record: value -1 of \"Width\" (entry at byte 31) is outside 0 to 32767"},
        {nullptr,
         {"Height", T::Integer, std::int64_t{32768}},
         "property record: value 32768 of \"Height\" (entry at byte 31) is outside 0 to 32767"},
        {nullptr,
         {"MaxWidth", T::Integer, std::int64_t{16777216}},
         "property record: value 16777216 of \"MaxWidth\" (entry at byte 31) is outside 0 to 16777215"},
        {nullptr,
         {"MaxHeight", T::Integer, std::int64_t{-1}},
         "property record: value -1 of \"MaxHeight\" (entry at byte 31) is outside 0 to 16777215"},
        {"Label",
         {"Left", T::Integer, std::int64_t{-32769}},
         "property record: value -32769 of \"Left\" (entry at byte 46) is outside -32768 to 32767"},
        {"Label",
         {"Top", T::Integer, std::int64_t{32768}},
         "property record: value 32768 of \"Top\" (entry at byte 46) is outside -32768 to 32767"},
        {"Label",
         {"Width", T::Integer, std::int64_t{2147483648}},
         "property record: value 2147483648 of \"Width\" (entry at byte 46) is outside 0 to 32767"},
        {"Label",
         {"Height", T::Integer, std::int64_t{-1}},
         "property record: value -1 of \"Height\" (entry at byte 46) is outside 0 to 32767"},
        {"Label",
         {"TextSize", T::Single, 30000.0f},
         "property record: value 30000 of \"TextSize\" (entry at byte 46) is outside 0 to 1000"},
        {"Label",
         {"TextSize", T::Single, -1.5f},
         "property record: value -1.5 of \"TextSize\" (entry at byte 46) is outside 0 to 1000"},
        {"Label",
         {"TextSize", T::Single, nan},
         "property record: value nan of \"TextSize\" (entry at byte 46) is outside 0 to 1000"},
        {"PushButton",
         {"TextSize", T::Single, infinity},
         "property record: value inf of \"TextSize\" (entry at byte 46) is outside 0 to 1000"},
        {"GroupBox",
         {"Height", T::Integer, std::int64_t{40000}},
         "property record: value 40000 of \"Height\" (entry at byte 46) is outside 0 to 32767"},
        {"Separator",
         {"Width", T::Integer, std::int64_t{-5}},
         "property record: value -5 of \"Width\" (entry at byte 46) is outside 0 to 32767"},
        {"Listbox",
         {"ColumnCount", T::Integer, std::int64_t{2147483648}},
         "property record: value 2147483648 of \"ColumnCount\" (entry at byte 46) is outside 0 to 256"},
        {"Listbox",
         {"ColumnCount", T::Integer, std::int64_t{257}},
         "property record: value 257 of \"ColumnCount\" (entry at byte 46) is outside 0 to 256"},
        {"Listbox",
         {"ColumnCount", T::Integer, std::int64_t{-1}},
         "property record: value -1 of \"ColumnCount\" (entry at byte 46) is outside 0 to 256"},
        {"Listbox",
         {"HeadingIndex", T::Integer, std::int64_t{256}},
         "property record: value 256 of \"HeadingIndex\" (entry at byte 46) is outside -1 to 255"},
        {"Listbox",
         {"DefaultRowHeight", T::Integer, std::int64_t{-2}},
         "property record: value -2 of \"DefaultRowHeight\" (entry at byte 46) is outside -1 to 32767"},
        {"Listbox",
         {"_ScrollOffset", T::Integer, std::int64_t{-1}},
         "property record: value -1 of \"_ScrollOffset\" (entry at byte 46) is outside 0 to 32767"},
        {"Listbox",
         {"_ScrollWidth", T::Integer, std::int64_t{1000000000}},
         "property record: value 1000000000 of \"_ScrollWidth\" (entry at byte 46) is outside -1 to 32767"},
        {"TextField",
         {"LimitText", T::Integer, std::int64_t{-1}},
         "property record: value -1 of \"LimitText\" (entry at byte 46) is outside 0 to 2147483647"},
        {"TextField",
         {"LimitText", T::Integer, std::int64_t{2147483648}},
         "property record: value 2147483648 of \"LimitText\" (entry at byte 46) is outside 0 to 2147483647"},
        {"TextArea",
         {"LimitText", T::Integer, std::int64_t{-7}},
         "property record: value -7 of \"LimitText\" (entry at byte 46) is outside 0 to 2147483647"},
        {"TextArea",
         {"LineHeight", T::Double, 1e300},
         "property record: value 1e+300 of \"LineHeight\" (entry at byte 46) is outside 0 to 1000"},
        {"TextArea",
         {"LineSpacing", T::Double, std::numeric_limits<double>::quiet_NaN()},
         "property record: value nan of \"LineSpacing\" (entry at byte 46) is outside 0 to 100"},
        {"TextArea",
         {"LineSpacing", T::Double, -0.5},
         "property record: value -0.5 of \"LineSpacing\" (entry at byte 46) is outside 0 to 100"},
        // A parent that the window lacks: the value shown as a name is, bytes written out, cut short.
        {"Label",
         {"InitialParent", T::Text, std::string("GroupBox2")},
         "property record: value \"GroupBox2\" of \"InitialParent\" (entry at byte 46) names no control of "
         "the window"},
        {"TextField",
         {"InitialParent", T::Text, std::string("Group\x1b[2J\nBox1\0", 15)},
         "property record: value \"Group\\x1b[2J\\nBox1\\x00\" of \"InitialParent\" (entry at byte 46) names "
         "no control of the window"},
        {"PushButton",
         {"InitialParent", T::Text, std::string(100000, 'G')},
         "property record: value \"GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG...\" of "
         "\"InitialParent\" (entry at byte 46) names no control of the window"},
        {"Listbox",
         {"InitialParent", T::Text, std::string("groupbox1")},
         "property record: value \"groupbox1\" of \"InitialParent\" (entry at byte 46) names no control of "
         "the window"},
        // Column widths that would overflow the sum of the columns, or make no sense as a width.
        {"Listbox",
         {"ColumnWidths", T::Text, std::string("2000000000,2000000000")},
         "property record: value \"2000000000,2000000000\" of \"ColumnWidths\" (entry at byte 46) gives "
         "column 0 the width 2000000000, outside 0 to 32767"},
        {"Listbox",
         {"ColumnWidths", T::Text, Repeated("9000000", 256)},
         "property record: value \"9000000,9000000,9000000,9000000,9000000,9000000,9000000,9000000,...\" "
         "of \"ColumnWidths\" (entry at byte 46) gives column 0 the width 9000000, outside 0 to 32767"},
        {"Listbox",
         {"ColumnWidths", T::Text, Repeated("120", 255) + ", 32768"},
         "property record: value \"120,120,120,120,120,120,120,120,120,120,120,120,120,120,120,120,...\" of "
         "\"ColumnWidths\" (entry at byte 46) gives column 255 the width 32768, outside 0 to 32767"},
        {"Listbox",
         {"ColumnWidths", T::Text, std::string("20%, *, -1")},
         "property record: value \"20%, *, -1\" of \"ColumnWidths\" (entry at byte 46) gives column 2 the "
         "width -1, outside 0 to 32767"},
        {"Listbox",
         {"ColumnWidths", T::Text, std::string("5%,100.5 %")},
         "property record: value \"5%,100.5 %\" of \"ColumnWidths\" (entry at byte 46) gives column 1 the "
         "width 100.5%, outside 0% to 100%"},
        {"Listbox",
         {"ColumnWidths", T::Text, std::string("-3%")},
         "property record: value \"-3%\" of \"ColumnWidths\" (entry at byte 46) gives column 0 the width "
         "-3%, outside 0% to 100%"},
        {"Listbox",
         {"ColumnWidths", T::Text, std::string("10%,nan%")},
         "property record: value \"10%,nan%\" of \"ColumnWidths\" (entry at byte 46) gives column 1 the "
         "width nan%, outside 0% to 100%"},
        {"Listbox",
         {"ColumnWidths", T::Text, std::string("80,inf")},
         "property record: value \"80,inf\" of \"ColumnWidths\" (entry at byte 46) gives column 1 the width "
         "inf, outside 0 to 32767"},
        {"Listbox",
         {"ColumnWidths", T::Text, std::string("1e300")},
         "property record: value \"1e300\" of \"ColumnWidths\" (entry at byte 46) gives column 0 the width "
         "1e+300, outside 0 to 32767"},
    };
    // Numbers the controls Control1, Control2 and so on, so no two cases share a name in the
    // window.
    int made = 0;
    for (const Case& c : cases) {
        const std::string label = std::string(c.className ? c.className : "window") + "." + c.entry.name;
        std::shared_ptr<fw::Object> target = window;
        std::string record;
        if (c.className) {
            const std::string name = "Control" + std::to_string(++made);
            // A design with only a Name entry is enough for Target to make and register the
            // control.
            target = Target({"", c.className, {{"Name", T::Text, name}}});
            // The entries before the absurd one would change the control's place and texts.
            record = Build({{"Left", T::Integer, std::int64_t{5}},
                            {"Width", T::Integer, std::int64_t{77}},
                            {"HelpTag", T::Text, std::string("changed")},
                            c.entry});
        } else {
            record = Build({{"Width", T::Integer, std::int64_t{400}},
                            {"Title", T::Text, std::string("changed")},
                            c.entry});
        }
        // Values are read before the call so the check can show the refused record changed
        // nothing.
        const PropertyValue before = target->PropertyValueOf(c.entry.name);
        const PropertyValue width = target->PropertyValueOf("Width");
        try {
            fw::SetProperties(*target, record);
            ADD_FAILURE() << label << ": accepted";
        } catch (const fw::RuntimeException& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << label;
        }
        EXPECT_EQ(target->PropertyValueOf(c.entry.name), before) << label;
        EXPECT_EQ(target->PropertyValueOf("Width"), width) << label;
        if (c.className) {
            // Left and HelpTag still hold the new control's defaults, 0 and empty, though valid
            // entries for them came first.
            EXPECT_EQ(target->PropertyValueOf("Left"), PropertyValue(std::int64_t{0})) << label;
            EXPECT_EQ(target->PropertyValueOf("HelpTag"), PropertyValue(std::string())) << label;
        } else {
            // The window's Title keeps its "Untitled" default though the record set it first.
            EXPECT_EQ(window->Title(), "Untitled") << label;
        }
    }
}

// A control lies in another of its window, never in itself or in one that lies in it, and a control in
// no window lies in none: such a record sets nothing either.
TEST_F(RecordTest, AParentThatCannotHoldTheControlIsRefusedAndSetsNothing) {
    auto outer = window->New<fw::GroupBox>();
    window->AddControl(outer, "Outer");
    auto inner = window->New<fw::GroupBox>();
    window->AddControl(inner, "Inner");
    // Inner is placed inside Outer, so Outer into Inner below would be a cycle.
    fw::SetProperties(*inner, Build({{"InitialParent", T::Text, std::string("Outer")}}));
    // Never added to the window.
    auto loose = std::make_shared<fw::Label>();
    struct Case {
        std::shared_ptr<fw::RectControl> control;
        std::string parent;
        const char* message;
    };
    // "Left " is 5 bytes and its value 8, so InitialParent starts at byte 13.
    const std::vector<Case> cases = {
        {outer, "Outer",
         "property record: value \"Outer\" of \"InitialParent\" (entry at byte 13) names this control or one "
         "that lies in it"},
        {outer, "Inner",
         "property record: value \"Inner\" of \"InitialParent\" (entry at byte 13) names this control or one "
         "that lies in it"},
        {loose, "Outer",
         "property record: value \"Outer\" of \"InitialParent\" (entry at byte 13) names a control, but this "
         "control lies in no window"},
    };
    for (const Case& c : cases) {
        const std::string parentBefore = c.control->InitialParent();
        try {
            fw::SetProperties(*c.control, Build({{"Left", T::Integer, std::int64_t{5}},
                                                 {"InitialParent", T::Text, c.parent}}));
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const fw::RuntimeException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The Left 5 entry before the refused parent was not applied either.
        EXPECT_EQ(c.control->Left(), 0) << c.message;
        EXPECT_EQ(c.control->InitialParent(), parentBefore) << c.message;
    }
    // The native widgets keep their parents: Outer in the content area, Inner inside Outer.
    EXPECT_EQ(outer->NativeWidget()->parentWidget(), window->ContentArea());
    EXPECT_EQ(inner->NativeWidget()->parentWidget(), outer->NativeWidget());
    // Set by code, the same value is refused with the same words.
    EXPECT_THROW(outer->InitialParent("Inner"), fw::RuntimeException);
    // No control is named "Box\n", so the setter refuses it.
    EXPECT_THROW(outer->InitialParent("Box\n"), fw::RuntimeException);
    EXPECT_EQ(outer->InitialParent(), "");
}

// The largest and least values that a control can hold are taken as they stand.
TEST_F(RecordTest, ValuesAtTheEndsOfTheirRangesAreTaken) {
    // Window records set minima, sizes and maxima together at both ends. LargestWindow sets its
    // maxima first. Listbox3's odd ColumnWidths, with blanks, an empty field, a star and "wide",
    // are expected back unchanged, since the check below compares the very text.
    const std::vector<Design> records = {
        {"LeastWindow",
         nullptr,
         {{"MinWidth", T::Integer, std::int64_t{0}},
          {"MinHeight", T::Integer, std::int64_t{0}},
          {"Width", T::Integer, std::int64_t{0}},
          {"Height", T::Integer, std::int64_t{0}},
          {"MaxWidth", T::Integer, std::int64_t{0}},
          {"MaxHeight", T::Integer, std::int64_t{0}}}},
        {"LargestWindow",
         nullptr,
         {{"MaxWidth", T::Integer, std::int64_t{16777215}},
          {"MaxHeight", T::Integer, std::int64_t{16777215}},
          {"MinWidth", T::Integer, std::int64_t{32767}},
          {"MinHeight", T::Integer, std::int64_t{32767}},
          {"Width", T::Integer, std::int64_t{32767}},
          {"Height", T::Integer, std::int64_t{32767}}}},
        {"Label",
         "Label",
         {{"Name", T::Text, std::string("Label1")},
          {"Left", T::Integer, std::int64_t{-32768}},
          {"Top", T::Integer, std::int64_t{32767}},
          {"Width", T::Integer, std::int64_t{0}},
          {"Height", T::Integer, std::int64_t{32767}},
          {"TextSize", T::Single, 0.0f}}},
        {"Label",
         "Label",
         {{"Name", T::Text, std::string("Label2")},
          {"Left", T::Integer, std::int64_t{32767}},
          {"Top", T::Integer, std::int64_t{-32768}},
          {"Width", T::Integer, std::int64_t{32767}},
          {"Height", T::Integer, std::int64_t{0}},
          {"TextSize", T::Single, 1000.0f}}},
        {"Listbox",
         "Listbox",
         {{"Name", T::Text, std::string("Listbox1")},
          {"ColumnCount", T::Integer, std::int64_t{256}},
          {"HeadingIndex", T::Integer, std::int64_t{255}},
          {"DefaultRowHeight", T::Integer, std::int64_t{32767}},
          {"_ScrollOffset", T::Integer, std::int64_t{32767}},
          {"_ScrollWidth", T::Integer, std::int64_t{32767}}}},
        {"Listbox",
         "Listbox",
         {{"Name", T::Text, std::string("Listbox2")},
          {"ColumnCount", T::Integer, std::int64_t{0}},
          {"HeadingIndex", T::Integer, std::int64_t{-1}},
          {"DefaultRowHeight", T::Integer, std::int64_t{-1}},
          {"_ScrollOffset", T::Integer, std::int64_t{0}},
          {"_ScrollWidth", T::Integer, std::int64_t{-1}}}},
        {"Listbox",
         "Listbox",
         {{"Name", T::Text, std::string("Listbox3")},
          {"ColumnCount", T::Integer, std::int64_t{9}},
          {"ColumnWidths", T::Text, std::string(" 0 , 32767,0%,100 %, *, , wide, 12.5,")},
          {"InitialParent", T::Text, std::string("GroupBox1")}}},
        {"TextField",
         "TextField",
         {{"Name", T::Text, std::string("TextField1")}, {"LimitText", T::Integer, std::int64_t{2147483647}}}},
        {"TextArea",
         "TextArea",
         {{"Name", T::Text, std::string("TextArea1")},
          {"LimitText", T::Integer, std::int64_t{0}},
          {"LineHeight", T::Double, 1000.0},
          {"LineSpacing", T::Double, 0.0}}},
    };
    // Both window records apply to the same fixture window, one after the other.
    for (const Design& design : records) {
        auto target = Target(design);
        fw::SetProperties(*target, Build(design.entries));
        for (const Entry& e : design.entries)
            EXPECT_EQ(target->PropertyValueOf(e.name), e.value) << design.label << "." << e.name;
    }
}

// Counts the font changes of a widget.
class FontChanges : public QObject {
public:
    // Public so a test can read it or reset it to zero between steps.
    int count = 0;

protected:
    // Returns false so the FontChange still reaches the label.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FontChange)
            ++count;
        return false;
    }
};

// A label's text drawn at the largest size a record allows still fits its box after a few trial
// sizes, not after trying each pixel size down from the design's.
TEST_F(RecordTest, ALabelAtTheLargestTextSizeFitsItsBoxInAFewSteps) {
    auto label = window->New<fw::Label>();
    window->AddControl(label, "Label1");
    std::string words;
    // Twelve "eigenvalue " make 132 characters, too many for the box at size 1000.
    for (int i = 0; i < 12; ++i)
        words += "eigenvalue ";
    // Sets the box and the designed size 11 before the filter goes in, so only the jump to 1000 is
    // counted.
    fw::SetProperties(*label, Build({{"Width", T::Integer, std::int64_t{400}},
                                     {"Height", T::Integer, std::int64_t{200}},
                                     {"Multiline", T::Boolean, true},
                                     {"Text", T::Text, words},
                                     {"TextSize", T::Single, 11.0f}}));
    auto* native = qobject_cast<QLabel*>(label->NativeWidget());
    FontChanges changes;
    native->installEventFilter(&changes);
    fw::SetProperties(*label, Build({{"TextSize", T::Single, 1000.0f}}));
    native->removeEventFilter(&changes);
    // About ten halvings narrow 1000 candidate sizes to one (2^10 = 1024), plus the design's size
    // and the final one.
    EXPECT_LE(changes.count, 14) << "ten halvings of 1000 sizes, and the design's and the final size";

    const int pixels = native->font().pixelSize();
    ASSERT_GT(pixels, 11);
    ASSERT_LT(pixels, 1000);
    // At the chosen pixel size the wrapped text's height fits the label.
    EXPECT_LE(native->heightForWidth(native->width()), native->height()) << pixels;
    QFont larger = native->font();
    larger.setPixelSize(pixels + 1);
    native->setFont(larger);
    // One pixel larger no longer fits, so the chosen size is the largest that fits.
    EXPECT_GT(native->heightForWidth(native->width()), native->height()) << "the largest size that fits";
}

// A label's text is fitted once per record, and again only when its text, its font or its box
// changed: entries that leave all three alone fit nothing, so its font does not change under them.
TEST_F(RecordTest, ALabelIsFittedOncePerRecordAndAgainOnlyForANewTextFontOrBox) {
    auto label = window->New<fw::Label>();
    window->AddControl(label, "Label1");
    auto* native = qobject_cast<QLabel*>(label->NativeWidget());
    FontChanges changes;
    native->installEventFilter(&changes);
    // Eight entries, yet a single FontChange: the font is set once, after the whole record.
    fw::SetProperties(*label, Build({{"Width", T::Integer, std::int64_t{200}},
                                     {"Height", T::Integer, std::int64_t{30}},
                                     {"Multiline", T::Boolean, true},
                                     {"Text", T::Text, std::string("Principal axes")},
                                     {"TextAlign", T::Integer, std::int64_t{1}},
                                     {"Bold", T::Boolean, true},
                                     {"TextSize", T::Single, 11.0f},
                                     {"Selectable", T::Boolean, true}}));
    EXPECT_EQ(changes.count, 1) << "the designed font, set once";
    EXPECT_EQ(native->font().pixelSize(), 11);
    EXPECT_TRUE(native->font().bold());

    std::string words;
    for (int i = 0; i < 12; ++i)
        words += "eigenvalue ";
    fw::SetProperties(*label, Build({{"Text", T::Text, words}}));
    const int fitted = native->font().pixelSize();
    // The 132-character text does not fit a 200 by 30 box at 11 pixels, so it is fitted smaller.
    ASSERT_LT(fitted, 11) << "too long for its box at the designed size";

    changes.count = 0;
    // Alignment, selectability and Left change, while Bold and the text repeat their current
    // values. Moving the box does not resize it, so nothing calls for a new fit.
    fw::SetProperties(*label, Build({{"TextAlign", T::Integer, std::int64_t{2}},
                                     {"Selectable", T::Boolean, false},
                                     {"Left", T::Integer, std::int64_t{40}},
                                     {"Bold", T::Boolean, true},
                                     {"Text", T::Text, words}}));
    // A move set through code fits nothing either.
    label->Top(60);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(native->font().pixelSize(), fitted);

    fw::SetProperties(*label, Build({{"Bold", T::Boolean, false}}));
    EXPECT_FALSE(native->font().bold()) << "a new font is fitted";
    // A short text is fitted again and fits at the designed size 11.
    label->Text("Axes");
    EXPECT_EQ(native->font().pixelSize(), 11) << "a short text gets the designed size back";
}

} // namespace
