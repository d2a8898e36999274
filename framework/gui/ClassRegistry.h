#pragma once

// The runtime's classes: the framework's own, registered on first use, and those a program adds.
// Only this registry knows the framework's classes one by one; Object knows none of them.

#include "framework/gui/Object.h"

#include <memory>
#include <string_view>

namespace fw {

// Registers a class; returns the registered record, or the one already registered under that name
// (a class registers once).
const ClassInfo& RuntimeRegisterClass(ClassInfo info);
const ClassInfo* RuntimeFindClass(std::string_view name);
bool RuntimeIsSubclass(const ClassInfo& cls, std::string_view ancestorName);

// Creation by class: runs the class's factory and stamps the object with its class.
std::shared_ptr<Object> RuntimeNewObject(const ClassInfo& cls);

} // namespace fw
