#include "analysis/ResultsReport.h"

#include "framework/core/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using analysis::EigenpairRowCells;
using analysis::MatrixProblem;
using analysis::ReportInvariantsPart;
using analysis::ReportMatrixPart;

// Expected texts are written with "\n"; the report ends every line with the platform's line ending.
std::string WithLineEndings(const std::string& s) {
    std::string out;
    for (char c : s)
        out += c == '\n' ? fw::EndOfLine() : std::string(1, c);
    return out;
}

// Distinct numbers in every place, so a cell taken from the wrong place shows.
MatrixProblem ThreeByThree() {
    MatrixProblem p;
    p.order = 3;
    for (std::int64_t i = 1; i <= 3; ++i) {
        p.eigenValues(i) = 10.5 - i;
        for (std::int64_t r = 1; r <= 3; ++r)
            p.eigenVectors(r, i) = 0.1 * static_cast<double>(r) + 0.01 * static_cast<double>(i);
        p.trend(i) = 1.0 + 0.5 * static_cast<double>(i);
        p.plunge(i) = 0.1 * static_cast<double>(i);
    }
    return p;
}

TEST(ResultsReport, ThreeByThreeRowHasSevenCellsByColumn) {
    const MatrixProblem p = ThreeByThree();
    for (std::int64_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string> expected = {
            fw::CStr(i),
            fw::Str(p.eigenValues(i)),
            fw::Format(p.eigenVectors(1, i), "-0.#####"),
            fw::Format(p.eigenVectors(2, i), "-0.#####"),
            fw::Format(p.eigenVectors(3, i), "-0.#####"),
            fw::Format(p.trend(i) * 57.2957795131, "-000.##"),
            fw::Format(p.plunge(i) * 57.2957795131, "-000.##"),
        };
        EXPECT_EQ(EigenpairRowCells(p, i), expected);
    }
}

TEST(ResultsReport, RowCellsAsShown) {
    MatrixProblem p = ThreeByThree();
    p.eigenValues(2) = -2.5;
    p.eigenVectors(1, 2) = -0.6;
    p.eigenVectors(2, 2) = 0.8;
    p.eigenVectors(3, 2) = 0.0;
    p.trend(2) = 1.5707963267948966;
    p.plunge(2) = 0.0;
    EXPECT_EQ(EigenpairRowCells(p, 2),
              (std::vector<std::string>{"2", "-2.5", "-0.6", "0.8", "0", "090", "000"}));
}

TEST(ResultsReport, TwoByTwoRowHasFourCells) {
    MatrixProblem p;
    p.order = 2;
    // A 2x2 run's arrays end at 2: touching a third component or an angle would throw.
    p.eigenValues.Redim(2);
    p.eigenVectors.Redim(2, 2);
    p.trend.Redim(2);
    p.plunge.Redim(2);
    p.eigenValues(1) = 4.0;
    p.eigenVectors(1, 1) = 0.6;
    p.eigenVectors(2, 1) = -0.8;

    const std::vector<std::string> expected = {fw::CStr(1), fw::Str(4.0), fw::Format(0.6, "-0.#####"),
                                               fw::Format(-0.8, "-0.#####")};
    EXPECT_EQ(EigenpairRowCells(p, 1), expected);
}

struct MatrixPartCase {
    const char* name;
    std::array<std::string, 9> texts;
    std::string expected; // with "\n" for the line ending
};

class ReportMatrixPartTests : public testing::TestWithParam<MatrixPartCase> {};

TEST_P(ReportMatrixPartTests, QuotesTheFieldsAsTyped) {
    const MatrixPartCase& c = GetParam();
    std::vector<int> reads;
    const std::string report = ReportMatrixPart([&](int field) {
        reads.push_back(field);
        return c.texts.at(static_cast<std::size_t>(field - 1));
    });
    EXPECT_EQ(report, WithLineEndings(c.expected));
    EXPECT_EQ(reads, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

const MatrixPartCase kMatrixPartCases[] = {
    {"ThreeByThree",
     {"1", "2", "3", "2", "5", "6", "3", "6", "9"},
     "Matrix as entered:\n\n\t1\t2\t3\n\t2\t5\t6\n\t3\t6\t9\n\n"},
    {"TwoByTwoEmptyThirdRowAndColumn",
     {"1", "2", "", "2", "5", "", "", "", ""},
     "Matrix as entered:\n\n\t1\t2\t\n\t2\t5\t\n\t\t\t\n\n"},
    {"TwoByTwoStillQuotesAllNine",
     {"1", "2", "x", "5", "5", "y", "7", "8", ""},
     "Matrix as entered:\n\n\t1\t2\tx\n\t5\t5\ty\n\t7\t8\t\n\n"},
    {"BlanksAndNonNumbersAsTyped",
     {" 1", "2 ", "1,5", "2", "five", "6", "3", "6", "9"},
     "Matrix as entered:\n\n\t 1\t2 \t1,5\n\t2\tfive\t6\n\t3\t6\t9\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportMatrixPartTests, testing::ValuesIn(kMatrixPartCases),
                         [](const testing::TestParamInfo<MatrixPartCase>& info) { return info.param.name; });

TEST(ResultsReport, InvariantsPartOfAThreeByThreeRun) {
    const std::string report = ReportInvariantsPart(6.0, {-11.0, 6.0}, 3);
    EXPECT_EQ(report,
              WithLineEndings("1st invariant = \t" + fw::Str(6.0) + "\n" +   //
                              "2nd invariant = \t" + fw::Str(-11.0) + "\n" + //
                              "3rd invariant = \t" + fw::Str(6.0) + "\n" +   //
                              "(to normalize the eigenvalues to 1, divide each by the 1st invariant)\n"));
}

TEST(ResultsReport, InvariantsPartOfATwoByTwoRunHasNoThird) {
    const std::string report = ReportInvariantsPart(5.0, {-6.0, 0.0}, 2);
    EXPECT_EQ(report,
              WithLineEndings("1st invariant = \t" + fw::Str(5.0) + "\n" +  //
                              "2nd invariant = \t" + fw::Str(-6.0) + "\n" + //
                              "(to normalize the eigenvalues to 1, divide each by the 1st invariant)\n"));
}

} // namespace
