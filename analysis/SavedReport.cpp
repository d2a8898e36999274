/*
 * Streams the saved report through the file's two sinks, asking the source for counts, cells and
 * notes only at the moment each is written.
 */
#include "analysis/SavedReport.h"

#include "framework/core/Text.h"

namespace analysis {

void WriteSavedReport(const SavedReportSource& source, const SavedReportFile& file) {
    const std::string tab = fw::Chr(9);
    file.writeLine("#" + tab + "EigenValue" + tab + "alpha" + tab + "beta" + tab + "gamma" + tab + "trd" +
                   tab + "plg");
    // With n columns a line gets n-1 Tabs and no trailing Tab; with no columns it is empty.
    for (std::int64_t row = 0; row < source.rowCount(); ++row) {
        std::string line;
        for (std::int64_t column = 0; column < source.columnCount(); ++column) {
            line += source.cell(row, column);
            if (column < source.columnCount() - 1)
                line += tab;
        }
        file.writeLine(line);
    }
    file.writeLine(std::string(48, '-'));
    // An empty line, then the notes exactly as they stand.
    file.write(fw::EndOfLine());
    source.notes(file.write);
}

} // namespace analysis
