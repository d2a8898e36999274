/*
 * Writes named properties into one flat byte record and reads them back. Each entry is a name, one
 * blank, then a little-endian value whose width follows its type: 8 bytes for Integer, Enum8 and
 * Double, 1 for Boolean and Enum1, 4 for Single and Color, and for Text a 4-byte length followed
 * by that many bytes. The writer's methods chain, each appending to bytes_. DecodeRecord learns
 * each name's type from a lookup the caller passes in, and throws RuntimeException on any
 * malformed entry. CheckRecordValue and RefuseRecordValue turn a decoded value into a range check
 * and an error naming the entry's byte offset.
 */
#include "framework/core/PropertyRecord.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Utf8.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace fw {

namespace {

// The static_assert makes native order the record's order, so the raw bytes are copied without
// swapping.
template <class T> void AppendLittleEndian(std::string& out, T value) {
    static_assert(std::endian::native == std::endian::little, "records are little-endian");
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// memcpy reads unaligned bytes; callers must first make sure that sizeof(T) bytes remain at at,
// which DecodeRecord does through need.
template <class T> T ReadLittleEndian(std::string_view record, std::size_t at) {
    T value;
    std::memcpy(&value, record.data() + at, sizeof(T));
    return value;
}

// For Text this is only the 4-byte length prefix; the bytes it counts are checked separately.
std::size_t WidthOf(PropertyType type) {
    switch (type) {
    case PropertyType::Integer:
    case PropertyType::Enum8:
    case PropertyType::Double:
        return 8;
    case PropertyType::Boolean:
    case PropertyType::Enum1:
        return 1;
    case PropertyType::Single:
    case PropertyType::Color:
    case PropertyType::Text:
        return 4;
    }
    return 0;
}

// A name as a message shows it, in quotes, its control bytes and broken UTF-8 written out; a name
// too long to read (a damaged record may hold megabytes before a blank) cut short.
std::string Quoted(std::string_view name) {
    return "\"" + PrintableText(name, 64) + "\"";
}

template <class T> std::string Shown(T number) {
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), number);
    return std::string(text, result.ptr);
}

} // namespace

// The name carries no length; the blank after it is how DecodeRecord finds where the name ends.
void PropertyRecord::Name(std::string_view name) {
    bytes_.append(name);
    bytes_.push_back(' ');
}

PropertyRecord& PropertyRecord::Integer(std::string_view name, std::int64_t value) {
    Name(name);
    AppendLittleEndian(bytes_, value);
    return *this;
}

// Stored exactly like Integer, so only the caller's type lookup tells the two apart on decoding.
PropertyRecord& PropertyRecord::Enum8(std::string_view name, std::int64_t value) {
    return Integer(name, value);
}

PropertyRecord& PropertyRecord::Double(std::string_view name, double value) {
    Name(name);
    AppendLittleEndian(bytes_, value);
    return *this;
}

PropertyRecord& PropertyRecord::Boolean(std::string_view name, bool value) {
    Name(name);
    bytes_.push_back(value ? '\1' : '\0');
    return *this;
}

PropertyRecord& PropertyRecord::Enum1(std::string_view name, std::uint8_t value) {
    Name(name);
    bytes_.push_back(static_cast<char>(value));
    return *this;
}

PropertyRecord& PropertyRecord::Single(std::string_view name, float value) {
    Name(name);
    AppendLittleEndian(bytes_, value);
    return *this;
}

PropertyRecord& PropertyRecord::ColorValue(std::string_view name, std::uint32_t value) {
    Name(name);
    AppendLittleEndian(bytes_, value);
    return *this;
}

PropertyRecord& PropertyRecord::Text(std::string_view name, std::string_view value) {
    Name(name);
    // The length prefix lets the text hold blanks or any other byte, because decoding never
    // searches inside it.
    AppendLittleEndian(bytes_, static_cast<std::uint32_t>(value.size()));
    bytes_.append(value);
    return *this;
}

// Reads entry after entry until the record's end, so an empty record gives no entries. An unknown
// name is an error, not something to skip, because without its type the width of its value is
// unknown.
std::vector<RecordEntry>
DecodeRecord(std::string_view record,
             const std::function<std::optional<PropertyType>(std::string_view)>& typeOf) {
    std::vector<RecordEntry> entries;
    std::size_t at = 0;
    while (at < record.size()) {
        const std::size_t start = at;
        // The name runs up to the first blank, so a name must not contain one.
        const std::size_t blank = record.find(' ', at);
        if (blank == std::string_view::npos)
            throw RuntimeException("property record: name at byte " + std::to_string(start) +
                                   " has no blank after it");
        const std::string name(record.substr(at, blank - at));
        const auto type = typeOf(name);
        if (!type)
            throw RuntimeException("property record: no property " + Quoted(name) + " (entry at byte " +
                                   std::to_string(start) + ")");
        at = blank + 1;
        auto need = [&](std::size_t width) {
            // Written as size minus at rather than at plus width, so that a huge Text count cannot
            // overflow; at never passes size here.
            if (record.size() - at < width)
                throw RuntimeException("property record: value of " + Quoted(name) + " at byte " +
                                       std::to_string(at) + " runs past the record's end at byte " +
                                       std::to_string(record.size()));
        };
        need(WidthOf(*type));
        // offset keeps where the entry's name starts, for error messages.
        RecordEntry entry{name, *type, {}, start};
        switch (*type) {
        case PropertyType::Integer:
        case PropertyType::Enum8:
            entry.value = ReadLittleEndian<std::int64_t>(record, at);
            break;
        case PropertyType::Double:
            entry.value = ReadLittleEndian<double>(record, at);
            break;
        case PropertyType::Boolean:
            entry.value = record[at] != '\0';
            break;
        case PropertyType::Enum1:
            // The byte is read unsigned, so Enum1 values run from 0 to 255.
            entry.value = static_cast<std::int64_t>(static_cast<unsigned char>(record[at]));
            break;
        case PropertyType::Single:
            entry.value = ReadLittleEndian<float>(record, at);
            break;
        case PropertyType::Color:
            entry.value = Color{ReadLittleEndian<std::uint32_t>(record, at)};
            break;
        case PropertyType::Text: {
            const auto count = ReadLittleEndian<std::uint32_t>(record, at);
            at += 4;
            // A Text of "ab" takes 4 bytes holding 2, then 2 bytes, 6 after the blank. The branch
            // moves at itself and continues, skipping the WidthOf step below.
            need(count);
            entry.value = std::string(record.substr(at, count));
            at += count;
            entries.push_back(std::move(entry));
            continue;
        }
        }
        at += WidthOf(*type);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Only integer, double and float values are checked; Text, Boolean and Color always pass. Reals
// are compared with the bounds converted to double, so a NaN fails both comparisons and is
// refused.
void CheckRecordValue(const RecordEntry& entry, const ValueRange& range) {
    const auto least = static_cast<double>(range.least), most = static_cast<double>(range.most);
    if (const auto* integer = std::get_if<std::int64_t>(&entry.value)) {
        if (*integer >= range.least && *integer <= range.most)
            return;
    } else if (const auto* real = std::get_if<double>(&entry.value)) {
        if (*real >= least && *real <= most)
            return;
    } else if (const auto* single = std::get_if<float>(&entry.value)) {
        if (*single >= least && *single <= most)
            return;
    } else {
        return;
    }
    RefuseRecordValue(entry, "is outside " + Shown(range.least) + " to " + Shown(range.most));
}

// Shows the value in its type's form, then always throws: numbers through Shown, text quoted and
// cut short, Boolean as true or false, Color as eight hex digits.
void RefuseRecordValue(const RecordEntry& entry, std::string_view why) {
    std::string shown;
    if (const auto* integer = std::get_if<std::int64_t>(&entry.value))
        shown = Shown(*integer);
    else if (const auto* real = std::get_if<double>(&entry.value))
        shown = Shown(*real);
    else if (const auto* single = std::get_if<float>(&entry.value))
        shown = Shown(*single);
    else if (const auto* text = std::get_if<std::string>(&entry.value))
        shown = Quoted(*text);
    else if (const auto* flag = std::get_if<bool>(&entry.value))
        shown = *flag ? "true" : "false";
    else if (const auto* color = std::get_if<Color>(&entry.value)) {
        char hex[16];
        const auto end = std::to_chars(std::begin(hex), std::end(hex), color->value, 16).ptr;
        // Pads to eight digits: 0xff0000 prints as ff0000, six digits, so two zeros go in front,
        // giving 0x00ff0000.
        shown = "0x" + std::string(8 - static_cast<std::size_t>(end - hex), '0') + std::string(hex, end);
    }
    throw RuntimeException("property record: value " + shown + " of " + Quoted(entry.name) +
                           " (entry at byte " + std::to_string(entry.offset) + ") " + std::string(why));
}

} // namespace fw
