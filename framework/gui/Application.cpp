#include "framework/gui/Application.h"

#include "framework/gui/WindowNative.h"

#include <QCoreApplication>
#include <QString>

namespace fw {

namespace {

bool supportsHiDPI = false;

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
    menuHandlers_[LowerCase(name)] = std::move(handler);
}

bool Application::HandleMenu(const std::string& name, bool* result) {
    auto found = menuHandlers_.find(LowerCase(name));
    if (found == menuHandlers_.end() || !found->second)
        return false;
    // A copy: the handler may replace itself while it runs.
    const std::function<bool()> handler = found->second;
    const bool handled = handler();
    if (result)
        *result = handled;
    return true;
}

} // namespace fw
