#include "ui/App.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/ClassTable.h"
#include "framework/gui/Runtime.h"
#include "ui/Aboutwindow.h"

namespace {

constexpr fw::ClassTable kClass{"App", "Application"};

} // namespace

std::shared_ptr<App> App::Instance() {
    return fw::RuntimeCheckCast<App>(fw::GetAppObject());
}

void App::ctblinit() {
    fw::RegisterClass<App>(kClass);
}

const fw::ClassInfo& App::Lookup() {
    return fw::LookupClass(kClass.name, ctblinit);
}

void App::Constructor() {}

bool App::WindowAboutQuarvel_Action() {
    // The open About window comes to the front again; a closed one is built anew.
    fw::NotNil(Aboutwindow::Instance(), "About window")->Show();
    return true;
}
