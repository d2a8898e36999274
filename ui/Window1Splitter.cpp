#include "framework/gui/Cursor.h"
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
    return window.ResultsTable()->Left() < x && window.SplitterGrip()->Top() - kBandHalfHeight < y &&
           y < window.SplitterGrip()->Top() + kBandHalfHeight;
}

} // namespace

void Window1::Event_MouseMove(std::int64_t x, std::int64_t y) {
    const bool inBand = BesideGrip(*this, x, y) && x < ResultsTable()->Left() + ResultsTable()->Width();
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
    LBdefaultHt(ResultsTable()->Height());
    TAdefaultHt(ReportArea()->Height());
    defaultTopTA(ReportArea()->Top());
    return true;
}

void Window1::Event_MouseUp(std::int64_t, std::int64_t) {
    splitDrag(false);
}

// A step that would make either pane lower than the least height is ignored, not clamped: the panes
// stay where the last applied step put them.
void Window1::Event_MouseDrag(std::int64_t, std::int64_t y) {
    if (!splitDrag())
        return;
    const std::int64_t dy = y - ySplitInit();
    if (TAdefaultHt() - dy < kMinPaneHeight)
        return;
    if (LBdefaultHt() + dy < kMinPaneHeight)
        return;
    ResultsTable()->Height(LBdefaultHt() + dy);
    ReportArea()->Top(defaultTopTA() + dy);
    ReportArea()->Height(TAdefaultHt() - dy);
    SplitterGrip()->Top(defaultTopTA() - kGripToTextArea + dy);
}
