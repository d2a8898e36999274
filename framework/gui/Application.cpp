#include "framework/gui/Application.h"

#include <QCoreApplication>
#include <QString>

namespace fw {

namespace {

bool supportsHiDPI = false;

// Never destroyed: windows may still ask for the application's menu bar while the process ends.
std::shared_ptr<Application>& AppObject() {
    static auto* app = new std::shared_ptr<Application>;
    return *app;
}

} // namespace

// Qt 6 always scales for high-resolution displays; the setting is kept for those who ask.
void Application::SetSupportsHiDPI(bool supported) {
    supportsHiDPI = supported;
}

bool Application::SupportsHiDPI() {
    return supportsHiDPI;
}

void Application::_x_SetVersionData(std::int64_t major, std::int64_t minor, std::int64_t bug,
                                    std::int64_t nonRelease, std::int64_t stageCode,
                                    const std::string& longVersion, const std::string& shortVersion,
                                    const std::string& packageInfo) {
    version_ = {major, minor, bug, nonRelease, stageCode, longVersion, shortVersion, packageInfo};
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bug));
}

void Application::AddMenuHandler(const std::string& name, std::function<bool()> handler) {
    menuHandlers_.Add(name, std::move(handler));
}

bool Application::HandleMenu(const std::string& name, bool* result) {
    return menuHandlers_.Handle(name, result);
}

void RuntimeRegisterAppObject(std::shared_ptr<Application> app) {
    AppObject() = std::move(app);
}

std::shared_ptr<Application> GetAppObject() {
    return AppObject();
}

} // namespace fw
