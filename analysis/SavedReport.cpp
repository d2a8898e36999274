#include "analysis/SavedReport.h"

#include "framework/core/Text.h"

namespace analysis {

SavedReportContent BuildSavedReport(const std::vector<std::vector<std::string>>& rows,
                                    std::int64_t columnCount, const std::string& areaText) {
    const std::string tab = fw::Chr(9);
    SavedReportContent content;
    // The file always names all seven columns, whatever the table shows.
    content.lines.push_back("#" + tab + "EigenValue" + tab + "alpha" + tab + "beta" + tab + "gamma" + tab +
                            "trd" + tab + "plg");
    for (const std::vector<std::string>& row : rows) {
        std::string line;
        for (std::int64_t column = 0; column < columnCount; ++column) {
            if (column < static_cast<std::int64_t>(row.size()))
                line += row[static_cast<std::size_t>(column)];
            if (column < columnCount - 1)
                line += tab;
        }
        content.lines.push_back(line);
    }
    content.lines.push_back(std::string(48, '-'));
    content.notes = fw::EndOfLine() + areaText;
    return content;
}

} // namespace analysis
