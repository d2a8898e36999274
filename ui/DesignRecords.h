#pragma once

#include "framework/core/PropertyRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the windows' designs have in common: the same constants, the window record and the label
// record, which differ between windows only in their values.
namespace DesignRecords {

// A control that is not part of a control array: the least 32-bit integer, as designs record it.
inline constexpr std::int64_t kNoIndex = -2147483648;
inline constexpr std::uint32_t kWhite = 0x00FFFFFF;
inline constexpr std::uint32_t kBlack = 0x00000000;

struct Box {
    std::int64_t left, top, width, height;
};
struct Locks {
    bool left, top, right, bottom;
};

// The window entries that set one window apart; all others are the same for every window.
struct WindowDesign {
    std::int64_t width, height, minWidth, minHeight;
    std::int64_t frame;
    std::string_view title;
    bool closeButton, resizeable, maximizeButton, minimizeButton;
    bool liveResize;
    std::int64_t placement;
};

std::string WindowRecord(const WindowDesign& window);

// The entries every control but the separator begins with, Name to TabStop.
fw::PropertyRecord ControlHead(std::string_view name, Box box, Locks locks, std::int64_t tabIndex);

// The font entries of labels, group boxes, text areas and lists: style first.
fw::PropertyRecord& StyleThenFont(fw::PropertyRecord& record, bool bold, float textSize);

// What sets one label apart; every other entry is the same for all labels. The text comes last so
// that tables of labels keep their columns.
struct LabelDesign {
    std::string_view name;
    Box box;
    Locks locks;
    std::int64_t tabIndex;
    bool multiline;
    std::int64_t textAlign;
    bool bold;
    float textSize;
    std::string_view text;
};

std::string LabelRecord(const LabelDesign& label);

} // namespace DesignRecords
