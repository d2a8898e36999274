/*
 * Checks BuildSavedReport, which takes the result rows, the number of columns to keep and a notes
 * text, and returns the file's lines and the notes that follow them. The lines are the header, one
 * Tab-joined line per row padded with empty cells or cut to the column count, and the rule line.
 * The header is the same for five and seven columns. The notes come back with one line ending in
 * front. FileText joins both as the file would be written.
 */
#include "analysis/SavedReport.h"

#include "framework/core/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using analysis::BuildSavedReport;
using Rows = std::vector<std::vector<std::string>>;

const std::string kHeader = "#\tEigenValue\talpha\tbeta\tgamma\ttrd\tplg";
const std::string kRule = "------------------------------------------------";

// The file as written: every line through WriteLine (ended by the line ending), then the notes.
std::string FileText(const analysis::SavedReportContent& content) {
    std::string text;
    for (const std::string& line : content.lines)
        text += line + fw::EndOfLine();
    return text + content.notes;
}

TEST(SavedReport, NothingCalculatedAndNoNotes) {
    const auto content = BuildSavedReport({}, 5, "");
    EXPECT_EQ(content.lines, (std::vector<std::string>{kHeader, kRule}));
    // With empty notes the file ends in one more line ending after the rule: the one
    // BuildSavedReport puts before the notes.
    EXPECT_EQ(FileText(content), kHeader + fw::EndOfLine() + kRule + fw::EndOfLine() + fw::EndOfLine());
}

// One 3x3 run: three rows (whose trend and plunge cells are written but not shown) and its blank row.
const Rows kOneRun = {
    {"1", "3", "0.70711", "0.70711", "0", "045", "000"},
    {"2", "2", "0", "0", "1", "090", "090"},
    {"3", "1", "-0.70711", "0.70711", "0", "135", "000"},
    {},
};

TEST(SavedReport, FiveColumnsLeaveTheAnglesOut) {
    const std::string report = "Matrix as entered:" + fw::EndOfLine();
    // Five columns drop trend and plunge, and the empty row after the run becomes five empty
    // cells, that is four Tabs.
    const auto content = BuildSavedReport(kOneRun, 5, report);
    EXPECT_EQ(content.lines, (std::vector<std::string>{
                                 kHeader,
                                 "1\t3\t0.70711\t0.70711\t0",
                                 "2\t2\t0\t0\t1",
                                 "3\t1\t-0.70711\t0.70711\t0",
                                 "\t\t\t\t",
                                 kRule,
                             }));
    EXPECT_EQ(content.notes, fw::EndOfLine() + report);
}

TEST(SavedReport, SevenColumnsForEveryRow) {
    Rows rows = kOneRun;
    rows.push_back({"1", "4", "0.6", "0.8"}); // a later 2x2 run
    rows.push_back({"2", "1", "-0.8", "0.6"});
    rows.push_back({});
    // Seven columns keep the angles, and each 2×2 row of four cells is padded with three empty
    // ones.
    const auto content = BuildSavedReport(rows, 7, "");
    EXPECT_EQ(content.lines, (std::vector<std::string>{
                                 kHeader,
                                 "1\t3\t0.70711\t0.70711\t0\t045\t000",
                                 "2\t2\t0\t0\t1\t090\t090",
                                 "3\t1\t-0.70711\t0.70711\t0\t135\t000",
                                 "\t\t\t\t\t\t",
                                 "1\t4\t0.6\t0.8\t\t\t",
                                 "2\t1\t-0.8\t0.6\t\t\t",
                                 "\t\t\t\t\t\t",
                                 kRule,
                             }));
}

TEST(SavedReport, NotesAreWrittenAsTheyStand) {
    const std::string notes = "first" + fw::EndOfLine() + "\tsecond, unfinished";
    const auto content = BuildSavedReport({}, 5, notes);
    EXPECT_EQ(content.notes, fw::EndOfLine() + notes); // nothing added after the last character
}

} // namespace
