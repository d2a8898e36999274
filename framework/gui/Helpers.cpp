/*
 * Compares names case-insensitively over ASCII and clamps 64-bit coordinates into Qt's int.
 */
#include "framework/gui/Helpers.h"

#include <algorithm>
#include <climits>

namespace fw {

// Only A to Z are folded; other bytes compare as unsigned. When one string is a prefix of the
// other, the shorter comes first: "ab" sorts before "ABC".
int CompareNoCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (const char x = lower(a[i]), y = lower(b[i]); x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int ToInt(std::int64_t value) {
    // Clamping to half of int's range keeps the sum of two results within int; 5000000000 becomes
    // INT_MAX / 2.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN / 2, INT_MAX / 2));
}

} // namespace fw
