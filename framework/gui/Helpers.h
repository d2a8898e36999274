#pragma once

// Small helpers shared by the files of the window layer. Includes nothing of the layer, so that any
// of its files may use them without reaching up.

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// Property and handler names are compared without regard to case (ASCII).
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string LowerCase(std::string_view text);
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Qt takes int; the framework's coordinates are 64-bit.
int ToInt(std::int64_t value);

} // namespace fw
