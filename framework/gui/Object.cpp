#include "framework/gui/Object.h"

#include "framework/gui/Helpers.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace fw {

Object::~Object() = default;

std::string Object::ClassName() const {
    return class_ ? class_->name : "Object";
}

void Object::CollectProperties(std::vector<const PropertyAccess*>&) const {}

const Object::PropertyAccess* Object::FindProperty(std::string_view name) const {
    using Entry = std::pair<std::string_view, const PropertyAccess*>;
    // Each class's properties sorted by name, one per name: made on the first lookup on an object of
    // the class, from tables that live as long as the process. Never destroyed: objects may still be
    // asked while the process ends.
    static auto* tables = new std::unordered_map<std::type_index, std::vector<Entry>>;
    auto [found, made] = tables->try_emplace(std::type_index(typeid(*this)));
    std::vector<Entry>& table = found->second;
    if (made) {
        std::vector<const PropertyAccess*> all;
        CollectProperties(all);
        for (const PropertyAccess* property : all)
            table.emplace_back(property->name, property);
        // A class's own property goes before an ancestor's of the same name: it comes later in the
        // list, and the stable sort keeps it after the ancestor's.
        std::stable_sort(table.begin(), table.end(),
                         [](const Entry& a, const Entry& b) { return CompareNoCase(a.first, b.first) < 0; });
        std::vector<Entry> unique;
        for (const Entry& entry : table) {
            if (!unique.empty() && EqualsNoCase(unique.back().first, entry.first))
                unique.back() = entry;
            else
                unique.push_back(entry);
        }
        table = std::move(unique);
    }
    const auto at =
        std::lower_bound(table.begin(), table.end(), name, [](const Entry& entry, std::string_view key) {
            return CompareNoCase(entry.first, key) < 0;
        });
    return at != table.end() && EqualsNoCase(at->first, name) ? at->second : nullptr;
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
    target.RecordBegins();
    try {
        for (const RecordEntry& entry : entries)
            target.SetPropertyValue(entry.name, entry.value);
    } catch (...) {
        // What was set shows, as when no record is held back.
        target.RecordEnds();
        throw;
    }
    target.RecordEnds();
}

} // namespace fw
