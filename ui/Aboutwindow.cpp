#include "ui/Aboutwindow.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/ClassTable.h"
#include "ui/DesignRecords.h"

#include <array>

namespace {

constexpr fw::ClassTable kClass{"Aboutwindow.Aboutwindow", "Window"};

} // namespace

namespace AboutwindowDesign {

namespace {

constexpr std::string_view kCopyright = "Copyright © 2026 the Quarvel developers";

// One paragraph with single blanks and no line break: the label wraps it.
// clang-format off
constexpr std::string_view kDescription =
    "A simple program to calculate eigenvalues and eigenvectors from any symmetric 3x3 matrix. "
    "For geologists, the trend and plunge of each of the eigenvectors are also calculated assuming "
    "that the coordinate system is NED. The invariants of the matrix are also calculated.";
// clang-format on

// Five labels stacked from the top, all across the window with 20 free on either side.
// clang-format off
constexpr std::array<DesignRecords::LabelDesign, 5> kLabels = {{
    //         box: left, top,      locks: left, top,              multi-
    // name         width, height          right, bottom      tab  line  align  bold  size  text
    {"Label1", {20,  30, 278,  27}, {true, true, true, false}, 0,  false, 1,    true,  18,  "Quarvel"},
    {"Label2", {20,  69, 278,  20}, {true, true, true, false}, 1,  false, 1,    false, 0,   "v. 1.1.0"},
    {"Label3", {20, 101, 278,  20}, {true, true, true, false}, 2,  false, 1,    false, 0,   kCreditLine},
    {"Label4", {20, 121, 278,  20}, {true, true, true, false}, 3,  false, 1,    false, 0,   kCopyright},
    {"Label5", {20, 173, 278, 145}, {true, true, true, true},  4,  true,  0,    false, 0,   kDescription},
}};
// clang-format on

} // namespace

const std::string& WindowRecord() {
    // A small fixed-size window with a close box only.
    static const std::string record = DesignRecords::WindowRecord({
        .width = 318,
        .height = 318,
        .minWidth = 64,
        .minHeight = 64,
        .frame = 3,
        .title = "About",
        .closeButton = true,
        .resizeable = false,
        .maximizeButton = false,
        .minimizeButton = false,
        .liveResize = false,
        .placement = 1,
    });
    return record;
}

const std::string& LabelRecord(std::string_view labelName) {
    static const std::array<std::string, 5> records = [] {
        std::array<std::string, 5> built;
        for (std::size_t i = 0; i < kLabels.size(); ++i)
            built[i] = DesignRecords::LabelRecord(kLabels[i]);
        return built;
    }();
    for (std::size_t i = 0; i < kLabels.size(); ++i)
        if (kLabels[i].name == labelName)
            return records[i];
    throw fw::OutOfBoundsException("the About window has no label \"" + std::string(labelName) + "\"");
}

} // namespace AboutwindowDesign

// A new window carries its design and labels: Layout and CreateControls run as it is constructed.
std::shared_ptr<Aboutwindow> Aboutwindow::Instance() {
    return fw::ImplicitWindow<Aboutwindow>(kClass.name, Lookup);
}

void Aboutwindow::ctblinit() {
    fw::RegisterClass<Aboutwindow>(kClass);
}

const fw::ClassInfo& Aboutwindow::Lookup() {
    return fw::LookupClass(kClass.name, ctblinit);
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
