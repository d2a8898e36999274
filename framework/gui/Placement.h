#pragma once

// Internal to framework/gui: where a window first shows.

class QWidget;

namespace fw::detail {

// Moves a top-level window, at its present size, so that it is centred on over (on the screen's free
// area when over is nil), moved as little as keeps it, with its frame, on over's screen.
void PlaceCentredOn(QWidget& window, const QWidget* over);

} // namespace fw::detail
