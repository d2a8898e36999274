/*
 * Keeps the process-wide table of class records by name, built on first use with the framework's
 * own classes, and answers registration, lookup, ancestry checks and object creation from it. Each
 * record is owned through a unique_ptr, so its address stays fixed while the map grows; parents
 * and created objects can therefore point at records. Registering a name that is already present
 * returns the existing record and drops the new one. Creation looks the class up again by name, so
 * only records held in the table are stamped onto objects.
 */
#include "framework/gui/ClassRegistry.h"

#include "framework/gui/Application.h"
#include "framework/gui/Controls.h"
#include "framework/gui/Menu.h"
#include "framework/gui/Window.h"

#include <map>

namespace fw {

namespace {

struct Registry {
    // std::less<> makes lookups transparent, so RuntimeFindClass can search by string_view without
    // first building a std::string.
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes;

    const ClassInfo& Add(ClassInfo info) {
        // An empty name is refused before any lookup, so no record is ever keyed by the empty
        // string.
        if (info.name.empty())
            throw RuntimeException("a class needs a name to be registered");
        // A duplicate name keeps the first record; the new info, including its parent and factory,
        // is discarded.
        if (auto found = classes.find(info.name); found != classes.end())
            return *found->second;
        auto record = std::make_unique<ClassInfo>(std::move(info));
        // The reference is taken before the unique_ptr is moved into the map; the move transfers
        // only the pointer, so the record stays at this address.
        const ClassInfo& added = *record;
        classes.emplace(added.name, std::move(record));
        return added;
    }
};

// Wraps default construction of T as a factory that returns the new object as an Object.
template <class T> std::function<std::shared_ptr<Object>()> FactoryOf() {
    return [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
}

// The framework's own classes, the bases of the program's.
void RegisterFrameworkClasses(Registry& registry) {
    // Object and RectControl get no factory, so RuntimeNewObject refuses to make them; they only
    // serve as parents. Object's null parent ends every ancestry walk.
    const ClassInfo& object = registry.Add({"Object", nullptr, nullptr});
    registry.Add({"Application", &object, FactoryOf<Application>()});
    registry.Add({"Window", &object, FactoryOf<Window>()});
    const ClassInfo& control = registry.Add({"RectControl", &object, nullptr});
    registry.Add({"TextField", &control, FactoryOf<TextField>()});
    registry.Add({"TextArea", &control, FactoryOf<TextArea>()});
    registry.Add({"PushButton", &control, FactoryOf<PushButton>()});
    registry.Add({"Listbox", &control, FactoryOf<Listbox>()});
    registry.Add({"Label", &control, FactoryOf<Label>()});
    registry.Add({"GroupBox", &control, FactoryOf<GroupBox>()});
    registry.Add({"Separator", &control, FactoryOf<Separator>()});
    const ClassInfo& item = registry.Add({"MenuItem", &object, FactoryOf<MenuItem>()});
    registry.Add({"MenuBar", &item, FactoryOf<MenuBar>()});
    registry.Add({"AppleMenuItem", &item, FactoryOf<AppleMenuItem>()});
    registry.Add({"QuitMenuItem", &item, FactoryOf<QuitMenuItem>()});
}

// Never destroyed: objects may still ask for their classes while the process ends.
Registry& Classes() {
    // Built on the first call, with the framework classes registered before any caller sees the
    // table, so a program's classes can find them as parents.
    static Registry* registry = [] {
        auto* made = new Registry;
        RegisterFrameworkClasses(*made);
        return made;
    }();
    return *registry;
}

} // namespace

const ClassInfo& RuntimeRegisterClass(ClassInfo info) {
    return Classes().Add(std::move(info));
}

const ClassInfo* RuntimeFindClass(std::string_view name) {
    auto& classes = Classes().classes;
    auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second.get();
}

// The walk starts at cls itself, so a class counts as its own subclass, and names must match
// exactly. Example: TextField against "RectControl" steps from TextField to RectControl and
// returns true.
bool RuntimeIsSubclass(const ClassInfo& cls, std::string_view ancestorName) {
    for (const ClassInfo* c = &cls; c; c = c->parent)
        if (c->name == ancestorName)
            return true;
    return false;
}

std::shared_ptr<Object> RuntimeNewObject(const ClassInfo& cls) {
    // Objects are stamped with the registered record, which lives as long as the process.
    const ClassInfo* registered = RuntimeFindClass(cls.name);
    if (!registered)
        throw RuntimeException("the class \"" + cls.name + "\" is not registered");
    // Classes registered with no factory, such as Object and RectControl, fail here.
    if (!registered->factory)
        throw RuntimeException("the class \"" + cls.name + "\" cannot make objects");
    std::shared_ptr<Object> object = registered->factory();
    NotNil(object, "object made by its class");
    // The object is stamped with the record found in the table, not with cls, which may be a copy
    // held outside the registry.
    object->class_ = registered;
    return object;
}

} // namespace fw
