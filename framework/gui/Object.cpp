#include "framework/gui/Object.h"

#include "framework/gui/Helpers.h"

namespace fw {

Object::~Object() = default;

std::string Object::ClassName() const {
    return class_ ? class_->name : "Object";
}

void Object::CollectProperties(std::vector<const PropertyAccess*>&) const {}

const Object::PropertyAccess* Object::FindProperty(std::string_view name) const {
    std::vector<const PropertyAccess*> all;
    CollectProperties(all);
    // A class's own property goes before an ancestor's of the same name.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (EqualsNoCase((*it)->name, name))
            return *it;
    return nullptr;
}

std::optional<PropertyType> Object::PropertyTypeOf(std::string_view name) const {
    if (const PropertyAccess* property = FindProperty(name))
        return property->type;
    return std::nullopt;
}

std::optional<ValueRange> Object::PropertyRangeOf(std::string_view name) const {
    if (const PropertyAccess* property = FindProperty(name))
        return property->range;
    return std::nullopt;
}

std::optional<std::string> Object::RefusalOf(std::string_view name, const PropertyValue& value) const {
    const PropertyAccess* property = FindProperty(name);
    if (!property || !property->refusal)
        return std::nullopt;
    return property->refusal(*this, value);
}

void Object::SetPropertyValue(std::string_view name, const PropertyValue& value) {
    const PropertyAccess* property = FindProperty(name);
    if (!property)
        throw RuntimeException(ClassName() + " has no property \"" + std::string(name) + "\"");
    property->set(*this, value);
}

PropertyValue Object::PropertyValueOf(std::string_view name) const {
    const PropertyAccess* property = FindProperty(name);
    if (!property)
        throw RuntimeException(ClassName() + " has no property \"" + std::string(name) + "\"");
    return property->get(*this);
}

void SetProperties(Object& target, std::string_view record) {
    // The whole record is read and checked before anything is set: a malformed one, or one holding a
    // value that no control can hold or that this one cannot take, changes nothing.
    const std::vector<RecordEntry> entries =
        DecodeRecord(record, [&target](std::string_view name) { return target.PropertyTypeOf(name); });
    for (const RecordEntry& entry : entries) {
        if (const auto range = target.PropertyRangeOf(entry.name))
            CheckRecordValue(entry, *range);
        if (const auto why = target.RefusalOf(entry.name, entry.value))
            RefuseRecordValue(entry, *why);
    }
    for (const RecordEntry& entry : entries)
        target.SetPropertyValue(entry.name, entry.value);
}

} // namespace fw
