#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw {

// A design-time property record: entries placed back to back, each a property name, one blank and
// the value in the width and encoding of the property's type (numbers little-endian). The record
// does not state the types; a reader takes them from the target's property names.
enum class PropertyType {
    Integer, // 8 bytes, signed
    Enum8,   // 8 bytes, the member's number
    Double,  // 8 bytes, binary64
    Boolean, // 1 byte
    Enum1,   // 1 byte, the member's number
    Single,  // 4 bytes, binary32
    Color,   // 4 bytes
    Text,    // 4-byte byte count, then that many bytes of UTF-8
};

struct Color {
    std::uint32_t value = 0;
    friend bool operator==(Color, Color) = default;
};

// Integer and Enum8 values are int64_t, Enum1 values are int64_t too (0..255).
using PropertyValue = std::variant<std::int64_t, double, bool, float, Color, std::string>;

struct RecordEntry {
    std::string name;
    PropertyType type;
    PropertyValue value;
    std::size_t offset = 0; // byte offset of the entry's name in the record
};

// Builds a record one typed entry at a time, so that a design reads as a list in the source:
//     const std::string kRecord = fw::PropertyRecord().Integer("Width", 522).Text("Title",
//     "Quarvel").Bytes();
class PropertyRecord {
public:
    PropertyRecord& Integer(std::string_view name, std::int64_t value);
    PropertyRecord& Enum8(std::string_view name, std::int64_t value);
    PropertyRecord& Double(std::string_view name, double value);
    PropertyRecord& Boolean(std::string_view name, bool value);
    PropertyRecord& Enum1(std::string_view name, std::uint8_t value);
    PropertyRecord& Single(std::string_view name, float value);
    PropertyRecord& ColorValue(std::string_view name, std::uint32_t value);
    PropertyRecord& Text(std::string_view name, std::string_view value);

    const std::string& Bytes() const { return bytes_; }

private:
    void Name(std::string_view name);
    std::string bytes_;
};

// Reads a record with the types that typeOf gives for its names (nullopt: the target has no such
// property). A malformed record raises RuntimeException naming the property and the byte offset:
// a misread record would silently set wrong values. Messages show a name's control bytes and
// broken UTF-8 escaped ("\x00", "\n"), so that they are seen and never end the message early.
std::vector<RecordEntry>
DecodeRecord(std::string_view record,
             const std::function<std::optional<PropertyType>(std::string_view)>& typeOf);

// The values that a number of a record may take, both ends included.
struct ValueRange {
    std::int64_t least = 0;
    std::int64_t most = 0;
};

// Raises the malformed record's RuntimeException when a numeric entry's value lies outside range
// (a NaN lies outside every range). Entries of other types pass.
void CheckRecordValue(const RecordEntry& entry, const ValueRange& range);

// Raises the malformed record's RuntimeException for an entry whose value the target cannot take,
// in the same words as a value out of range, with why after the entry's offset:
//     property record: value "Box" of "InitialParent" (entry at byte 12) names no control of the window
[[noreturn]] void RefuseRecordValue(const RecordEntry& entry, std::string_view why);

} // namespace fw
