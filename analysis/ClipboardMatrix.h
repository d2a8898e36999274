#pragma once

#include <optional>
#include <string>
#include <vector>

namespace analysis {

inline const std::string kNotAMatrix = "The clipboard does not contain a recognizable matrix!";

// One entry field (1..9) and the whole text it is set to.
struct FieldWrite {
    int field;
    std::string text;
    friend bool operator==(const FieldWrite&, const FieldWrite&) = default;
};

// Reads a matrix pasted as text: values separated by Tabs (or, in a text without any Tab, by commas), on
// one line (4 or 9 values, row by row) or one row per line. Returns the field writes in the order they
// are made, values unchanged; fields it does not reach keep their text. Returns nothing when the text is
// not a recognisable matrix: then no field is written at all.
std::optional<std::vector<FieldWrite>> ReadClipboardMatrix(const std::string& clipboardText,
                                                           const std::string& lineEnd);

} // namespace analysis
