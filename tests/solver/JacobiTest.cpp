#include "SolverTestSupport.h"
#include "solver/Module1_GenStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace solvertest;

namespace {

// One 45-degree rotation (t = 1): c = s = 1/√2, and 1 - s·τ lands one unit in the last place above s.
const double s45 = 1.0 / std::sqrt(2.0);
const double w45 = std::nextafter(s45, 1.0);

struct ExactCase {
    std::string name;
    Rows rows;
    std::vector<double> eigenValues; // unsorted, as the rotations leave them
    Rows eigenVectors;
};

const ExactCase exactCases[] = {
    {"Order1", {{7.5}}, {7.5}, {{1.0}}},
    {"Identity", {{1, 0, 0}, {NaN, 1, 0}, {NaN, NaN, 1}}, {1, 1, 1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"Zero", {{0, 0, 0}, {NaN, 0, 0}, {NaN, NaN, 0}}, {0, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"DiagonalKeepsIndexOrder",
     {{3, 0, 0}, {NaN, -0.0, 0}, {NaN, NaN, -2}},
     {3, -0.0, -2},
     {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"EqualDiagonal", {{1, 2}, {NaN, 1}}, {-1, 3}, {{w45, s45}, {-s45, w45}}},
    {"LowerTriangleIgnored", {{1, 2}, {5, 1}}, {-1, 3}, {{w45, s45}, {-s45, w45}}},
    // θ is -0.0, which is not below zero: t stays +1.
    {"NegativeOffDiagonal", {{1, -2}, {NaN, 1}}, {3, -1}, {{w45, s45}, {-s45, w45}}},
    // Equal diagonal values get the whole rotation however small the element.
    {"TinyOffDiagonal", {{1, 1e-20}, {NaN, 1}}, {1, 1}, {{w45, s45}, {-s45, w45}}},
};

void PrintTo(const ExactCase& c, std::ostream* os) {
    *os << c.name;
}

class JacobiExact : public testing::TestWithParam<ExactCase> {};

TEST_P(JacobiExact, GivesExactBitsAndTouchesOnlyItsShare) {
    const ExactCase& c = GetParam();
    // Arrays exactly as large as the order, and one larger, whose extra row and column must stay unread.
    for (std::int64_t extra : {0, 1}) {
        SCOPED_TRACE("extra bound " + std::to_string(extra));
        Problem problem(c.rows, extra);
        const MatrixArray before = problem.matrix;
        problem.Jacobi();

        const std::int64_t n = problem.order;
        const std::int64_t bound = n + extra;
        for (std::int64_t k = 1; k <= n; ++k) {
            EXPECT_EQ(Bits(problem.eigenValues(k)), Bits(c.eigenValues[k - 1])) << "eigenvalue " << k;
            for (std::int64_t j = 1; j <= n; ++j)
                EXPECT_EQ(Bits(problem.eigenVectors(j, k)), Bits(c.eigenVectors[j - 1][k - 1]))
                    << "eigenvector element (" << j << ", " << k << ")";
        }
        for (std::int64_t i = 0; i <= bound; ++i) {
            for (std::int64_t j = 0; j <= bound; ++j) {
                const bool upper = i >= 1 && j <= n && i < j;
                // Converged: the strict upper triangle is zero, everything else as on entry.
                EXPECT_EQ(Bits(problem.matrix(i, j)), upper ? Bits(0.0) : Bits(before(i, j)))
                    << "matrix element (" << i << ", " << j << ")";
                const bool outside = i == 0 || j == 0 || i > n || j > n;
                EXPECT_TRUE(!outside || std::isnan(problem.eigenVectors(i, j)))
                    << "eigenvectors written at " << i << ", " << j;
            }
            EXPECT_TRUE((i >= 1 && i <= n) || std::isnan(problem.eigenValues(i)))
                << "eigenvalues written at " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JacobiExact, testing::ValuesIn(exactCases),
                         [](const testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

// Elements (1, 2), (1, 3), (2, 3) = 1, 44, 0 make the first sweep's threshold (0.2 · 45) / 9 exactly 1.0,
// which the element (1, 2) does not exceed: the first rotation is that of (1, 3). Its diagonal values are
// equal, so t = +1 sends -44 to position 1 and +44 to position 3, and the remaining couplings (below 1) are
// too small beside the gaps to move them again. Rotating (1, 2) first would lift the diagonal value 1
// above value 3 by about 0.1, make θ of the pair (1, 3) negative and leave the two the other way round.
TEST(JacobiThreshold, ElementEqualToTheThresholdIsPassedOver) {
    Problem problem({{0, 1, 44}, {NaN, -10, 0}, {NaN, NaN, 0}});
    problem.Jacobi();
    EXPECT_LT(problem.eigenValues(1), -44.0);
    EXPECT_GT(problem.eigenValues(2), -10.1);
    EXPECT_LT(problem.eigenValues(2), -9.9);
    EXPECT_GT(problem.eigenValues(3), 44.0);
}

// A NaN element makes every sweep's sum NaN: no rotation under a NaN threshold, no exact zero either,
// so the routine runs out its sweeps, never rotates or drops the NaN, and returns the diagonal.
TEST(JacobiNaN, NaNElementIsNeverRotatedAndTheCallReturns) {
    for (std::int64_t extra : {0, 1}) {
        Problem order3({{1, 0, NaN}, {NaN, 2, 0}, {NaN, NaN, 3}}, extra);
        order3.Jacobi();
        EXPECT_TRUE(std::isnan(order3.matrix(1, 3)));
        EXPECT_EQ(Bits(order3.matrix(1, 2)), Bits(0.0));
        EXPECT_EQ(Bits(order3.matrix(2, 3)), Bits(0.0));
        for (std::int64_t k = 1; k <= 3; ++k) {
            EXPECT_EQ(order3.eigenValues(k), static_cast<double>(k));
            for (std::int64_t j = 1; j <= 3; ++j)
                EXPECT_EQ(Bits(order3.eigenVectors(j, k)), Bits(j == k ? 1.0 : 0.0));
        }

        Problem order2({{4, NaN}, {NaN, -1}}, extra);
        order2.Jacobi();
        EXPECT_TRUE(std::isnan(order2.matrix(1, 2)));
        EXPECT_EQ(order2.eigenValues(1), 4.0);
        EXPECT_EQ(order2.eigenValues(2), -1.0);
        EXPECT_EQ(order2.eigenVectors(1, 1), 1.0);
        EXPECT_EQ(Bits(order2.eigenVectors(1, 2)), Bits(0.0));
        EXPECT_EQ(Bits(order2.eigenVectors(2, 1)), Bits(0.0));
        EXPECT_EQ(order2.eigenVectors(2, 2), 1.0);
    }
}

// A NaN sum is not an exact zero, so the sweeps go on: from sweep 4 (threshold 0) the other elements are
// rotated as usual, and the NaN spreads only into the elements those rotations mix it with.
TEST(JacobiNaN, OtherElementsAreStillRotatedFromSweepFour) {
    Problem problem({{1, NaN, 0}, {NaN, 2, 1}, {NaN, NaN, 3}});
    problem.Jacobi();
    EXPECT_TRUE(std::isnan(problem.matrix(1, 2)));
    EXPECT_TRUE(std::isnan(problem.matrix(1, 3)));
    EXPECT_EQ(Bits(problem.matrix(2, 3)), Bits(0.0));
    EXPECT_EQ(problem.eigenValues(1), 1.0);
    // The block ((2, 1), (1, 3)) is diagonalised: 2.5 ∓ √1.25.
    EXPECT_NEAR(problem.eigenValues(2), 2.5 - std::sqrt(1.25), 1e-15);
    EXPECT_NEAR(problem.eigenValues(3), 2.5 + std::sqrt(1.25), 1e-15);
    EXPECT_EQ(problem.eigenVectors(1, 1), 1.0);
    for (std::int64_t j = 2; j <= 3; ++j) {
        EXPECT_EQ(Bits(problem.eigenVectors(j, 1)), Bits(0.0));
        EXPECT_EQ(Bits(problem.eigenVectors(1, j)), Bits(0.0));
    }
    EXPECT_NEAR(problem.eigenVectors(2, 2) * problem.eigenVectors(3, 3) -
                    problem.eigenVectors(3, 2) * problem.eigenVectors(2, 3),
                1.0, 1e-15);
}

// The scratch vectors reach index 100: order 100 is served, and a larger order fails at once, whatever
// the arrays, with the error of a checked access just past index 100, before anything is written.
TEST(JacobiOrder, AboveOneHundredRaisesOutOfBounds) {
    Rows diagonal(100, std::vector<double>(100, 0.0));
    for (std::size_t i = 0; i < diagonal.size(); ++i)
        diagonal[i][i] = static_cast<double>(i) - 50.5;
    Problem largest(diagonal);
    largest.Jacobi();
    EXPECT_EQ(largest.eigenValues(1), -50.5);
    EXPECT_EQ(largest.eigenValues(100), 48.5);
    EXPECT_EQ(largest.eigenVectors(100, 100), 1.0);

    for (const auto& [order, bound] : {std::pair<std::int64_t, std::int64_t>{101, 101}, {150, 3}}) {
        SCOPED_TRACE("order " + std::to_string(order) + ", arrays of upper bound " + std::to_string(bound));
        MatrixArray matrix(bound, bound);
        VectorArray eigenValues(bound);
        MatrixArray eigenVectors(bound, bound);
        eigenValues(1) = 7.0;
        eigenVectors(1, 1) = 7.0;
        try {
            Module1_GenStructure::Jacobi(matrix, order, eigenValues, eigenVectors);
            ADD_FAILURE() << "no exception";
        } catch (const fw::OutOfBoundsException& e) {
            EXPECT_EQ(e.Message(), "index 101 outside 0..100");
        }
        EXPECT_EQ(eigenValues(1), 7.0);
        EXPECT_EQ(eigenVectors(1, 1), 7.0);
    }
}

} // namespace
