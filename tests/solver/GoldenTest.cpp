#include "SolverTestSupport.h"
#include "solver/Module1_GenStructure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace solvertest;

namespace {

// Jacobi's unsorted results for a fixed set of matrices, recorded bit for bit. The arithmetic is fixed
// operation by operation, so every build (Debug, Release, sanitizers) and every compiler that keeps to
// binary64 without contraction must give these bits.
struct GoldenCase {
    std::string name;
    Rows rows;
    std::vector<double> eigenValues;
    Rows eigenVectors;
};

const GoldenCase goldenCases[] = {
    {"General3",
     {{1, 2, 3}, {NaN, 4, 5}, {NaN, NaN, 6}},
     {0x1.5e08c853381e7p-3, -0x1.080db17c1e51dp-1, 0x1.6b08b7f67504ap+3},
     {{0x1.2e98bcedf2949p-1, 0x1.7954f2c3d2fep-1, 0x1.4fdb5f638b254p-2},
      {-0x1.7954f2c3d2fdfp-1, 0x1.4fdb5f638b24bp-2, 0x1.2e98bcedf294ep-1},
      {0x1.4fdb5f638b25ap-2, -0x1.2e98bcedf294cp-1, 0x1.7954f2c3d2fddp-1}}},
    {"General2",
     {{4, 1.5}, {NaN, -2}},
     {0x1.16a99b4b1f77ep+2, -0x1.2d5336963eefcp+1},
     {{0x1.f24db1094205bp-1, -0x1.d688b2ff4a8d7p-3}, {0x1.d688b2ff4a8d7p-3, 0x1.f24db1094205bp-1}}},
    // Element (1, 2) equals the first sweep's threshold and waits (see JacobiThreshold).
    {"StrictThreshold",
     {{0, 1, 44}, {NaN, -10, 0}, {NaN, NaN, 0}},
     {-0x1.601e1c128e9c7p+5, -0x1.3fd3687f6ecc9p+3, 0x1.6012f6326a4fap+5},
     {{0x1.6a0559b64d6dap-1, 0x1.64a07494193a9p-8, 0x1.6a0bb479b0a3bp-1},
      {-0x1.54940a5e50196p-6, 0x1.ffd870ff10f13p-1, 0x1.ad0485f3a169ep-7},
      {-0x1.69e664d9c188cp-1, -0x1.8880cbc6332d3p-6, 0x1.69f834cb80c22p-1}}},
    // -3·I + u·uᵀ, u = (0.1, -0.7, -0.8): the double eigenvalue -3 ends as two equal diagonal values
    // coupled at sweep 5 by an element of about 1e-99, which is dropped without a rotation. Rotating it
    // (h = 0, so t = 1) would turn the two eigenvectors by 45 degrees.
    {"DoubleEigenvalue",
     {{-2.99, -0.07, -0.08}, {NaN, -2.51, 0.56}, {NaN, NaN, -2.36}},
     {-0x1.8p+1, -0x1.8p+1, -0x1.dc28f5c28f5c2p+0},
     {{0x1.b205d3c7caf8p-4, 0x1.fadaa8f7eed52p-1, -0x1.7fa023f1068cep-4},
      {-0x1.7bc5194ed198cp-1, 0x1.21a1851ff630ap-3, 0x1.4fac1f72e5bb7p-1},
      {0x1.53148d7416918p-1, -0x1p-54, 0x1.7fa023f1068d1p-1}}},
    // Equal diagonal values throughout; the negligible-element rule must not start before sweep 5.
    {"EqualDiagonal",
     {{-3, 1, 1}, {NaN, -3, 1}, {NaN, NaN, -3}},
     {-0x1p+2, -0x1p+0, -0x1p+2},
     {{0x1.a20bd700c2c4p-2, 0x1.279a74590331cp-1, 0x1.6a09e667f3bccp-1},
      {0x1.a20bd700c2c3cp-2, 0x1.279a74590331cp-1, -0x1.6a09e667f3bcdp-1},
      {-0x1.a20bd700c2c3ep-1, 0x1.279a74590331dp-1, -0x1.e8cb21add2a3dp-546}}},
    {"Huge",
     {{1e150, -2e149, 3e150}, {NaN, 5e149, 7e149}, {NaN, NaN, -4e150}},
     {0x1.7953f8881b6a4p+499, 0x1.6a3e24cbbbee9p+497, -0x1.ad75d4acab15dp+500},
     {{0x1.cd7ec924751fbp-1, -0x1.b7d41bec07458p-4, -0x1.ad9ee5c0afa99p-2},
      {0x1.005f557b65b5fp-4, 0x1.fb578e32f57d5p-1, -0x1.e801ad86e8786p-4},
      {0x1.b6d00d30ed0f4p-2, 0x1.4c4ea213e244bp-4, 0x1.ccbce731dfc34p-1}}},
    {"Tiny",
     {{1e-150, -2e-151, 3e-150}, {NaN, 5e-151, 7e-151}, {NaN, NaN, -4e-150}},
     {0x1.f963448806657p-498, 0x1.e52eca9efc66cp-500, -0x1.1f9b42df2f461p-496},
     {{0x1.cd7ec924751fbp-1, -0x1.b7d41bec07462p-4, -0x1.ad9ee5c0afa9ap-2},
      {0x1.005f557b65b68p-4, 0x1.fb578e32f57d5p-1, -0x1.e801ad86e8789p-4},
      {0x1.b6d00d30ed0f5p-2, 0x1.4c4ea213e244bp-4, 0x1.ccbce731dfc34p-1}}},
    // Scales 300 orders of magnitude apart inside one matrix.
    {"Graded",
     {{1e150, 1e70, 1e-5}, {NaN, 1, 1e-80}, {NaN, NaN, 1e-150}},
     {0x1.38d352e5096afp+498, 0x1.ffffffff2419p-1, 0x1.a2fe76a2915e8p-499},
     {{0x1p+0, -0x1.2f8ac174d6124p-266, -0x1.1296d3393216ep-515},
      {0x1.2f8ac174d6124p-266, 0x1p+0, -0x1.2f89fa877231p-266},
      {0x1.1297872d9cbb5p-515, 0x1.2f89fa877231p-266, 0x1p+0}}},
    // Couplings far below the gaps: the tangent is a / h.
    {"NearlyDiagonal",
     {{1, 1e-20, 2e-20}, {NaN, 2, 3e-20}, {NaN, NaN, 3}},
     {0x1p+0, 0x1p+1, 0x1.8p+1},
     {{0x1p+0, 0x1.79ca10c924223p-67, 0x1.79ca10c924223p-67},
      {-0x1.79ca10c924223p-67, 0x1p+0, 0x1.1b578c96db19bp-65},
      {-0x1.79ca10c924223p-67, -0x1.1b578c96db19bp-65, 0x1p+0}}},
    // Squares must be x·x, correctly rounded: glibc's pow(x, 2.0) is not. One rotation here squares
    // θ = -0x1.bea69f718c2bdp+3, for which pow gives 0x1.85a48001677c5p+7, one unit below θ·θ. That
    // square would turn element (2, 2) from -0x1.fda0611bc78p-58 into +0x1.2fcf721cp-65, and the trend
    // of that axis, shown in the table, from a full turn ("360") to 0 ("000").
    {"SquareOfThetaWhereGlibcPowIsOff",
     {{3, 2, 0}, {NaN, 5, -8}, {NaN, NaN, 3}},
     {-0x1.139fb9b1da011p+2, 0x1.7fffffffffffdp+1, 0x1.89cfdcd8ed00ap+3},
     {{0x1.73c51c81ecd6dp-3, 0x1.f0b6848d2af1cp-1, -0x1.4968ecb04b838p-3},
      {-0x1.538c440cb89bcp-1, -0x1.fda0611bc78p-58, -0x1.7f36329d370eap-1},
      {-0x1.73c51c81ecd6ap-1, 0x1.f0b6848d2af2p-3, 0x1.4968ecb04b836p-1}}},
    // Likewise θ = 0x1.44a09622d8dfbp+0, whose square pow gives one unit low: two eigenvalues and five
    // eigenvector elements would change, and the second invariant shown would read 6 for 5.99999999999999.
    {"AnotherSquareWhereGlibcPowIsOff",
     {{2, 4, 3}, {NaN, 6, 3}, {NaN, NaN, 2}},
     {-0x1.2845e1a6a96b2p+0, 0x1.4ff7130de4833p+3, 0x1.511a926f0aa24p-1},
     {{0x1.9a65322d52438p-1, 0x1.027ce06cdb7e8p-1, 0x1.480c1be0b25b2p-2},
      {-0x1.b622cbf1eebe8p-3, 0x1.7c250bc8f8533p-1, -0x1.450473dac4fb9p-1},
      {-0x1.1ddee07b407a4p-1, 0x1.c2db722dc516ep-2, 0x1.6801664fb20e8p-1}}},
};

std::string Hex(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class JacobiGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(JacobiGolden, GivesTheRecordedBits) {
    const GoldenCase& c = GetParam();
    Problem problem(c.rows);
    problem.Jacobi();
    for (std::int64_t k = 1; k <= problem.order; ++k) {
        EXPECT_EQ(Bits(problem.eigenValues(k)), Bits(c.eigenValues[k - 1]))
            << "eigenvalue " << k << " is " << Hex(problem.eigenValues(k));
        for (std::int64_t j = 1; j <= problem.order; ++j)
            EXPECT_EQ(Bits(problem.eigenVectors(j, k)), Bits(c.eigenVectors[j - 1][k - 1]))
                << "eigenvector element (" << j << ", " << k << ") is " << Hex(problem.eigenVectors(j, k));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JacobiGolden, testing::ValuesIn(goldenCases),
                         [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

} // namespace
