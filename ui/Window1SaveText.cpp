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
    const std::shared_ptr<fw::Listbox> table = ResultsTable();
    const std::shared_ptr<fw::TextArea> area = ReportArea();
    analysis::WriteSavedReport(
        {
            [&] { return table->ListCount(); },
            [&] { return table->ColumnCount(); },
            [&](std::int64_t row, std::int64_t column) { return table->Cell(row, column); },
            [&](const analysis::TextSink& write) { area->WriteText(write); },
        },
        {
            [&](const std::string& line) { stream->WriteLine(line); },
            [&](const std::string& text) { stream->Write(text); },
        });
    stream->Close();
    return true;
}
