/*
 * Checks ReadClipboardMatrix, which turns pasted text and a line ending into the ordered list of
 * text-field writes for a 2×2 or 3×3 matrix, or into nothing when the text is not one. Fields are
 * numbered 1 to 9 row by row over a 3×3 grid. Each PasteCase holds one clipboard text, its line
 * ending and the expected result. The single parameterised test compares the whole optional list,
 * so the order of the writes, the field numbers and the exact texts all count, including blanks
 * and leftover line ends. PrintTo lets a failed comparison show each write as its field and text.
 */
#include "analysis/ClipboardMatrix.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace analysis {
// Readable failures: which field gets which text.
void PrintTo(const FieldWrite& w, std::ostream* os) {
    *os << "TextField" << w.field << " <- \"" << w.text << '"';
}
} // namespace analysis

namespace {

using analysis::FieldWrite;
using analysis::ReadClipboardMatrix;
using Writes = std::vector<FieldWrite>;

struct PasteCase {
    const char* name;
    std::string clipboard;
    std::optional<Writes> writes; // nothing: not a matrix
    // Only LongerLineEndIsCutWhole overrides this; the Windows and old Mac cases are read with the
    // default and still come out as rows.
    std::string lineEnd = "\n";
};

class ClipboardMatrixTests : public testing::TestWithParam<PasteCase> {};

// EXPECT_EQ on the optionals tells std::nullopt from an empty list, so a text that is not a matrix
// must give no list at all.
TEST_P(ClipboardMatrixTests, GivesTheFieldWritesInOrder) {
    const PasteCase& c = GetParam();
    const auto writes = ReadClipboardMatrix(c.clipboard, c.lineEnd);
    EXPECT_EQ(writes, c.writes);
}

const Writes kNine = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
                      {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}};
// A 2×2 fills the top-left block: row r, column c goes to field 3(r − 1) + c, so the value in row
// 2, column 1 lands in field 4.
const Writes kBlock = {{1, "1"}, {2, "2"}, {4, "3"}, {5, "4"}};

// The expectations pin down the edge cases. A row of more than three values fills only its first
// two fields, and lines after the third stay inside the third row's values. An empty line after
// two rows is dropped, but a single row followed by a line end is not a matrix.
const PasteCase kPasteCases[] = {
    // Row form.
    {"ThreeTabRows", "1\t2\t3\n4\t5\t6\n7\t8\t9", kNine},
    {"TwoTabRowsLeaveTheThirdRowAndColumn", "1\t2\n3\t4", kBlock},
    {"TwoCommaRows", "1,2\n3,4", kBlock},
    {"LineEndAfterTwoRowsGivesAnEmptyThirdRow", "1,2\n3,4\n", kBlock},
    {"WindowsLineEndings", "1\t2\r\n3\t4\r\n", kBlock},
    {"OldMacLineEndings", "1\t2\t3\r4\t5\t6\r7\t8\t9", kNine},
    {"LineEndAfterThreeRowsStaysInTheLastValue", "1\t2\t3\n4\t5\t6\n7\t8\t9\n",
     Writes{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9\n"}}},
    {"FourthLineJoinsRowThreeWhichThenHasFiveValues", "1\t2\t3\n4\t5\t6\n7\t8\t9\n10\t11\t12",
     Writes{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}}},
    {"FourthLineJoinsRowThreeWhichThenHasThreeValues", "1\t2\n3\t4\n5\t6\n7\t8",
     Writes{{1, "1"}, {2, "2"}, {4, "3"}, {5, "4"}, {7, "5"}, {8, "6\n7"}, {9, "8"}}},
    {"RowOfFourValuesFillsOnlyTwoFields", "1\t2\t3\t4\n5\t6\t7",
     Writes{{1, "1"}, {2, "2"}, {4, "5"}, {5, "6"}, {6, "7"}}},
    {"DecimalCommasStayInTabSeparatedValues", "1,5\t2,5\n3,5\t4,5",
     Writes{{1, "1,5"}, {2, "2,5"}, {4, "3,5"}, {5, "4,5"}}},
    {"BlanksAndEmptyValuesStay", " 1 \t 2\n\t4 ", Writes{{1, " 1 "}, {2, " 2"}, {4, ""}, {5, "4 "}}},
    {"LongerLineEndIsCutWhole", "1\t2\n3\t4\n5\t6",
     Writes{{1, "1"}, {2, "2"}, {4, "3"}, {5, "4"}, {7, "5"}, {8, "6"}}, "\r\n"},
    // One-line form.
    {"OneLineFourCommaValues", "1,2,3,4", kBlock},
    {"OneLineFourTabValues", "1\t2\t3\t4", kBlock},
    {"OneLineNineValues", "1\t2\t3\t4\t5\t6\t7\t8\t9", kNine},
    {"OneLineNineValuesWithDecimalCommas", "1,5\t2\t3\t4\t5\t6\t7\t8\t9,5",
     Writes{{1, "1,5"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9,5"}}},
    // Not a matrix: neither Tab nor comma.
    {"Empty", "", std::nullopt},
    {"SingleNumber", "5", std::nullopt},
    {"BlankSeparated", "1 2\n3 4", std::nullopt},
    {"LineEndsAlone", "\n\n", std::nullopt},
    // Not a matrix either: a separator, but no 2x2 or 3x3 shape; nothing is written.
    {"OneLineTrailingCommaMakesFiveValues", "1,2,3,4,", std::nullopt},
    {"OneLineThreeValues", "1,2,3", std::nullopt},
    {"OneLineEightValues", "1\t2\t3\t4\t5\t6\t7\t8", std::nullopt},
    {"SingleRowThenLineEnd", "1\t2\n", std::nullopt},
    {"FirstRowOfOneValue", "1\n2\t3", std::nullopt},
    {"SecondRowOfOneValue", "1\t2\n3\n4\t5", std::nullopt},
    {"ThirdRowOfOneValue", "1\t2\n3\t4\n5", std::nullopt},
};

// The fourth argument names each instance after its case, so a failure reports the case by name;
// the names must stay unique.
INSTANTIATE_TEST_SUITE_P(Cases, ClipboardMatrixTests, testing::ValuesIn(kPasteCases),
                         [](const testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

} // namespace
