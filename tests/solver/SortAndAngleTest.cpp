/*
 * Checks two solver routines against tables of cases. Eigsrt must order eigenvalues descending and
 * carry each eigenvector column along with its value. ZeroTwopi must bring an angle back by at
 * most one turn. Each table feeds a parameterised suite whose test names come from the case names,
 * and one further test runs Jacobi and then Eigsrt through Problem on the identity.
 */
#include "SolverTestSupport.h"
#include "solver/Module1_GenStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace solvertest;

namespace {

struct SortCase {
    std::string name;
    std::vector<double> values;
    std::vector<double> sorted;
    std::vector<std::int64_t> columns; // for each position, the column it held before the sort
};

// Columns are read per position. In Mixed, {2, 5, 3} sorts to {5, 3, 2}, so position 1 holds old
// column 2, position 2 holds old column 3 and position 3 holds old column 1. The tie cases fix
// which of several equal values ends up first.
const SortCase sortCases[] = {
    {"Order1", {4}, {4}, {1}},
    {"AlreadyDescending", {5, 3, 2}, {5, 3, 2}, {1, 2, 3}},
    {"Mixed", {2, 5, 3}, {5, 3, 2}, {2, 3, 1}},
    {"TieGoesToHigherIndex", {1, 3, 3}, {3, 3, 1}, {3, 2, 1}},
    {"EqualPairExchanged", {1, 1}, {1, 1}, {2, 1}},
    {"AllEqual", {1, 1, 1}, {1, 1, 1}, {3, 1, 2}},
    {"SignedZerosCountAsEqual", {-0.0, 0.0}, {0.0, -0.0}, {2, 1}},
    {"NaNNeverMoves", {1, NaN, 3}, {3, NaN, 1}, {3, 2, 1}},
    {"NaNFirst", {NaN, 1, 3}, {NaN, 3, 1}, {1, 3, 2}},
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class EigsrtCases : public testing::TestWithParam<SortCase> {};

TEST_P(EigsrtCases, SortsDescendingAndMovesEachColumnWithItsValue) {
    const SortCase& c = GetParam();
    const auto n = static_cast<std::int64_t>(c.values.size());
    // Column k holds 10k + j in row j, so every element tells where it came from. Index 0 holds a NaN
    // that must stay untouched.
    VectorArray values(n);
    MatrixArray vectors(n, n);
    for (std::int64_t k = 0; k <= n; ++k) {
        values(k) = k == 0 ? NaN : c.values[k - 1];
        for (std::int64_t j = 0; j <= n; ++j)
            vectors(j, k) = j == 0 || k == 0 ? NaN : 10.0 * k + j;
    }

    Module1_GenStructure::Eigsrt(values, vectors, n);

    EXPECT_TRUE(std::isnan(values(0)));
    for (std::int64_t k = 1; k <= n; ++k) {
        // Comparing bit patterns tells 0.0 from -0.0 and lets a NaN match the NaN it was given.
        EXPECT_EQ(Bits(values(k)), Bits(c.sorted[k - 1])) << "value " << k;
        EXPECT_TRUE(std::isnan(vectors(0, k)));
        for (std::int64_t j = 1; j <= n; ++j)
            EXPECT_EQ(vectors(j, k), 10.0 * c.columns[k - 1] + j) << "element (" << j << ", " << k << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EigsrtCases, testing::ValuesIn(sortCases),
                         [](const testing::TestParamInfo<SortCase>& info) { return info.param.name; });

// The identity leaves the rotations' hands untouched, and the ties then reorder its columns.
TEST(EigsrtAfterJacobi, IdentityComesOutAsE3E1E2) {
    // The NaNs below the diagonal make any read of the lower triangle show up as a NaN result.
    Problem problem({{1, 0, 0}, {NaN, 1, 0}, {NaN, NaN, 1}});
    problem.Solve();
    // Column 1 is e3, column 2 is e1 and column 3 is e2, the same reordering as the AllEqual sort
    // case.
    const Rows expected = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    for (std::int64_t j = 1; j <= 3; ++j) {
        EXPECT_EQ(problem.eigenValues(j), 1.0);
        for (std::int64_t k = 1; k <= 3; ++k)
            EXPECT_EQ(Bits(problem.eigenVectors(j, k)), Bits(expected[j - 1][k - 1]));
    }
}

constexpr double turn = 6.283185307179586;

struct AngleCase {
    std::string name;
    double angle;
    double expected;
};

// 13 loses one turn and ends near 6.72, which is still above a turn. -1e-20 plus a turn rounds to
// exactly a turn in double precision.
const AngleCase angleCases[] = {
    {"NegativeGainsATurn", -1.0, -1.0 + turn},
    {"InsideUnchanged", 3.0, 3.0},
    {"FullTurnUnchanged", turn, turn},
    {"MinusFullTurnGivesZero", -turn, 0.0},
    {"TwoTurnsGiveOne", 2.0 * turn, turn},
    {"OnlyOneTurnTaken", 13.0, 13.0 - turn},
    {"OnlyOneTurnAdded", -7.0, -7.0 + turn},
    {"TinyNegativeGivesFullTurn", -1e-20, turn},
    {"ZeroUnchanged", 0.0, 0.0},
    {"NegativeZeroUnchanged", -0.0, -0.0},
    {"NaNPassesThrough", NaN, NaN},
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name;
}

class ZeroTwopiCases : public testing::TestWithParam<AngleCase> {};

TEST_P(ZeroTwopiCases, CorrectsByAtMostOneTurn) {
    const AngleCase& c = GetParam();
    EXPECT_EQ(Bits(Module1_GenStructure::ZeroTwopi(c.angle)), Bits(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZeroTwopiCases, testing::ValuesIn(angleCases),
                         [](const testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

} // namespace
