#include "ui/Aboutwindow.h"

#include "framework/core/Exceptions.h"
#include "framework/core/PropertyRecord.h"
#include "framework/gui/Runtime.h"

#include <array>
#include <cstdint>

namespace {

const char* const kClassName = "Aboutwindow.Aboutwindow";

} // namespace

namespace AboutwindowDesign {

namespace {

// A control that is not part of a control array.
constexpr std::int64_t kNoIndex = -2147483648;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;

// What sets the five labels apart; every other entry is the same for all.
struct LabelDesign {
    std::string_view name;
    std::int64_t top, height;
    bool lockBottom;
    std::int64_t tabIndex;
    bool multiline;
    std::int64_t textAlign;
    bool bold;
    float textSize;
    std::string_view text;
};

// One paragraph with single blanks and no line break: the label wraps it.
// clang-format off
constexpr std::string_view kDescription =
    "A simple program to calculate eigenvalues and eigenvectors from any symmetric 3x3 matrix. "
    "For geologists, the trend and plunge of each of the eigenvectors are also calculated assuming "
    "that the coordinate system is NED. The invariants of the matrix are also calculated.";
// clang-format on

// Five labels stacked from the top, all across the window with 20 free on either side.
// clang-format off
const std::array<LabelDesign, 5> kLabels = {{
    // name    top  height lockBottom tab multiline textAlign bold   textSize text
    {"Label1",  30,  27,   false,     0,  false,    1,        true,  18,      "Quarvel"},
    {"Label2",  69,  20,   false,     1,  false,    1,        false, 0,       "v. 1.1.0"},
    {"Label3", 101,  20,   false,     2,  false,    1,        false, 0,       kCreditLine},
    {"Label4", 121,  20,   false,     3,  false,    1,        false, 0,       "Copyright © 2026 the Quarvel developers"},
    {"Label5", 173, 145,   true,      4,  true,     0,        false, 0,       kDescription},
}};
// clang-format on

std::string BuildLabelRecord(const LabelDesign& label) {
    return fw::PropertyRecord()
        .Text("Name", label.name)
        .Integer("Index", kNoIndex)
        .Integer("Left", 20)
        .Integer("Top", label.top)
        .Integer("Width", 278)
        .Integer("Height", label.height)
        .Boolean("LockLeft", true)
        .Boolean("LockTop", true)
        .Boolean("LockRight", true)
        .Boolean("LockBottom", label.lockBottom)
        .Integer("TabIndex", label.tabIndex)
        .Integer("TabPanelIndex", 0)
        .Boolean("TabStop", true)
        .Boolean("AutoDeactivate", true)
        .Boolean("Enabled", true)
        .Text("HelpTag", "")
        .Boolean("Multiline", label.multiline)
        .Boolean("Selectable", false)
        .Text("Text", label.text)
        .Integer("TextAlign", label.textAlign)
        .ColorValue("TextColor", kBlack)
        .Boolean("Transparent", false)
        .Boolean("Visible", true)
        .Boolean("Bold", label.bold)
        .Boolean("Italic", false)
        .Text("TextFont", "System")
        .Single("TextSize", label.textSize)
        .Enum1("TextUnit", 0)
        .Boolean("Underline", false)
        .Text("DataSource", "")
        .Text("DataField", "")
        .Text("InitialParent", "")
        .Bytes();
}

} // namespace

const std::string& WindowRecord() {
    // A small fixed-size window with a close box only.
    static const std::string record = fw::PropertyRecord()
                                          .Integer("Width", 318)
                                          .Integer("Height", 318)
                                          .Integer("MinWidth", 64)
                                          .Integer("MinHeight", 64)
                                          .Integer("MaxWidth", 32000)
                                          .Integer("MaxHeight", 32000)
                                          .Integer("Frame", 3)
                                          .Text("Title", "About")
                                          .Boolean("CloseButton", true)
                                          .Boolean("Resizeable", false)
                                          .Boolean("MaximizeButton", false)
                                          .Boolean("MinimizeButton", false)
                                          .Boolean("FullScreenButton", false)
                                          .Boolean("Composite", false)
                                          .Integer("MacProcID", 0)
                                          .Boolean("FullScreen", false)
                                          .Boolean("LiveResize", false)
                                          .Integer("Placement", 1)
                                          .Boolean("Visible", true)
                                          .Boolean("HasBackColor", false)
                                          .ColorValue("BackColor", kWhite)
                                          .Boolean("MenuBarVisible", true)
                                          .Bytes();
    return record;
}

const std::string& LabelRecord(std::string_view labelName) {
    static const std::array<std::string, 5> records = [] {
        std::array<std::string, 5> built;
        for (std::size_t i = 0; i < kLabels.size(); ++i)
            built[i] = BuildLabelRecord(kLabels[i]);
        return built;
    }();
    for (std::size_t i = 0; i < kLabels.size(); ++i)
        if (kLabels[i].name == labelName)
            return records[i];
    throw fw::OutOfBoundsException("the About window has no label \"" + std::string(labelName) + "\"");
}

} // namespace AboutwindowDesign

std::shared_ptr<Aboutwindow> Aboutwindow::Instance() {
    std::shared_ptr<fw::Object> window = fw::GetImplicitWindow(kClassName);
    if (!window) {
        window = fw::RuntimeNewObject(Lookup());
        // Raises Layout and CreateControls: the window carries its design and labels when this returns.
        fw::NotNil(fw::RuntimeCheckCast<fw::Window>(window), "window")->Constructor();
    }
    return fw::RuntimeCheckCast<Aboutwindow>(window);
}

void Aboutwindow::ctblinit() {
    if (fw::RuntimeFindClass(kClassName))
        return;
    fw::ClassInfo info;
    info.name = kClassName;
    info.parent = fw::RuntimeFindClass("Window");
    info.factory = [] { return std::static_pointer_cast<fw::Object>(std::make_shared<Aboutwindow>()); };
    // Its own slots, after those of Window.
    info.methods = {"Layout", "CreateControls", "CreateControls0", "Label1",
                    "Label2", "Label3",         "Label4",          "Label5"};
    fw::RuntimeRegisterClass(std::move(info));
}

const fw::ClassInfo& Aboutwindow::Lookup() {
    if (const fw::ClassInfo* registered = fw::RuntimeFindClass(kClassName))
        return *registered;
    ctblinit();
    return *fw::NotNil(fw::RuntimeFindClass(kClassName), "class Aboutwindow");
}

// The About window takes no menu bar of its own.
void Aboutwindow::Layout() {
    fw::SetProperties(*this, AboutwindowDesign::WindowRecord());
}

void Aboutwindow::CreateControls() {
    CreateControls0();
}

void Aboutwindow::CreateControls0() {
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        std::shared_ptr<fw::Label> made = New<fw::Label>();
        made->Constructor();
        AddControl(made, name);
        std::shared_ptr<fw::Label> label = fw::RuntimeCheckCast<fw::Label>(ControlByName(name));
        fw::SetProperties(*fw::NotNil(label, name), AboutwindowDesign::LabelRecord(name));
    }
}

std::shared_ptr<fw::Label> Aboutwindow::Label1() const {
    return fw::RuntimeCheckCast<fw::Label>(ControlByName("Label1"));
}

std::shared_ptr<fw::Label> Aboutwindow::Label2() const {
    return fw::RuntimeCheckCast<fw::Label>(ControlByName("Label2"));
}

std::shared_ptr<fw::Label> Aboutwindow::Label3() const {
    return fw::RuntimeCheckCast<fw::Label>(ControlByName("Label3"));
}

std::shared_ptr<fw::Label> Aboutwindow::Label4() const {
    return fw::RuntimeCheckCast<fw::Label>(ControlByName("Label4"));
}

std::shared_ptr<fw::Label> Aboutwindow::Label5() const {
    return fw::RuntimeCheckCast<fw::Label>(ControlByName("Label5"));
}
