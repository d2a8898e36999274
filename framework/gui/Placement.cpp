#include "framework/gui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fw::detail {

namespace {

// The rectangle of a window of that size centred on around, moved as little as keeps it, with its
// frame, on the screen; one larger than the screen shows its top left corner.
QRect CentredOn(QSize size, const QRect& around, const QRect& screen, const QMargins& frame) {
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(around.center());
    if (screen.isEmpty())
        return placed;
    const QRect within = screen.marginsRemoved(frame);
    if (placed.right() > within.right())
        placed.moveRight(within.right());
    if (placed.bottom() > within.bottom())
        placed.moveBottom(within.bottom());
    if (placed.left() < within.left())
        placed.moveLeft(within.left());
    if (placed.top() < within.top())
        placed.moveTop(within.top());
    return placed;
}

} // namespace

void PlaceCentredOn(QWidget& window, const QWidget* over) {
    if (over)
        over = over->window();
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // The window's own frame is not known before it shows: the other window's tells its likely size.
    QMargins margins;
    if (over) {
        const QRect inner = over->geometry(), outer = over->frameGeometry();
        margins = {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom()};
    }
    window.setGeometry(CentredOn(window.size(), over ? over->geometry() : available, available, margins));
}

} // namespace fw::detail
