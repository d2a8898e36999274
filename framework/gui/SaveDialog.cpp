#include "framework/gui/SaveDialog.h"

#include "framework/gui/Placement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMimeType>

namespace fw::detail {

namespace {

// Qt's own provider asks the MIME database about each file, which reads the file's first bytes
// whenever the name leaves the type open. This one looks at the name and the kind only.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir())
            return icon(Folder);
        if (info.isFile()) {
            const QMimeType type = TypeByName(info);
            return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
        }
        return icon(File);
    }

    // The words of Qt's own provider, so that its translations serve here too.
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
        if (info.isFile()) {
            const QMimeType type = TypeByName(info);
            return type.comment().isEmpty() ? type.name() : type.comment();
        }
        if (info.isSymLink())
            return QCoreApplication::translate("QAbstractFileIconProvider", "Shortcut",
                                               "All other platforms");
        return QCoreApplication::translate("QAbstractFileIconProvider", "Unknown");
    }

private:
    QMimeType TypeByName(const QFileInfo& info) const {
        return mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase mimeTypes_;
};

// Qt's dialog would keep this in the user's settings for the next run; Quarvel stores nothing between
// runs (the runtime points Qt's settings nowhere), so it lives here, in memory, for this run only.
QByteArray& KeptState() {
    static QByteArray state;
    return state;
}

} // namespace

std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* parent, const QString& nameFilter,
                                            const QString& defaultPath) {
    // The dialog keeps the provider to its very end, in its listing thread too, so the provider
    // lives as long as the program.
    static NameOnlyIconProvider* const icons = new NameOnlyIconProvider;
    std::unique_ptr<QFileDialog> dialog =
        std::make_unique<CentredDialog<QFileDialog>>(parent, QString(), defaultPath, nameFilter);
    // A platform's native dialog lists the files its own way, without this provider.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Set before any event is handled: the listing reaches the provider through queued updates.
    dialog->setIconProvider(icons);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The state names a folder too; the dialog still opens on the one it was just given.
    if (!KeptState().isEmpty())
        dialog->restoreState(KeptState());
    return dialog;
}

std::optional<QString> AskForSaveFile(QWidget* parent, const QString& nameFilter,
                                      const QString& defaultPath) {
    const auto dialog = MakeSaveDialog(parent, nameFilter, defaultPath);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    KeptState() = dialog->saveState();
    const QString path = accepted ? dialog->selectedFiles().value(0) : QString();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void ForgetSaveDialogState() {
    KeptState().clear();
}

} // namespace fw::detail
