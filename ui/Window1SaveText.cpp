#include "analysis/SavedReport.h"
#include "framework/gui/System.h"
#include "ui/FileTypes1.h"
#include "ui/Window1.h"

// Save Text: the results table as Tab-separated lines, then the whole report area, to a file the user
// chooses. The table and the area are read as they stand and left unchanged.
bool Window1::FilesaveText_Action() {
    const std::string filter = fw::NotNil(FileTypes1::Text(), "file type")->Operator_Convert();
    const std::shared_ptr<fw::FolderItem> file = fw::GetSaveFolderItem(filter, analysis::kDefaultSaveName);
    if (!file)
        return false;
    const std::shared_ptr<fw::TextOutputStream> stream = fw::TextOutputStream::Create(file);

    std::vector<std::vector<std::string>> rows;
    for (std::int64_t row = 0; row <= ResultsTable()->ListCount() - 1; ++row) {
        std::vector<std::string> cells;
        for (std::int64_t column = 0; column <= ResultsTable()->ColumnCount() - 1; ++column)
            cells.push_back(ResultsTable()->Cell(row, column));
        rows.push_back(std::move(cells));
    }
    const analysis::SavedReportContent content =
        analysis::BuildSavedReport(rows, ResultsTable()->ColumnCount(), ReportArea()->Text());

    for (const std::string& line : content.lines)
        fw::NotNil(stream, "output stream")->WriteLine(line);
    fw::NotNil(stream, "output stream")->Write(content.notes);
    fw::NotNil(stream, "output stream")->Close();
    return true;
}
