#pragma once

// One way for a program to register its classes with the runtime, to look them up, and to reach a
// window class's implicit instance: each class keeps only its table.

#include "framework/core/Exceptions.h"
#include "framework/gui/ClassRegistry.h"
#include "framework/gui/Object.h"
#include "framework/gui/Runtime.h"
#include "framework/gui/Window.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace fw {

// A program's class as the runtime records it: the name it is registered under (for a window, also
// the key of its implicit instance) and the framework class it derives from. Its methods are the C++
// class's own.
struct ClassTable {
    std::string_view name;
    std::string_view parent;
};

// Registers T by its table unless a class of that name is registered already: a class registers
// once. Its objects are made as T and then run init, T's instance initialiser, when it has one.
template <class T> void RegisterClass(const ClassTable& table, void (T::*init)() = nullptr) {
    if (RuntimeFindClass(table.name))
        return;
    ClassInfo info;
    info.name = table.name;
    info.parent = RuntimeFindClass(table.parent);
    info.factory = [init] {
        auto object = std::make_shared<T>();
        if (init)
            ((*object).*init)();
        return std::static_pointer_cast<Object>(object);
    };
    RuntimeRegisterClass(std::move(info));
}

// The class registered under name; ctblinit registers it first when it is missing.
inline const ClassInfo& LookupClass(std::string_view name, void (*ctblinit)()) {
    if (const ClassInfo* registered = RuntimeFindClass(name))
        return *registered;
    ctblinit();
    return *NotNil(RuntimeFindClass(name), ("class " + std::string(name)).c_str());
}

// The open window of the class registered under className or, when none is open, a new one of the
// class that lookup gives. Constructing it raises its creation events, so the window is whole when
// this returns; it is kept nowhere but in the list of open windows (OpenWindows.h).
template <class W>
std::shared_ptr<W> ImplicitWindow(std::string_view className, const ClassInfo& (*lookup)()) {
    std::shared_ptr<Object> window = GetImplicitWindow(className);
    if (!window) {
        window = RuntimeNewObject(lookup());
        NotNil(RuntimeCheckCast<Window>(window), "window")->Constructor();
    }
    return RuntimeCheckCast<W>(window);
}

} // namespace fw
