#include "framework/gui/System.h"
#include "ui/Window1.h"

// The splitter between the results table and the report area: a press within the band around the grip
// starts a drag, and each drag step moves the table's bottom edge, the grip and the area's top edge by
// the distance from the press. Nothing accumulates between steps: each is computed from the geometry
// recorded at the press.

namespace {

// The band reaches from this far above to this far below the grip's top, both bounds excluded.
constexpr std::int64_t kBandHalfHeight = 5;
// Neither the table nor the area is made lower than this by a drag step.
constexpr std::int64_t kMinPaneHeight = 51;
// From the grip's top down to the area's top.
constexpr std::int64_t kGripToTextArea = 8;

// Right of the table's left edge and within the band's height; the geometry is read anew, clause by
// clause, and the first clause that fails ends the test.
bool BesideGrip(const Window1& window, std::int64_t x, std::int64_t y) {
    return fw::NotNil(window.Listbox1(), "Listbox1")->Left() < x &&
           fw::NotNil(window.Separator1(), "Separator1")->Top() - kBandHalfHeight < y &&
           y < fw::NotNil(window.Separator1(), "Separator1")->Top() + kBandHalfHeight;
}

} // namespace

void Window1::Event_MouseMove(std::int64_t x, std::int64_t y) {
    const bool inBand = BesideGrip(*this, x, y) && x < fw::NotNil(Listbox1(), "Listbox1")->Left() +
                                                           fw::NotNil(Listbox1(), "Listbox1")->Width();
    if (inBand)
        MouseCursor(fw::System::Cursors::SplitterNorthSouth());
    else
        MouseCursor(fw::System::Cursors::StandardPointer());
}

// No test against the table's right edge here: a press right of it, at the band's height, starts a drag.
bool Window1::Event_MouseDown(std::int64_t x, std::int64_t y) {
    if (!BesideGrip(*this, x, y))
        return false;
    splitDrag(true);
    ySplitInit(y);
    LBdefaultHt(fw::NotNil(Listbox1(), "Listbox1")->Height());
    TAdefaultHt(fw::NotNil(TextArea1(), "TextArea1")->Height());
    defaultTopTA(fw::NotNil(TextArea1(), "TextArea1")->Top());
    return true;
}

void Window1::Event_MouseUp(std::int64_t x, std::int64_t y) {
    (void)x;
    (void)y;
    splitDrag(false);
}

// A step that would make either pane lower than the least height is ignored, not clamped: the panes
// stay where the last applied step put them.
void Window1::Event_MouseDrag(std::int64_t x, std::int64_t y) {
    (void)x;
    if (!splitDrag())
        return;
    const std::int64_t dy = y - ySplitInit();
    if (TAdefaultHt() - dy < kMinPaneHeight)
        return;
    if (LBdefaultHt() + dy < kMinPaneHeight)
        return;
    fw::NotNil(Listbox1(), "Listbox1")->Height(LBdefaultHt() + dy);
    fw::NotNil(TextArea1(), "TextArea1")->Top(defaultTopTA() + dy);
    fw::NotNil(TextArea1(), "TextArea1")->Height(TAdefaultHt() - dy);
    fw::NotNil(Separator1(), "Separator1")->Top(defaultTopTA() - kGripToTextArea + dy);
}
