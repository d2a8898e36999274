#include "ui/App.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/Runtime.h"
#include "ui/Aboutwindow.h"

namespace {

const char* const kClassName = "App";

} // namespace

std::shared_ptr<App> App::Instance() {
    return fw::RuntimeCheckCast<App>(fw::GetAppObject());
}

void App::ctblinit() {
    if (fw::RuntimeFindClass(kClassName))
        return;
    fw::ClassInfo info;
    info.name = kClassName;
    info.parent = fw::RuntimeFindClass("Application");
    info.factory = [] { return std::static_pointer_cast<fw::Object>(std::make_shared<App>()); };
    // Its own slots, after the thirteen of Application.
    info.methods = {"WindowAboutQuarvel_Action", "Constructor"};
    fw::RuntimeRegisterClass(std::move(info));
}

const fw::ClassInfo& App::Lookup() {
    if (const fw::ClassInfo* registered = fw::RuntimeFindClass(kClassName))
        return *registered;
    ctblinit();
    return *fw::NotNil(fw::RuntimeFindClass(kClassName), "class App");
}

void App::Constructor() {}

bool App::WindowAboutQuarvel_Action() {
    // The open About window comes to the front again; a closed one is built anew.
    fw::NotNil(Aboutwindow::Instance(), "About window")->Show();
    return true;
}
