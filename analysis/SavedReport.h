#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

inline const std::string kDefaultSaveName = "Quarvel output.txt";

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
