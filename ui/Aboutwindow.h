#pragma once

#include "framework/gui/Controls.h"
#include "framework/gui/Window.h"

#include <memory>
#include <string>
#include <string_view>

// The About window: Quarvel's name, version, credits and what it computes, in five labels. Its
// whole design is its six property records; it handles only its two creation events.
class Aboutwindow : public fw::Window {
public:
    // The open About window, built when none is open. It is not shown here: the About command does.
    static std::shared_ptr<Aboutwindow> Instance();

    static void ctblinit();
    static const fw::ClassInfo& Lookup();

    void Layout() override;
    void CreateControls() override;
    void CreateControls0();

    std::shared_ptr<fw::Label> Label1() const;
    std::shared_ptr<fw::Label> Label2() const;
    std::shared_ptr<fw::Label> Label3() const;
    std::shared_ptr<fw::Label> Label4() const;
    std::shared_ptr<fw::Label> Label5() const;
};

// The About window's design, built once and never changed.
namespace AboutwindowDesign {

// Who wrote Quarvel; also ends the application's long version text.
inline constexpr std::string_view kCreditLine = "Written by the Quarvel developers";

const std::string& WindowRecord();
// The record of the label of that name ("Label1" to "Label5"); raises OutOfBoundsException for
// another name.
const std::string& LabelRecord(std::string_view labelName);

} // namespace AboutwindowDesign
