#include "analysis/EntryMirroring.h"
#include "ui/Window1.h"

// The matrix is symmetric: an off-diagonal entry is typed once and copied to the transposed place when
// its field loses the focus. After the last off-diagonal field of rows 1 and 2 the focus goes on to the
// next diagonal field, so that Tab walks the upper triangle.

namespace {

void Mirror(const Window1& window, const fw::TextField& field, int number) {
    const analysis::MirrorPair pair = analysis::MirrorOf(number).value();
    window.EntryField(pair.mirror)->Text(field.Text());
    if (pair.focusAfter) {
        window.EntryField(*pair.focusAfter)->SetFocus();
        window.EntryField(*pair.focusAfter)->SelectAll();
    }
}

} // namespace

void Window1::TextField6_LostFocus(fw::TextField& field) {
    Mirror(*this, field, 6);
}
void Window1::TextField3_LostFocus(fw::TextField& field) {
    Mirror(*this, field, 3);
}
void Window1::TextField8_LostFocus(fw::TextField& field) {
    Mirror(*this, field, 8);
}
void Window1::TextField2_LostFocus(fw::TextField& field) {
    Mirror(*this, field, 2);
}
void Window1::TextField7_LostFocus(fw::TextField& field) {
    Mirror(*this, field, 7);
}
void Window1::TextField4_LostFocus(fw::TextField& field) {
    Mirror(*this, field, 4);
}
