#pragma once

// Small helpers shared by the files of the window layer. Includes nothing of the layer, so that any
// of its files may use them without reaching up.

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// Property and handler names are compared without regard to case (ASCII), in place: negative, zero or
// positive as a comes before, with or after b.
int CompareNoCase(std::string_view a, std::string_view b);
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}
// For maps keyed by name, found by any text without making a string of it.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

// Qt takes int; the framework's coordinates are 64-bit.
int ToInt(std::int64_t value);

} // namespace fw
