#include "framework/gui/Services.h"

#include "framework/gui/OpenWindows.h"
#include "framework/gui/Placement.h"
#include "framework/gui/SaveDialog.h"
#include "framework/gui/Window.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QStandardPaths>

namespace fw {

namespace {

// A message box or the save dialog belongs to the window in front, the one the user is looking at:
// it is kept above that window and shows centred on it.
QWidget* DialogOwner() {
    const auto front = detail::FrontWindow();
    return front ? front->NativeWindow() : nullptr;
}

class QtServices : public SystemServices {
public:
    void ShowMessage(const std::string& text) override {
        detail::CentredDialog<QMessageBox> box(QMessageBox::NoIcon, QStringLiteral("Quarvel"),
                                               QString::fromStdString(text), QMessageBox::Ok, DialogOwner());
        // The text is shown as it stands, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    std::optional<std::string> ChooseSaveFile(const std::string& nameFilter,
                                              const std::string& defaultName) override {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const std::optional<QString> path =
            detail::AskForSaveFile(DialogOwner(), QString::fromStdString(nameFilter),
                                   QDir(folder).filePath(QString::fromStdString(defaultName)));
        if (!path)
            return std::nullopt;
        return path->toStdString();
    }

    std::string ClipboardText() override { return QGuiApplication::clipboard()->text().toStdString(); }

    void SetClipboardText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }

    // The state the last input event carried counts as well: some X servers answer the query
    // without Alt while the key is down.
    bool AltKeyDown() override {
        const Qt::KeyboardModifiers held =
            QGuiApplication::queryKeyboardModifiers() | QGuiApplication::keyboardModifiers();
        return held.testFlag(Qt::AltModifier);
    }
};

std::shared_ptr<SystemServices>& Installed() {
    static std::shared_ptr<SystemServices> services;
    return services;
}

} // namespace

std::shared_ptr<SystemServices> InstallSystemServices(std::shared_ptr<SystemServices> services) {
    auto previous = std::move(Installed());
    Installed() = std::move(services);
    return previous;
}

SystemServices& Services() {
    auto& services = Installed();
    if (!services)
        services = std::make_shared<QtServices>();
    return *services;
}

} // namespace fw
