#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace analysis {

inline const std::string kDefaultSaveName = "Quarvel output.txt";

// Takes a piece of text.
using TextSink = std::function<void(const std::string& text)>;

// What Save Text writes out, read as it is written: the results table's counts and cells (each call
// asks the table anew), and the notes, which hand their text to a sink in pieces.
struct SavedReportSource {
    std::function<std::int64_t()> rowCount;
    std::function<std::int64_t()> columnCount;
    std::function<std::string(std::int64_t row, std::int64_t column)> cell;
    std::function<void(const TextSink& write)> notes;
};

// Where it goes: a line followed by the file's line end, and text as it stands.
struct SavedReportFile {
    TextSink writeLine;
    TextSink write;
};

// The saved report, each part written as it is read, so that the file's content is never gathered
// whole: the header (it always names all seven columns, whatever the table shows), one line per table
// row (cells 0..columnCount-1, Tab-separated), the rule, then a line ending and the notes exactly as
// they stand.
void WriteSavedReport(const SavedReportSource& source, const SavedReportFile& file);

} // namespace analysis
