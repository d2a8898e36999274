#include "analysis/SavedReport.h"

#include "framework/core/Text.h"

namespace analysis {

std::string SavedReportHeader() {
    const std::string tab = fw::Chr(9);
    return "#" + tab + "EigenValue" + tab + "alpha" + tab + "beta" + tab + "gamma" + tab + "trd" + tab +
           "plg";
}

std::string SavedReportTableLine(const std::function<std::string(std::int64_t)>& cell,
                                 std::int64_t columnCount) {
    std::string line;
    for (std::int64_t column = 0; column < columnCount; ++column) {
        line += cell(column);
        if (column < columnCount - 1)
            line += '\t';
    }
    return line;
}

SavedReportContent BuildSavedReport(const std::vector<std::vector<std::string>>& rows,
                                    std::int64_t columnCount, const std::string& areaText) {
    SavedReportContent content;
    content.lines.push_back(SavedReportHeader());
    for (const std::vector<std::string>& row : rows)
        content.lines.push_back(SavedReportTableLine(
            [&row](std::int64_t column) {
                // A row's missing cells are empty.
                return column < static_cast<std::int64_t>(row.size()) ? row[static_cast<std::size_t>(column)]
                                                                      : std::string();
            },
            columnCount));
    content.lines.push_back(kSavedReportRule);
    content.notes = fw::EndOfLine() + areaText;
    return content;
}

} // namespace analysis
