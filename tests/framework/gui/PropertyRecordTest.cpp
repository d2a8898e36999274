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

struct Entry {
    const char* name;
    PropertyType type;
    PropertyValue value;
};

std::string Build(const std::vector<Entry>& entries) {
    fw::PropertyRecord record;
    for (const Entry& e : entries) {
        switch (e.type) {
        case T::Integer:
            record.Integer(e.name, std::get<std::int64_t>(e.value));
            break;
        case T::Enum8:
            record.Enum8(e.name, std::get<std::int64_t>(e.value));
            break;
        case T::Double:
            record.Double(e.name, std::get<double>(e.value));
            break;
        case T::Boolean:
            record.Boolean(e.name, std::get<bool>(e.value));
            break;
        case T::Enum1:
            record.Enum1(e.name, static_cast<std::uint8_t>(std::get<std::int64_t>(e.value)));
            break;
        case T::Single:
            record.Single(e.name, std::get<float>(e.value));
            break;
        case T::Color:
            record.ColorValue(e.name, std::get<Color>(e.value).value);
            break;
        case T::Text:
            record.Text(e.name, std::get<std::string>(e.value));
            break;
        }
    }
    return record.Bytes();
}

constexpr std::int64_t kNoIndex = -2147483648LL;
const Color kWhite{0x00FFFFFF}, kBlack{0x00000000};
const std::string kHeadings = "#\tEigenvalue\tcos(α)\tcos(β)\tcos(γ)\tTrend\tPlunge";
const std::string kInstructions =
    "Enter the symmetric matrix in the boxes below.  When you press calculate, the eigenvalues and "
    "eigenvectors will be displayed in table, below. The eigenvectors are, of course, displayed in "
    "whatever coordinate system your matrix is in. You can copy text from the table as well as the  as "
    "well as write your own notes in the text area below.";
const std::string kWidths = "5%,15.83%, 15.83%, 15.83%, 15.83%, 15.83%, 15.83%";
const std::string kEmpty;

// Every record of the two windows' designs, entry by entry, with the type each name has.
struct Design {
    const char* label;
    const char* className; // nullptr: the window itself
    std::vector<Entry> entries;
};

const std::vector<Design> kDesigns = {
    {"MainWindow",
     nullptr,
     {{"Width", T::Integer, std::int64_t{522}},
      {"Height", T::Integer, std::int64_t{524}},
      {"MinWidth", T::Integer, std::int64_t{500}},
      {"MinHeight", T::Integer, std::int64_t{500}},
      {"MaxWidth", T::Integer, std::int64_t{32000}},
      {"MaxHeight", T::Integer, std::int64_t{32000}},
      {"Frame", T::Integer, std::int64_t{0}},
      {"Title", T::Text, std::string("Quarvel")},
      {"CloseButton", T::Boolean, false},
      {"Resizeable", T::Boolean, true},
      {"MaximizeButton", T::Boolean, true},
      {"MinimizeButton", T::Boolean, true},
      {"FullScreenButton", T::Boolean, false},
      {"Composite", T::Boolean, false},
      {"MacProcID", T::Integer, std::int64_t{0}},
      {"FullScreen", T::Boolean, false},
      {"LiveResize", T::Boolean, true},
      {"Placement", T::Integer, std::int64_t{0}},
      {"Visible", T::Boolean, true},
      {"HasBackColor", T::Boolean, false},
      {"BackColor", T::Color, kWhite},
      {"MenuBarVisible", T::Boolean, true}}},
    {"AboutWindow",
     nullptr,
     {{"Width", T::Integer, std::int64_t{318}},
      {"Height", T::Integer, std::int64_t{318}},
      {"MinWidth", T::Integer, std::int64_t{64}},
      {"MinHeight", T::Integer, std::int64_t{64}},
      {"MaxWidth", T::Integer, std::int64_t{32000}},
      {"MaxHeight", T::Integer, std::int64_t{32000}},
      {"Frame", T::Integer, std::int64_t{3}},
      {"Title", T::Text, std::string("About")},
      {"CloseButton", T::Boolean, true},
      {"Resizeable", T::Boolean, false},
      {"MaximizeButton", T::Boolean, false},
      {"MinimizeButton", T::Boolean, false},
      {"FullScreenButton", T::Boolean, false},
      {"Composite", T::Boolean, false},
      {"MacProcID", T::Integer, std::int64_t{0}},
      {"FullScreen", T::Boolean, false},
      {"LiveResize", T::Boolean, false},
      {"Placement", T::Integer, std::int64_t{1}},
      {"Visible", T::Boolean, true},
      {"HasBackColor", T::Boolean, false},
      {"BackColor", T::Color, kWhite},
      {"MenuBarVisible", T::Boolean, true}}},
    {"TextArea",
     "TextArea",
     {{"Name", T::Text, std::string("TextArea1")},
      {"Index", T::Integer, kNoIndex},
      {"Left", T::Integer, std::int64_t{20}},
      {"Top", T::Integer, std::int64_t{374}},
      {"Width", T::Integer, std::int64_t{482}},
      {"Height", T::Integer, std::int64_t{130}},
      {"LockLeft", T::Boolean, true},
      {"LockTop", T::Boolean, true},
      {"LockRight", T::Boolean, true},
      {"LockBottom", T::Boolean, true},
      {"TabIndex", T::Integer, std::int64_t{4}},
      {"TabPanelIndex", T::Integer, std::int64_t{0}},
      {"TabStop", T::Boolean, true},
      {"AutoDeactivate", T::Boolean, true},
      {"BackColor", T::Color, kWhite},
      {"Border", T::Boolean, true},
      {"Enabled", T::Boolean, true},
      {"Format", T::Text, kEmpty},
      {"HelpTag", T::Text, kEmpty},
      {"HideSelection", T::Boolean, true},
      {"LineHeight", T::Double, 0.0},
      {"LineSpacing", T::Double, 1.0},
      {"Multiline", T::Boolean, true},
      {"ScrollbarHorizontal", T::Boolean, true},
      {"ScrollbarVertical", T::Boolean, true},
      {"Styled", T::Boolean, true},
      {"TextColor", T::Color, kBlack},
      {"Transparent", T::Boolean, true},
      {"UseFocusRing", T::Boolean, true},
      {"Visible", T::Boolean, true},
      {"Bold", T::Boolean, false},
      {"Italic", T::Boolean, false},
      {"TextFont", T::Text, std::string("System")},
      {"TextSize", T::Single, 0.0f},
      {"TextUnit", T::Enum1, std::int64_t{0}},
      {"Underline", T::Boolean, false},
      {"Text", T::Text, kEmpty},
      {"AcceptTabs", T::Boolean, true},
      {"Alignment", T::Integer, std::int64_t{0}},
      {"AutomaticallyCheckSpelling", T::Boolean, true},
      {"LimitText", T::Integer, std::int64_t{0}},
      {"Mask", T::Text, kEmpty},
      {"ReadOnly", T::Boolean, false},
      {"DataSource", T::Text, kEmpty},
      {"DataField", T::Text, kEmpty}}},
    {"Label",
     "Label",
     {{"Name", T::Text, std::string("Label1")},
      {"Index", T::Integer, kNoIndex},
      {"Left", T::Integer, std::int64_t{20}},
      {"Top", T::Integer, std::int64_t{14}},
      {"Width", T::Integer, std::int64_t{482}},
      {"Height", T::Integer, std::int64_t{56}},
      {"LockLeft", T::Boolean, true},
      {"LockTop", T::Boolean, true},
      {"LockRight", T::Boolean, true},
      {"LockBottom", T::Boolean, false},
      {"TabIndex", T::Integer, std::int64_t{0}},
      {"TabPanelIndex", T::Integer, std::int64_t{0}},
      {"TabStop", T::Boolean, true},
      {"AutoDeactivate", T::Boolean, true},
      {"Enabled", T::Boolean, true},
      {"HelpTag", T::Text, kEmpty},
      {"Multiline", T::Boolean, true},
      {"Selectable", T::Boolean, false},
      {"Text", T::Text, kInstructions},
      {"TextAlign", T::Integer, std::int64_t{0}},
      {"TextColor", T::Color, kBlack},
      {"Transparent", T::Boolean, false},
      {"Visible", T::Boolean, true},
      {"Bold", T::Boolean, false},
      {"Italic", T::Boolean, false},
      {"TextFont", T::Text, std::string("System")},
      {"TextSize", T::Single, 11.0f},
      {"TextUnit", T::Enum1, std::int64_t{0}},
      {"Underline", T::Boolean, false},
      {"DataSource", T::Text, kEmpty},
      {"DataField", T::Text, kEmpty},
      {"InitialParent", T::Text, kEmpty}}},
    {"PushButton",
     "PushButton",
     {{"Name", T::Text, std::string("PushButton1")},
      {"Index", T::Integer, kNoIndex},
      {"Left", T::Integer, std::int64_t{410}},
      {"Top", T::Integer, std::int64_t{239}},
      {"Width", T::Integer, std::int64_t{92}},
      {"Height", T::Integer, std::int64_t{20}},
      {"LockLeft", T::Boolean, false},
      {"LockTop", T::Boolean, true},
      {"LockRight", T::Boolean, true},
      {"LockBottom", T::Boolean, false},
      {"TabIndex", T::Integer, std::int64_t{1}},
      {"TabPanelIndex", T::Integer, std::int64_t{0}},
      {"TabStop", T::Boolean, true},
      {"AutoDeactivate", T::Boolean, true},
      {"ButtonStyle", T::Enum8, std::int64_t{0}},
      {"Cancel", T::Boolean, false},
      {"Caption", T::Text, std::string("Calculate")},
      {"Default", T::Boolean, true},
      {"Enabled", T::Boolean, true},
      {"HelpTag", T::Text, kEmpty},
      {"Transparent", T::Boolean, true},
      {"Visible", T::Boolean, true},
      {"TextFont", T::Text, std::string("System")},
      {"TextSize", T::Single, 0.0f},
      {"TextUnit", T::Enum1, std::int64_t{0}},
      {"Bold", T::Boolean, false},
      {"Italic", T::Boolean, false},
      {"Underline", T::Boolean, false},
      {"InitialParent", T::Text, kEmpty}}},
    {"GroupBox",
     "GroupBox",
     {{"Name", T::Text, std::string("GroupBox2")},
      {"Index", T::Integer, kNoIndex},
      {"Left", T::Integer, std::int64_t{52}},
      {"Top", T::Integer, std::int64_t{82}},
      {"Width", T::Integer, std::int64_t{418}},
      {"Height", T::Integer, std::int64_t{145}},
      {"LockLeft", T::Boolean, true},
      {"LockTop", T::Boolean, true},
      {"LockRight", T::Boolean, false},
      {"LockBottom", T::Boolean, false},
      {"TabIndex", T::Integer, std::int64_t{2}},
      {"TabPanelIndex", T::Integer, std::int64_t{0}},
      {"TabStop", T::Boolean, true},
      {"AutoDeactivate", T::Boolean, true},
      {"Caption", T::Text, std::string("Original Matrix")},
      {"Enabled", T::Boolean, true},
      {"HelpTag", T::Text, kEmpty},
      {"Transparent", T::Boolean, true},
      {"Visible", T::Boolean, true},
      {"Bold", T::Boolean, true},
      {"Italic", T::Boolean, false},
      {"TextFont", T::Text, std::string("System")},
      {"TextSize", T::Single, 0.0f},
      {"TextUnit", T::Enum1, std::int64_t{0}},
      {"Underline", T::Boolean, false},
      {"InitialParent", T::Text, kEmpty}}},
    {"TextField",
     "TextField",
     {{"Name", T::Text, std::string("TextField8")},
      {"Index", T::Integer, kNoIndex},
      {"Left", T::Integer, std::int64_t{207}},
      {"Top", T::Integer, std::int64_t{186}},
      {"Width", T::Integer, std::int64_t{109}},
      {"Height", T::Integer, std::int64_t{22}},
      {"LockLeft", T::Boolean, true},
      {"LockTop", T::Boolean, true},
      {"LockRight", T::Boolean, false},
      {"LockBottom", T::Boolean, false},
      {"TabIndex", T::Integer, std::int64_t{7}},
      {"TabPanelIndex", T::Integer, std::int64_t{0}},
      {"TabStop", T::Boolean, true},
      {"AutoDeactivate", T::Boolean, true},
      {"BackColor", T::Color, kWhite},
      {"Border", T::Boolean, true},
      {"Enabled", T::Boolean, true},
      {"Format", T::Text, kEmpty},
      {"HelpTag", T::Text, kEmpty},
      {"Password", T::Boolean, false},
      {"TextColor", T::Color, kBlack},
      {"Transparent", T::Boolean, true},
      {"UseFocusRing", T::Boolean, true},
      {"Visible", T::Boolean, true},
      {"TextFont", T::Text, std::string("System")},
      {"TextSize", T::Single, 0.0f},
      {"TextUnit", T::Enum1, std::int64_t{0}},
      {"Bold", T::Boolean, false},
      {"Italic", T::Boolean, false},
      {"Underline", T::Boolean, false},
      {"CueText", T::Text, kEmpty},
      {"Text", T::Text, kEmpty},
      {"AcceptTabs", T::Boolean, false},
      {"Alignment", T::Integer, std::int64_t{0}},
      {"AutomaticallyCheckSpelling", T::Boolean, false},
      {"LimitText", T::Integer, std::int64_t{0}},
      {"Mask", T::Text, kEmpty},
      {"ReadOnly", T::Boolean, false},
      {"DataSource", T::Text, kEmpty},
      {"DataField", T::Text, kEmpty},
      {"InitialParent", T::Text, std::string("GroupBox1")}}},
    {"Listbox",
     "Listbox",
     {{"Name", T::Text, std::string("Listbox1")},
      {"Index", T::Integer, kNoIndex},
      {"Left", T::Integer, std::int64_t{20}},
      {"Top", T::Integer, std::int64_t{271}},
      {"Width", T::Integer, std::int64_t{482}},
      {"Height", T::Integer, std::int64_t{91}},
      {"LockLeft", T::Boolean, true},
      {"LockTop", T::Boolean, true},
      {"LockRight", T::Boolean, true},
      {"LockBottom", T::Boolean, false},
      {"TabIndex", T::Integer, std::int64_t{3}},
      {"TabPanelIndex", T::Integer, std::int64_t{0}},
      {"TabStop", T::Boolean, true},
      {"_ScrollOffset", T::Integer, std::int64_t{0}},
      {"_ScrollWidth", T::Integer, std::int64_t{-1}},
      {"AutoDeactivate", T::Boolean, true},
      {"Border", T::Boolean, true},
      {"ColumnCount", T::Integer, std::int64_t{5}},
      {"ColumnWidths", T::Text, kWidths},
      {"DefaultRowHeight", T::Integer, std::int64_t{-1}},
      {"Enabled", T::Boolean, true},
      {"GridLinesHorizontal", T::Integer, std::int64_t{0}},
      {"GridLinesVertical", T::Integer, std::int64_t{0}},
      {"HasHeading", T::Boolean, true},
      {"HeadingIndex", T::Integer, std::int64_t{-1}},
      {"HelpTag", T::Text, kEmpty},
      {"InitialValue", T::Text, kHeadings},
      {"ScrollbarHorizontal", T::Boolean, false},
      {"ScrollBarVertical", T::Boolean, true},
      {"ShowDropIndicator", T::Boolean, false},
      {"Transparent", T::Boolean, true},
      {"UseFocusRing", T::Boolean, true},
      {"Visible", T::Boolean, true},
      {"Bold", T::Boolean, false},
      {"Italic", T::Boolean, false},
      {"TextFont", T::Text, std::string("System")},
      {"TextSize", T::Single, 11.0f},
      {"TextUnit", T::Enum1, std::int64_t{0}},
      {"Underline", T::Boolean, false},
      {"AutoHideScrollbars", T::Boolean, true},
      {"ColumnsResizable", T::Boolean, true},
      {"EnableDrag", T::Boolean, false},
      {"EnableDragReorder", T::Boolean, false},
      {"Hierarchical", T::Boolean, false},
      {"RequiresSelection", T::Boolean, false},
      {"SelectionType", T::Integer, std::int64_t{1}},
      {"DataSource", T::Text, kEmpty},
      {"DataField", T::Text, kEmpty},
      {"InitialParent", T::Text, kEmpty}}},
    {"Separator",
     "Separator",
     {{"Transparent", T::Boolean, true},
      {"Name", T::Text, std::string("Separator1")},
      {"Index", T::Integer, kNoIndex},
      {"Left", T::Integer, std::int64_t{229}},
      {"Top", T::Integer, std::int64_t{366}},
      {"Width", T::Integer, std::int64_t{64}},
      {"Height", T::Integer, std::int64_t{4}},
      {"LockLeft", T::Boolean, true},
      {"LockTop", T::Boolean, true},
      {"LockRight", T::Boolean, true},
      {"LockBottom", T::Boolean, false},
      {"TabPanelIndex", T::Integer, std::int64_t{0}},
      {"TabIndex", T::Integer, std::int64_t{6}},
      {"TabStop", T::Boolean, true},
      {"InitialParent", T::Text, kEmpty},
      {"Visible", T::Boolean, true},
      {"HelpTag", T::Text, kEmpty},
      {"AutoDeactivate", T::Boolean, true},
      {"Enabled", T::Boolean, true}}},
};

// A window with a group box for records that name it as their parent.
class RecordTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        window = std::make_shared<fw::Window>();
        auto group = window->New<fw::GroupBox>();
        window->AddControl(group, "GroupBox1");
        group->Left(52);
        group->Top(82);
        group->Width(418);
        group->Height(145);
    }
    // A new control of the class, registered in the window under the record's name.
    std::shared_ptr<fw::Object> Target(const Design& design) {
        if (!design.className)
            return window;
        auto control = fw::RuntimeCheckCast<fw::RectControl>(
            fw::RuntimeNewObject(*fw::RuntimeFindClass(design.className)));
        window->AddControl(control, std::get<std::string>(design.entries[0].name == std::string("Name")
                                                              ? design.entries[0].value
                                                              : design.entries[1].value));
        return control;
    }
    std::shared_ptr<fw::Window> window;
};

class DesignRecordTest : public RecordTest, public ::testing::WithParamInterface<Design> {};

TEST_P(DesignRecordTest, EveryEntryReadsBackWithItsValueAndType) {
    const Design& design = GetParam();
    auto target = Target(design);
    const std::string record = Build(design.entries);
    // Each name has its type, so the record reads to its very end and every value is whole.
    for (const Entry& e : design.entries)
        ASSERT_EQ(target->PropertyTypeOf(e.name), e.type) << e.name;

    fw::SetProperties(*target, record);
    for (const Entry& e : design.entries)
        EXPECT_EQ(target->PropertyValueOf(e.name), e.value) << design.label << "." << e.name;
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignRecordTest, ::testing::ValuesIn(kDesigns),
                         [](const auto& info) { return std::string(info.param.label); });

std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(RecordTest, EncodedValuesAreReadByteForByte) {
    const std::string windowRecord =
        "Width " + Bytes({0x0A, 0x02, 0, 0, 0, 0, 0, 0}) + "MacProcID " + Bytes({7, 0, 0, 0, 0, 0, 0, 0}) +
        "BackColor " + Bytes({0xFF, 0xFF, 0xFF, 0}) + "Title " + Bytes({7, 0, 0, 0}) + "Quarvel";
    fw::SetProperties(*window, windowRecord);
    EXPECT_EQ(window->Width(), 522);
    EXPECT_EQ(window->PropertyValueOf("MacProcId"), PropertyValue(std::int64_t{7}));
    EXPECT_EQ(window->PropertyValueOf("BackColor"), PropertyValue(Color{0x00FFFFFF}));
    EXPECT_EQ(window->Title(), "Quarvel");

    auto label = window->New<fw::Label>();
    window->AddControl(label, "Label1");
    const std::string twoBlanks = "below.  When";
    const std::string labelRecord = "Index " + Bytes({0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}) + "TextSize " +
                                    Bytes({0, 0, 0x30, 0x41}) + "HelpTag " + Bytes({0, 0, 0, 0}) + "Text " +
                                    Bytes({12, 0, 0, 0}) + twoBlanks + "TextColor " + Bytes({0, 0, 0, 0});
    fw::SetProperties(*label, labelRecord);
    EXPECT_EQ(label->PropertyValueOf("Index"), PropertyValue(std::int64_t{-2147483648LL}));
    EXPECT_EQ(label->PropertyValueOf("TextSize"), PropertyValue(11.0f));
    EXPECT_EQ(label->PropertyValueOf("HelpTag"), PropertyValue(std::string()));
    EXPECT_EQ(label->Text(), twoBlanks);

    auto area = window->New<fw::TextArea>();
    window->AddControl(area, "TextArea1");
    fw::SetProperties(*area,
                      "LineSpacing " + Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}) + "Multiline " + Bytes({1}));
    // Read as an integer the same bytes would be 4607182418800017408.
    EXPECT_EQ(area->PropertyValueOf("LineSpacing"), PropertyValue(1.0));

    auto list = window->New<fw::Listbox>();
    window->AddControl(list, "Listbox1");
    ASSERT_EQ(kHeadings.size(), 49u);
    fw::SetProperties(*list, "_ScrollWidth " + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) +
                                 "HasHeading " + Bytes({1}) + "InitialValue " + Bytes({49, 0, 0, 0}) +
                                 kHeadings);
    EXPECT_EQ(list->PropertyValueOf("_ScrollWidth"), PropertyValue(std::int64_t{-1}));
    EXPECT_EQ(list->PropertyValueOf("InitialValue"), PropertyValue(kHeadings));
    EXPECT_EQ(list->Heading(2), "cos(α)");
    EXPECT_EQ(list->Heading(6), "Plunge");
    EXPECT_EQ(list->ListCount(), 0) << "the headings are no row";
}

TEST_F(RecordTest, NamesDifferingInCaseReachTheirProperties) {
    auto area = window->New<fw::TextArea>();
    window->AddControl(area, "TextArea1");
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
    struct Case {
        const char* label;
        std::string record;
        std::vector<std::string> mentioned;
    };
    const std::vector<Case> cases = {
        {"value cut short", "Width " + Bytes({0x0A, 0x02, 0, 0, 0, 0, 0}), {"\"Width\"", "byte 6"}},
        {"text cut short",
         Build({{"Width", T::Integer, std::int64_t{7}}}) + "Text " + Bytes({10, 0, 0, 0}) + "Quar",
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
        EXPECT_EQ(label->Width(), 100) << c.label;
    }
    EXPECT_THROW(label->PropertyValueOf("Password"), fw::RuntimeException);
    EXPECT_THROW(label->SetPropertyValue("Width", PropertyValue(1.5)), fw::RuntimeException) << "wrong type";
}

// A name that is no name shows its bytes written out: a zero byte no longer ends the message before
// the offset, and a line break no longer splits it. Printable text stays as it is.
TEST_F(RecordTest, AnUnknownNameIsShownWithItsControlBytesWrittenOut) {
    auto label = window->New<fw::Label>();
    window->AddControl(label, "Label1");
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
        {std::string(1000, 'A'), "\"" + std::string(64, 'A') + "...\" (entry at byte 14)"},
    };
    for (const auto& [name, shown] : cases) {
        try {
            fw::SetProperties(*label, width + name + " " + value);
            ADD_FAILURE() << shown << ": accepted";
        } catch (const fw::RuntimeException& e) {
            EXPECT_EQ(std::string(e.what()), "property record: no property " + shown);
        }
    }
    EXPECT_EQ(label->Width(), 100);
}

// A damaged record may hold any number; one that no window or control can hold is refused before the
// record changes anything, as a malformed record is.
TEST_F(RecordTest, ValuesNoControlCanHoldAreRefusedAndSetNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* className; // nullptr: the window
        Entry entry;
        const char* message;
    };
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
    };
    int made = 0;
    for (const Case& c : cases) {
        const std::string label = std::string(c.className ? c.className : "window") + "." + c.entry.name;
        std::shared_ptr<fw::Object> target = window;
        std::string record;
        if (c.className) {
            const std::string name = "Control" + std::to_string(++made);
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
            EXPECT_EQ(target->PropertyValueOf("Left"), PropertyValue(std::int64_t{0})) << label;
            EXPECT_EQ(target->PropertyValueOf("HelpTag"), PropertyValue(std::string())) << label;
        } else {
            EXPECT_EQ(window->Title(), "Untitled") << label;
        }
    }
}

// The largest and least values that a control can hold are taken as they stand.
TEST_F(RecordTest, ValuesAtTheEndsOfTheirRangesAreTaken) {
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
    int count = 0;

protected:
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
    for (int i = 0; i < 12; ++i)
        words += "eigenvalue ";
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
    EXPECT_LE(changes.count, 14) << "ten halvings of 1000 sizes, and the design's and the final size";

    const int pixels = native->font().pixelSize();
    ASSERT_GT(pixels, 11);
    ASSERT_LT(pixels, 1000);
    EXPECT_LE(native->heightForWidth(native->width()), native->height()) << pixels;
    QFont larger = native->font();
    larger.setPixelSize(pixels + 1);
    native->setFont(larger);
    EXPECT_GT(native->heightForWidth(native->width()), native->height()) << "the largest size that fits";
}

} // namespace
