#pragma once

#include <array>
#include <optional>

namespace analysis {

// An off-diagonal entry field, the field at the transposed position that takes its text when it loses
// the focus, and the diagonal field that then gets the focus with its text selected (after the last
// off-diagonal field of rows 1 and 2, so that Tab walks the upper triangle).
struct MirrorPair {
    int field;
    int mirror;
    std::optional<int> focusAfter;
};

inline constexpr std::array<MirrorPair, 6> kMirrorPairs{{
    {2, 4, std::nullopt},
    {3, 7, 5},
    {4, 2, std::nullopt},
    {6, 8, 9},
    {7, 3, std::nullopt},
    {8, 6, std::nullopt},
}};

// The pair of an entry field; nothing for the diagonal fields 1, 5 and 9.
constexpr std::optional<MirrorPair> MirrorOf(int field) {
    for (const MirrorPair& pair : kMirrorPairs)
        if (pair.field == field)
            return pair;
    return std::nullopt;
}

} // namespace analysis
