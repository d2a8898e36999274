/*
 * Checks the text pieces of the results report. EigenpairRowCells turns eigenpair i of a
 * MatrixProblem into the cells of one grid row, ReportMatrixPart quotes the nine entry fields
 * exactly as typed, and ReportInvariantsPart writes the invariant lines. Expected texts are
 * written with plain line feeds and passed through WithLineEndings, because the report ends each
 * line with fw::EndOfLine. The row tests give every eigenpair slot a different number, so a value
 * taken from the wrong row or column shows in the output.
 */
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

// A stress state's eigenpairs as Calculate hands them over, with one plunge from another run: distinct
// numbers in every place, so a cell taken from the wrong place shows. Trend 1 and plunge 3 lie within
// 1e-10 degrees above a rounding boundary with 57.2957795131 degrees per radian, and below it with 180/π.
MatrixProblem ThreeByThree() {
    MatrixProblem p;
    p.order = 3;
    const double values[3] = {33.56368087613387, -11.393235393977816, -29.870445482156054};
    const double vectors[3][3] = {{-0.9584126095664852, 0.22103467902077228, 0.18052407178585408},
                                  {-0.14229529979389052, -0.918437516638006, 0.3690861358658427},
                                  {0.24738091575650464, 0.32804907971521075, 0.9116942929609005}};
    const double trends[3] = {3.288985708920295, 4.948561530672456, 1.1158978406731208};
    const double plunges[3] = {0.24997621722300617, 0.3342376251315347, 0.24774948732058044};
    for (std::int64_t i = 1; i <= 3; ++i) {
        p.eigenValues(i) = values[i - 1];
        for (std::int64_t r = 1; r <= 3; ++r)
            p.eigenVectors(r, i) = vectors[r - 1][i - 1];
        p.trend(i) = trends[i - 1];
        p.plunge(i) = plunges[i - 1];
    }
    return p;
}

TEST(ResultsReport, ThreeByThreeRowHasSevenCellsByColumn) {
    const MatrixProblem p = ThreeByThree();
    // Each row has seven cells. First come the index and the eigenvalue to 15 significant digits
    // (33.56368087613387 gives 33.5636808761339). Next come the three cosines of column i to five
    // decimals with trailing zeros dropped (−0.14229529… gives −0.1423). Last come trend and
    // plunge in degrees to two decimals, with the whole part padded to three digits.
    const std::vector<std::string> expected[3] = {
        {"1", "33.5636808761339", "-0.95841", "-0.1423", "0.24738", "188.45", "014.32"},
        {"2", "-11.3932353939778", "0.22103", "-0.91844", "0.32805", "283.53", "019.15"},
        {"3", "-29.8704454821561", "0.18052", "0.36909", "0.91169", "063.94", "014.2"},
    };
    for (std::int64_t i = 1; i <= 3; ++i)
        EXPECT_EQ(EigenpairRowCells(p, i), expected[i - 1]) << i;
}

TEST(ResultsReport, RowCellsAsShown) {
    MatrixProblem p = ThreeByThree();
    // Simple values show the trimming: −2.5 stays −2.5, a zero cosine is 0, and a trend of
    // 1.5707963267948966 rad becomes 090 with plunge 000.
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
    p.eigenValues(1) = 4.0 / 3.0;
    p.eigenVectors(1, 1) = 0.6;
    p.eigenVectors(2, 1) = -0.8;

    // A 2×2 row stops after the two cosines, giving four cells, with 4/3 cut to 15 significant
    // digits.
    EXPECT_EQ(EigenpairRowCells(p, 1), (std::vector<std::string>{"1", "1.33333333333333", "0.6", "-0.8"}));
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
    // All nine fields are read in order 1 to 9 whatever the matrix size, so a 2×2 report still
    // quotes the third row and column.
    EXPECT_EQ(reads, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Layout: the heading, a blank line, then each row as a leading Tab and its three texts joined by
// Tabs, then a blank line. An empty field leaves two Tabs side by side.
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

// Each invariant needs more digits than a direction cosine shows.
TEST(ResultsReport, InvariantsPartOfAThreeByThreeRun) {
    // The first invariant keeps its seven decimals and 1/3 is shown to 15 significant digits.
    const std::string report = ReportInvariantsPart(0.1234567, {-11.0, 1.0 / 3.0}, 3);
    EXPECT_EQ(report,
              WithLineEndings("1st invariant = \t0.1234567\n"
                              "2nd invariant = \t-11\n"
                              "3rd invariant = \t0.333333333333333\n"
                              "(to normalize the eigenvalues to 1, divide each by the 1st invariant)\n"));
}

TEST(ResultsReport, InvariantsPartOfATwoByTwoRunHasNoThird) {
    // With order 2 the third invariant, passed as 0.0, gets no line at all.
    const std::string report = ReportInvariantsPart(5.000001, {-6.0, 0.0}, 2);
    EXPECT_EQ(report,
              WithLineEndings("1st invariant = \t5.000001\n"
                              "2nd invariant = \t-6\n"
                              "(to normalize the eigenvalues to 1, divide each by the 1st invariant)\n"));
}

} // namespace
