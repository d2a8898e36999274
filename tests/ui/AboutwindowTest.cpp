// The About window: its six records, the window and labels they give, and its implicit instance.

#include "ui/Aboutwindow.h"
#include "ShellFixture.h"
#include "framework/core/PropertyRecord.h"
#include "ui/App.h"

#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

namespace {

using fw::PropertyType;
using Type = PropertyType;

// The type of every name in the About window's records, as the record format defines it.
const std::map<std::string, PropertyType, std::less<>> kTypes = [] {
    std::map<std::string, PropertyType, std::less<>> types;
    const auto add = [&](PropertyType type, std::initializer_list<const char*> names) {
        for (const char* name : names)
            types[name] = type;
    };
    // clang-format off
    add(Type::Integer, {"Width", "Height", "MinWidth", "MinHeight", "MaxWidth", "MaxHeight", "Frame", "MacProcID",
                        "Placement", "Index", "Left", "Top", "TabIndex", "TabPanelIndex", "TextAlign"});
    add(Type::Boolean, {"CloseButton", "Resizeable", "MaximizeButton", "MinimizeButton", "FullScreenButton",
                        "Composite", "FullScreen", "LiveResize", "Visible", "HasBackColor", "MenuBarVisible",
                        "LockLeft", "LockTop", "LockRight", "LockBottom", "TabStop", "AutoDeactivate", "Enabled",
                        "Multiline", "Selectable", "Transparent", "Bold", "Italic", "Underline"});
    add(Type::Text, {"Title", "Name", "HelpTag", "Text", "TextFont", "DataSource", "DataField", "InitialParent"});
    add(Type::Color, {"BackColor", "TextColor"});
    add(Type::Single, {"TextSize"});
    add(Type::Enum1, {"TextUnit"});
    // clang-format on
    return types;
}();

// Reads a record to its end with the format's types; a record that does not end exactly at its
// last entry fails here.
std::map<std::string, fw::PropertyValue> Read(const std::string& record, std::vector<std::string>& names) {
    const auto entries = fw::DecodeRecord(record, [](std::string_view name) -> std::optional<PropertyType> {
        const auto found = kTypes.find(name);
        if (found == kTypes.end())
            return std::nullopt;
        return found->second;
    });
    std::map<std::string, fw::PropertyValue> values;
    for (const auto& entry : entries) {
        names.push_back(entry.name);
        EXPECT_TRUE(values.emplace(entry.name, entry.value).second) << "twice: " << entry.name;
    }
    return values;
}

// clang-format off
const std::vector<std::string> kWindowNames = {
    "Width", "Height", "MinWidth", "MinHeight", "MaxWidth", "MaxHeight", "Frame", "Title", "CloseButton",
    "Resizeable", "MaximizeButton", "MinimizeButton", "FullScreenButton", "Composite", "MacProcID", "FullScreen",
    "LiveResize", "Placement", "Visible", "HasBackColor", "BackColor", "MenuBarVisible"};

const std::vector<std::string> kLabelNames = {
    "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight", "LockBottom", "TabIndex",
    "TabPanelIndex", "TabStop", "AutoDeactivate", "Enabled", "HelpTag", "Multiline", "Selectable", "Text",
    "TextAlign", "TextColor", "Transparent", "Visible", "Bold", "Italic", "TextFont", "TextSize", "TextUnit",
    "Underline", "DataSource", "DataField", "InitialParent"};
// clang-format on

// clang-format off
const std::string kDescription =
    "A simple program to calculate eigenvalues and eigenvectors from any symmetric 3x3 matrix. "
    "For geologists, the trend and plunge of each of the eigenvectors are also calculated assuming "
    "that the coordinate system is NED. The invariants of the matrix are also calculated.";
// clang-format on

struct LabelCase {
    std::string name;
    std::int64_t top, height;
    bool lockBottom;
    std::int64_t tabIndex;
    bool multiline;
    std::string text;
    std::int64_t textAlign;
    bool bold;
    float textSize;
};

const std::vector<LabelCase> kLabels = {
    {"Label1", 30, 27, false, 0, false, "Quarvel", 1, true, 18},
    {"Label2", 69, 20, false, 1, false, "v. 1.1.0", 1, false, 0},
    {"Label3", 101, 20, false, 2, false, "Written by the Quarvel developers", 1, false, 0},
    {"Label4", 121, 20, false, 3, false, "Copyright \u00A9 2026 the Quarvel developers", 1, false, 0},
    {"Label5", 173, 145, true, 4, true, kDescription, 0, false, 0},
};

TEST(AboutwindowRecords, WindowRecordReadsToItsEndAsAFixedSmallWindow) {
    std::vector<std::string> names;
    auto values = Read(AboutwindowDesign::WindowRecord(), names);
    EXPECT_EQ(names, kWindowNames);
    EXPECT_EQ(std::get<std::int64_t>(values["Width"]), 318);
    EXPECT_EQ(std::get<std::int64_t>(values["Height"]), 318);
    EXPECT_EQ(std::get<std::int64_t>(values["MinWidth"]), 64);
    EXPECT_EQ(std::get<std::int64_t>(values["MinHeight"]), 64);
    EXPECT_EQ(std::get<std::int64_t>(values["MaxWidth"]), 32000);
    EXPECT_EQ(std::get<std::int64_t>(values["MaxHeight"]), 32000);
    EXPECT_EQ(std::get<std::int64_t>(values["Frame"]), 3);
    EXPECT_EQ(std::get<std::string>(values["Title"]), "About");
    EXPECT_TRUE(std::get<bool>(values["CloseButton"]));
    for (const char* off : {"Resizeable", "MaximizeButton", "MinimizeButton", "FullScreenButton", "Composite",
                            "FullScreen", "LiveResize", "HasBackColor"})
        EXPECT_FALSE(std::get<bool>(values[off])) << off;
    EXPECT_EQ(std::get<std::int64_t>(values["MacProcID"]), 0);
    EXPECT_EQ(std::get<std::int64_t>(values["Placement"]), 1);
    EXPECT_TRUE(std::get<bool>(values["Visible"]));
    EXPECT_EQ(std::get<fw::Color>(values["BackColor"]).value, 0x00FFFFFFu);
    EXPECT_TRUE(std::get<bool>(values["MenuBarVisible"]));
}

TEST(AboutwindowRecords, LabelRecordsReadToTheirEndsWithTheirOwnValues) {
    for (const LabelCase& label : kLabels) {
        SCOPED_TRACE(label.name);
        std::vector<std::string> names;
        auto values = Read(AboutwindowDesign::LabelRecord(label.name), names);
        EXPECT_EQ(names, kLabelNames);
        EXPECT_EQ(std::get<std::string>(values["Name"]), label.name);
        EXPECT_EQ(std::get<std::int64_t>(values["Index"]), -2147483648);
        EXPECT_EQ(std::get<std::int64_t>(values["Left"]), 20);
        EXPECT_EQ(std::get<std::int64_t>(values["Top"]), label.top);
        EXPECT_EQ(std::get<std::int64_t>(values["Width"]), 278);
        EXPECT_EQ(std::get<std::int64_t>(values["Height"]), label.height);
        EXPECT_EQ(std::get<bool>(values["LockBottom"]), label.lockBottom);
        EXPECT_EQ(std::get<std::int64_t>(values["TabIndex"]), label.tabIndex);
        EXPECT_EQ(std::get<bool>(values["Multiline"]), label.multiline);
        EXPECT_EQ(std::get<std::string>(values["Text"]), label.text);
        EXPECT_EQ(std::get<std::int64_t>(values["TextAlign"]), label.textAlign);
        EXPECT_EQ(std::get<bool>(values["Bold"]), label.bold);
        EXPECT_EQ(std::get<float>(values["TextSize"]), label.textSize);
        for (const char* on :
             {"LockLeft", "LockTop", "LockRight", "TabStop", "AutoDeactivate", "Enabled", "Visible"})
            EXPECT_TRUE(std::get<bool>(values[on])) << on;
        for (const char* off : {"Selectable", "Transparent", "Italic", "Underline"})
            EXPECT_FALSE(std::get<bool>(values[off])) << off;
        for (const char* empty : {"HelpTag", "DataSource", "DataField", "InitialParent"})
            EXPECT_EQ(std::get<std::string>(values[empty]), "") << empty;
        EXPECT_EQ(std::get<std::int64_t>(values["TabPanelIndex"]), 0);
        EXPECT_EQ(std::get<fw::Color>(values["TextColor"]).value, 0u);
        EXPECT_EQ(std::get<std::string>(values["TextFont"]), "System");
        EXPECT_EQ(std::get<std::int64_t>(values["TextUnit"]), 0);
    }
    EXPECT_EQ(kDescription.size(), 268u);
    EXPECT_EQ(kDescription.find_first_of("\r\n"), std::string::npos);
    EXPECT_THROW(AboutwindowDesign::LabelRecord("Label6"), fw::OutOfBoundsException);
}

using AboutwindowTest = ShellFixture;

void ExpectBuiltFromItsRecords(const Aboutwindow& window) {
    EXPECT_EQ(window.Width(), 318);
    EXPECT_EQ(window.Height(), 318);
    EXPECT_EQ(window.Title(), "About");
    EXPECT_TRUE(window.CloseButton());
    EXPECT_FALSE(window.Resizeable());
    EXPECT_FALSE(window.MaximizeButton());
    EXPECT_FALSE(window.MinimizeButton());
    EXPECT_FALSE(window.FullScreenButton());
    EXPECT_EQ(window.MenuBar(), nullptr);
    const QMainWindow* native = window.NativeWindow();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->minimumSize(), QSize(318, 318));
    EXPECT_EQ(native->maximumSize(), QSize(318, 318));

    ASSERT_EQ(window.Controls().size(), 5u);
    const std::shared_ptr<fw::Label> labels[] = {window.Label1(), window.Label2(), window.Label3(),
                                                 window.Label4(), window.Label5()};
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        SCOPED_TRACE(kLabels[i].name);
        const auto& label = labels[i];
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label, window.Controls()[i]);
        EXPECT_EQ(label->Name(), kLabels[i].name);
        EXPECT_EQ(label->Text(), kLabels[i].text);
        EXPECT_EQ(label->Left(), 20);
        EXPECT_EQ(label->Top(), kLabels[i].top);
        EXPECT_EQ(label->Width(), 278);
        EXPECT_EQ(label->Height(), kLabels[i].height);
        EXPECT_EQ(label->InitialParent(), "");
    }
}

TEST_F(AboutwindowTest, IsBuiltFromItsRecordsAndFoundAgainWhileOpen) {
    const auto window = Aboutwindow::Instance();
    ASSERT_NE(window, nullptr);
    ExpectBuiltFromItsRecords(*window);
    EXPECT_EQ(Aboutwindow::Instance(), window);
    EXPECT_EQ(window->Controls().size(), 5u);
}

// The About command through the application's handler, as the menu item runs it.
class AboutCommandTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        NewAppInstance();
        ApplicationAddMenuHandlers();
        ASSERT_NE(App::Instance(), nullptr);
    }
    // The About window that the command shows.
    static std::shared_ptr<fw::Window> ChooseAbout() {
        bool result = false;
        EXPECT_TRUE(App::Instance()->HandleMenu("WindowAboutQuarvel", &result));
        EXPECT_TRUE(result);
        return fw::GetImplicitWindow("Aboutwindow.Aboutwindow");
    }
};

TEST_F(AboutCommandTest, AboutShowsOneWindowWhileItIsOpenAndANewOneAfterItIsClosed) {
    const auto first = ChooseAbout();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first->NativeWindow()));
    EXPECT_TRUE(first->NativeWindow()->isVisible());
    EXPECT_FALSE(first->NativeWindow()->isModal());

    EXPECT_EQ(ChooseAbout(), first);
    EXPECT_EQ(first->Controls().size(), 5u);
    EXPECT_EQ(fw::OpenWindows().size(), 1u);

    first->Close();
    EXPECT_EQ(fw::GetImplicitWindow("Aboutwindow.Aboutwindow"), nullptr);

    const auto second = ChooseAbout();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->NativeWindow()->isVisible());
    ExpectBuiltFromItsRecords(*fw::RuntimeCheckCast<Aboutwindow>(second));
    EXPECT_TRUE(services->messages.empty());
}

// The About window has no menu bar of its own, and shows none: Escape or the close-window key close it,
// and the application's menu shortcuts work while it is in front.
TEST_F(AboutCommandTest, EscapeOrTheCloseKeyClosesItAndCtrlQInItQuits) {
    const auto open = [] {
        const auto shown = ChooseAbout();
        EXPECT_NE(shown, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown->NativeWindow()));
        return shown;
    };

    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL, Qt::Key_W)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        const auto about = open();
        QTest::keyClick(about->NativeWindow(), key.key(), key.keyboardModifiers());
        EXPECT_FALSE(about->IsOpen());
        EXPECT_EQ(fw::GetImplicitWindow("Aboutwindow.Aboutwindow"), nullptr);
    }

    const auto about = open();
    EXPECT_EQ(about->NativeWindow()->menuWidget(), nullptr);
    EXPECT_EQ(about->NativeWindow()->size(), QSize(318, 318));
    QTimer::singleShot(0, about->NativeWindow(),
                       [&] { QTest::keyClick(about->NativeWindow(), Qt::Key_Q, Qt::ControlModifier); });
    QTimer watchdog; // a shortcut that does nothing fails instead of blocking
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(7); });
    watchdog.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << "Ctrl+Q quits";
    EXPECT_TRUE(services->messages.empty());
}

} // namespace
