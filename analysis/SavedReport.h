#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace analysis {

inline const std::string kDefaultSaveName = "Quarvel output.txt";

// The file's lines, one at a time, so that Save Text writes each as it reads the table: the header
// (the file always names all seven columns, whatever the table shows), one line per table row, the rule.
std::string SavedReportHeader();
// Cells 0..columnCount-1 of a row, Tab-separated; `cell` gives a column's text.
std::string SavedReportTableLine(const std::function<std::string(std::int64_t)>& cell,
                                 std::int64_t columnCount);
inline const std::string kSavedReportRule(48, '-');

// What Save Text writes: each of `lines` with WriteLine, in order, then `notes` with one Write.
struct SavedReportContent {
    std::vector<std::string> lines;
    std::string notes;
};

// The header, one Tab-separated line per table row (cells 0..columnCount-1; a row's missing cells are
// empty), the rule, then a line ending and the text area's text exactly as it stands.
SavedReportContent BuildSavedReport(const std::vector<std::vector<std::string>>& rows,
                                    std::int64_t columnCount, const std::string& areaText);

} // namespace analysis
