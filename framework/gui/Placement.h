#pragma once

// Internal to framework/gui: where a window first shows. Quarvel's own dialogs and Qt's (message
// boxes, the save dialog) take their place the same way.

#include <QShowEvent>

class QWidget;

namespace fw::detail {

// Moves a top-level window, at its present size, so that it is centred on over (on the screen's free
// area when over is nil), moved as little as keeps it, with its frame, on over's screen.
void PlaceCentredOn(QWidget& window, const QWidget* over);

// One of Qt's dialogs that shows centred on the window that owns it. It places itself once it knows
// its size: a message box sizes itself to its text as it shows.
template <class Dialog> class CentredDialog final : public Dialog {
public:
    using Dialog::Dialog;

protected:
    void showEvent(QShowEvent* event) override {
        Dialog::showEvent(event);
        if (!event->spontaneous())
            PlaceCentredOn(*this, this->parentWidget());
    }
};

} // namespace fw::detail
