#include "analysis/SavedReport.h"
#include "framework/core/Text.h"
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

    // Each line goes out as it is read: the file's content is never gathered whole.
    const std::shared_ptr<fw::Listbox> table = ResultsTable();
    stream->WriteLine(analysis::SavedReportHeader());
    for (std::int64_t row = 0; row < table->ListCount(); ++row)
        stream->WriteLine(analysis::SavedReportTableLine(
            [&](std::int64_t column) { return table->Cell(row, column); }, table->ColumnCount()));
    stream->WriteLine(analysis::kSavedReportRule);
    // An empty line, then the area's text exactly as it stands.
    stream->Write(fw::EndOfLine());
    ReportArea()->WriteText([&](const std::string& piece) { stream->Write(piece); });
    stream->Close();
    return true;
}
