/*
 * Checks two steps that follow the eigenvalue solver. OrientPrincipalAxes reverses eigenvector
 * columns whose z component is negative and stores each column's plunge and trend in radians.
 * ComputeInvariants derives the second and third invariants from the sorted eigenvalues. Every
 * comparison is exact on doubles, so regrouping any arithmetic in either routine can break these
 * tests even when the change looks harmless. The two parameterised suites take one case per table
 * row, and a separate test checks that columns are handled independently.
 */
#include "analysis/PrincipalAxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using analysis::ComputeInvariants;
using analysis::OrientPrincipalAxes;

struct AxisCase {
    const char* name;
    double x, y, z;                      // as the solver left them
    double flippedX, flippedY, flippedZ; // as stored and shown
    // The case names mark 1e-6 as a threshold on x: with 9.99e-07 the trend equals the one the
    // vertical case with negative y gets, while at ±1e-06 it lies a few millionths either side of
    // 1.5707963267948966.
    double plunge, trend;
};

class PrincipalAxesTests : public testing::TestWithParam<AxisCase> {};

// Each case goes into all three columns, so every axis of a run is checked.
TEST_P(PrincipalAxesTests, FlipPlungeAndTrendAreBitExact) {
    const AxisCase& c = GetParam();
    // Index 0 of each dimension exists but is left unset; only rows and columns 1 to 3 carry the
    // case.
    MatrixArray vectors(3, 3);
    for (std::int64_t i = 1; i <= 3; ++i) {
        vectors(1, i) = c.x;
        vectors(2, i) = c.y;
        vectors(3, i) = c.z;
    }
    VectorArray trend(3);
    VectorArray plunge(3);

    OrientPrincipalAxes(vectors, trend, plunge);

    for (std::int64_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vectors(1, i), c.flippedX);
        EXPECT_EQ(vectors(2, i), c.flippedY);
        EXPECT_EQ(vectors(3, i), c.flippedZ);
        EXPECT_EQ(plunge(i), c.plunge);
        EXPECT_EQ(trend(i), c.trend);
    }
    // Index 0 is never used.
    EXPECT_EQ(trend(0), 0.0);
    EXPECT_EQ(plunge(0), 0.0);
}

const AxisCase kAxisCases[] = {
    {"VerticalDown", 0, 0, 1, 0, 0, 1, 1.5707963267948966, 1.570796326794412},
    {"VerticalDownYNegative", 0, -1e-9, 1, 0, -1e-9, 1, 1.5707963267948966, 4.712388980383236},
    {"VerticalUpIsFlipped", 0, 1e-9, -1, 0, -1e-9, 1, 1.5707963267948966, 4.712388980383236},
    {"XBelowThresholdYNegative", 9.99e-07, -0.5, 0.2, 9.99e-07, -0.5, 0.2, 0.2013579207903308,
     4.712388980383236},
    {"XExactlyAtThreshold", 1e-06, 0.5, 0, 1e-06, 0.5, 0, 0, 1.5707943267948967},
    {"MinusXExactlyAtThreshold", -1e-06, 0.5, 0, -1e-06, 0.5, 0, 0, 1.5707983267948964},
    {"XPositiveYNegativeGainsATurn", 1, -1, 0, 1, -1, 0, 0, 5.497787143782138},
    {"XNegativeYPositive", -1, 1, 0, -1, 1, 0, 0, 2.356194490192345},
    {"XNegativeYNegative", -1, -1, 0, -1, -1, 0, 0, 3.9269908169872414},
    {"HorizontalKeepsTheSolversEnd", 0.6, 0.8, 0, 0.6, 0.8, 0, 0, 0.9272952180016123},
    {"ZNegativeIsFlipped", -0.48, 0.6, -0.64, 0.48, -0.6, 0.64, 0.694498265626556, 5.387129922608242},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrincipalAxesTests, testing::ValuesIn(kAxisCases),
                         [](const testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

// Three different columns in one matrix. The first points straight up and is reversed, the second
// is horizontal and kept, and the third has negative z and is reversed. Each gets its own trend.
TEST(PrincipalAxes, EachColumnIsOrientedOnItsOwn) {
    MatrixArray vectors(3, 3);
    const double columns[3][3] = {{0, 0, -1}, {0.6, 0.8, 0}, {-0.48, 0.6, -0.64}};
    for (std::int64_t i = 1; i <= 3; ++i)
        for (std::int64_t r = 1; r <= 3; ++r)
            vectors(r, i) = columns[i - 1][r - 1];
    VectorArray trend(3);
    VectorArray plunge(3);

    OrientPrincipalAxes(vectors, trend, plunge);

    EXPECT_EQ(vectors(3, 1), 1.0);
    EXPECT_EQ(vectors(1, 2), 0.6);
    EXPECT_EQ(vectors(1, 3), 0.48);
    EXPECT_EQ(trend(1), 1.570796326794412);
    EXPECT_EQ(trend(2), 0.9272952180016123);
    EXPECT_EQ(trend(3), 5.387129922608242);
    EXPECT_EQ(plunge(2), 0.0);
}

struct InvariantCase {
    const char* name;
    std::vector<double> sorted; // eigenValues(1..order)
    double second, third;
};

class InvariantTests : public testing::TestWithParam<InvariantCase> {};

TEST_P(InvariantTests, GroupedAsSpecifiedBitExact) {
    const InvariantCase& c = GetParam();
    // The length of the case's list sets both the order and the array's upper bound, so a 2×2 case
    // leaves no third value to read.
    const std::int64_t order = static_cast<std::int64_t>(c.sorted.size());
    VectorArray values(order); // a 2x2 run's array ends at 2: reading a third value would throw
    for (std::int64_t i = 1; i <= order; ++i)
        values(i) = c.sorted[static_cast<std::size_t>(i - 1)];

    const analysis::Invariants inv = ComputeInvariants(values, order);

    EXPECT_EQ(inv.second, c.second);
    EXPECT_EQ(inv.third, c.third);
}

// Worked numbers: for 3, 2, 1 the second invariant is −(3·2 + 2·1 + 3·1) = −11 and the third is
// 3·2·1 = 6. A 2×2 run gives −(d1·d2) and a third of 0, so 2.5 and −4 give 10.
const InvariantCase kInvariantCases[] = {
    {"ThreeTwoOne", {3, 2, 1}, -11, 6},
    // -((d1*d3 + d3*d2) + d2*d1) would give 0.33000000000000007 and d1*(d2*d3) -0.027000000000000003.
    {"GroupingShowsInTheLastBit", {0.3, 0.1, -0.9}, 0.33, -0.027},
    {"TwoByTwo", {3, 2}, -6, 0},
    {"TwoByTwoMixedSigns", {2.5, -4}, 10, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, InvariantTests, testing::ValuesIn(kInvariantCases),
                         [](const testing::TestParamInfo<InvariantCase>& info) { return info.param.name; });

} // namespace
