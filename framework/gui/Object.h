#pragma once

#include "framework/core/Exceptions.h"
#include "framework/core/PropertyRecord.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class Object;

// A class known to the runtime: registered once under its name with its parent, so that objects can
// be made by class, windows found by class name, and casts checked (ClassRegistry.h).
struct ClassInfo {
    std::string name;
    const ClassInfo* parent = nullptr;
    std::function<std::shared_ptr<Object>()> factory; // makes a new, not yet constructed object
};

// Every framework object. Objects are reference-counted (shared_ptr); nil is an empty pointer.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();

    // The runtime class the object was made as (RuntimeNewObject), or nullptr for an object made
    // directly by the framework.
    const ClassInfo* Class() const { return class_; }
    // The framework class name, for messages ("TextField", "Window1.Window1").
    virtual std::string ClassName() const;

    // Design-time properties. Names are matched without regard to case, through the class and its
    // ancestors; the type of each name is the framework's.
    std::optional<PropertyType> PropertyTypeOf(std::string_view name) const;
    // The values a record may give a numeric property; nullopt where any value can be held.
    std::optional<ValueRange> PropertyRangeOf(std::string_view name) const;
    // Why the object cannot take the value for the property, in words that follow the value in a
    // message ("names no control of the window"); nullopt when it can.
    std::optional<std::string> RefusalOf(std::string_view name, const PropertyValue& value) const;
    // Sets a property by name (any case); raises RuntimeException for a name the object lacks.
    void SetPropertyValue(std::string_view name, const PropertyValue& value);
    // The value a property holds now; raises RuntimeException for a name the object lacks.
    PropertyValue PropertyValueOf(std::string_view name) const;

protected:
    struct PropertyAccess {
        std::string name; // canonical spelling
        PropertyType type;
        std::function<PropertyValue(const Object&)> get;
        std::function<void(Object&, const PropertyValue&)> set;
        std::optional<ValueRange> range = std::nullopt;
        std::function<std::optional<std::string>(const Object&, const PropertyValue&)> refusal = nullptr;
    };
    static PropertyAccess Bounded(PropertyAccess property, ValueRange range) {
        property.range = range;
        return property;
    }
    // A property whose values are checked against the object before a record sets anything.
    static PropertyAccess
    Checked(PropertyAccess property,
            std::function<std::optional<std::string>(const Object&, const PropertyValue&)> refusal) {
        property.refusal = std::move(refusal);
        return property;
    }
    // Each class lists its own properties after its ancestors'. The list is read once per class, on
    // the first lookup on one of its objects: it must not depend on the object.
    virtual void CollectProperties(std::vector<const PropertyAccess*>& out) const;

    // A record sets many properties in a row. Between these two calls an object may hold back what
    // the changes do to its native side, and do it once when the record ends.
    virtual void RecordBegins() {}
    virtual void RecordEnds() {}

private:
    const PropertyAccess* FindProperty(std::string_view name) const;
    friend void SetProperties(Object& target, std::string_view record);
    friend std::shared_ptr<Object> RuntimeNewObject(const ClassInfo& cls);
    const ClassInfo* class_ = nullptr;
};

// Applies a property record to its target. A malformed record, a name the target lacks, a value
// outside the property's range or one the target cannot take raises RuntimeException naming the
// property and the byte offset, and sets nothing.
void SetProperties(Object& target, std::string_view record);

// Types an object as T. nil stays nil; an object of another class raises IllegalCastException.
template <class T> std::shared_ptr<T> RuntimeCheckCast(const std::shared_ptr<Object>& object) {
    if (!object)
        return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed)
        throw IllegalCastException("cannot cast " + object->ClassName() + " to the requested class");
    return typed;
}

} // namespace fw
