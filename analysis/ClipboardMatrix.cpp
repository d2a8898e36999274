#include "analysis/ClipboardMatrix.h"

#include "framework/core/Text.h"

namespace analysis {

namespace {

// Fills the fields firstField, +1 and +2 from one row: its first two values, and its third only when the
// row has exactly three. A row of fewer than two values is not part of a matrix.
bool FillRow(const std::string& row, const std::string& separator, int firstField,
             std::vector<FieldWrite>& writes) {
    const fw::Array<std::string> values = fw::Split(row, separator);
    if (values.UBound() < 1)
        return false;
    writes.push_back({firstField, values(0)});
    writes.push_back({firstField + 1, values(1)});
    if (values.UBound() == 2)
        writes.push_back({firstField + 2, values(2)});
    return true;
}

} // namespace

std::optional<std::vector<FieldWrite>> ReadClipboardMatrix(const std::string& clipboardText,
                                                           const std::string& lineEnd) {
    const std::string tab = fw::Chr(9);
    const std::string comma = ",";
    const std::string s = fw::ReplaceLineEndings(clipboardText, lineEnd);

    const bool hasLineEnd = fw::InStr(s, lineEnd) > 0;
    std::string separator;
    if (fw::InStr(s, tab) > 0)
        separator = tab;
    else if (fw::InStr(s, comma) > 0)
        separator = comma;
    else
        return std::nullopt;

    std::vector<FieldWrite> writes;
    if (!hasLineEnd) {
        const fw::Array<std::string> values = fw::Split(s, separator);
        if (values.UBound() == 3) {
            const int fields[] = {1, 2, 4, 5};
            for (int k = 0; k < 4; ++k)
                writes.push_back({fields[k], values(k)});
        } else if (values.UBound() == 8) {
            for (int k = 0; k < 9; ++k)
                writes.push_back({k + 1, values(k)});
        } else {
            return std::nullopt; // only a 2x2 or a 3x3 matrix fits on one line
        }
        return writes;
    }

    // Row 1 ends at the first line end, row 2 at the next one; row 3 is all the rest, line ends included.
    const std::int64_t lineEndLength = fw::Len(lineEnd);
    const std::int64_t p = fw::InStr(s, lineEnd);
    const std::string row1 = fw::Left(s, p - 1);
    const std::string rest = fw::Right(s, fw::Len(s) - (p + lineEndLength - 1));
    const std::int64_t q = fw::InStr(rest, lineEnd);
    std::string row2 = rest;
    std::string row3;
    if (q >= 1) {
        row2 = fw::Left(rest, q - 1);
        row3 = fw::Right(rest, fw::Len(rest) - (q + lineEndLength - 1));
    }

    if (!FillRow(row1, separator, 1, writes) || !FillRow(row2, separator, 4, writes))
        return std::nullopt;
    if (!row3.empty() && !FillRow(row3, separator, 7, writes))
        return std::nullopt;
    return writes;
}

} // namespace analysis
