#pragma once

// Internal to framework/gui: the save dialog that the real system services show.

#include <memory>
#include <optional>

class QFileDialog;
class QString;
class QWidget;

namespace fw::detail {

// Qt's own save dialog, built but not shown, opening on defaultPath's folder with its name filled
// in. Its listing decides icons and types by a file's name and kind alone and never opens a file it
// lists: reading one may block for good (a file in /proc, a pipe), and the dialog with it.
// It shows centred on its parent, the window that asks, and with the state the user left the last one
// in (view, column widths, sidebar, folder history), which lasts for the run only.
std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* parent, const QString& nameFilter,
                                            const QString& defaultPath);

// Asks with that dialog until the user chooses a file or cancels; the chosen path, or nothing.
std::optional<QString> AskForSaveFile(QWidget* parent, const QString& nameFilter, const QString& defaultPath);

// Forgets the state that the dialogs of this run left, as a fresh process has none.
void ForgetSaveDialogState();

} // namespace fw::detail
