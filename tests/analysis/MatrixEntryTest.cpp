#include "analysis/MatrixEntry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using analysis::EnterMatrix;
using analysis::MatrixProblem;
using analysis::SolveMatrix;

// Nine entry fields that log every read and every message, so the order of both can be checked.
struct Entry {
    std::array<std::string, 9> texts;
    std::vector<std::string> log;

    // The entry stage and then, as Calculate does, the solver.
    std::optional<MatrixProblem> Run() {
        std::optional<MatrixProblem> problem = EnterMatrix(
            [this](int field) {
                log.push_back(std::to_string(field));
                return texts.at(static_cast<std::size_t>(field - 1));
            },
            [this](const std::string& message) { log.push_back("msg: " + message); });
        if (problem)
            SolveMatrix(*problem);
        return problem;
    }
};

const std::string kStop = "msg: " + analysis::kNotEnoughEntries;
const std::string kFallback = "msg: " + analysis::kAssumingTwoByTwo;

TEST(MatrixEntry, FullMatrixIsTestedThenConvertedInOrderAndSolved) {
    Entry entry{{"2", "1", "0", "1", "2", "0", "0", "0", "5"}, {}};
    const auto problem = entry.Run();

    const std::vector<std::string> reads = {"1", "2", "4", "5", "3", "6", "7", "8", "9",  // the tests
                                            "1", "2", "4", "5", "3", "6", "7", "8", "9"}; // the conversion
    EXPECT_EQ(entry.log, reads);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->order, 3);
    EXPECT_EQ(problem->matrix.UBound(1), 3);
    EXPECT_EQ(problem->matrix.UBound(2), 3);
    EXPECT_EQ(problem->eigenVectors.UBound(1), 3);
    EXPECT_EQ(problem->eigenVectors.UBound(2), 3);
    EXPECT_EQ(problem->eigenValues.UBound(), 3);
    EXPECT_EQ(problem->trend.UBound(), 3);
    EXPECT_EQ(problem->plunge.UBound(), 3);
    EXPECT_EQ(problem->firstInvariant, 9.0);
    // Sorted from the largest down: 5, 3, 1; the axis of 5 is z.
    EXPECT_NEAR(problem->eigenValues(1), 5.0, 1e-14);
    EXPECT_NEAR(problem->eigenValues(2), 3.0, 1e-14);
    EXPECT_NEAR(problem->eigenValues(3), 1.0, 1e-14);
    EXPECT_NEAR(std::abs(problem->eigenVectors(3, 1)), 1.0, 1e-14);
}

struct EntryCase {
    const char* name;
    std::array<std::string, 9> texts;
    std::vector<std::string> log;
    std::int64_t order; // 0: the run stops
};

class MatrixEntryTests : public testing::TestWithParam<EntryCase> {};

TEST_P(MatrixEntryTests, ReadsAndMessagesInOrder) {
    const EntryCase& c = GetParam();
    Entry entry{c.texts, {}};
    const auto problem = entry.Run();

    EXPECT_EQ(entry.log, c.log);
    if (c.order == 0) {
        EXPECT_FALSE(problem.has_value());
        return;
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->order, c.order);
    const std::int64_t bound = c.order;
    EXPECT_EQ(problem->matrix.UBound(1), bound);
    EXPECT_EQ(problem->matrix.UBound(2), bound);
    EXPECT_EQ(problem->eigenVectors.UBound(1), bound);
    EXPECT_EQ(problem->eigenVectors.UBound(2), bound);
    EXPECT_EQ(problem->eigenValues.UBound(), bound);
    EXPECT_EQ(problem->trend.UBound(), bound);
    EXPECT_EQ(problem->plunge.UBound(), bound);
}

const std::vector<std::string> kAllTestReads = {"1", "2", "4", "5", "3", "6", "7", "8", "9"};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const EntryCase kEntryCases[] = {
    {"AllEmpty", {"", "", "", "", "", "", "", "", ""}, {"1", kStop}, 0},
    {"BlockWithoutField5", {"1", "2", "3", "2", "", "6", "3", "6", "9"}, {"1", "2", "4", "5", kStop}, 0},
    {"BlockWithoutField4", {"1", "2", "3", "", "5", "6", "3", "6", "9"}, {"1", "2", "4", kStop}, 0},
    {"OnlyField9Empty",
     {"1", "2", "3", "2", "5", "6", "3", "6", ""},
     Concat(Concat(kAllTestReads, {kFallback}), {"1", "2", "4", "5"}),
     2},
    {"ThirdRowAndColumnEmpty",
     {"1", "2", "", "2", "5", "", "", "", ""},
     {"1", "2", "4", "5", "3", kFallback, "1", "2", "4", "5"},
     2},
    {"OneBlankIsNotEmpty",
     {"1", "2", " ", "2", "5", "6", " ", "6", "9"},
     Concat(kAllTestReads, kAllTestReads),
     3},
};

INSTANTIATE_TEST_SUITE_P(Cases, MatrixEntryTests, testing::ValuesIn(kEntryCases),
                         [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// The numbers of a run: only the diagonal and the upper triangle (of the block in a 2x2 run) count.
struct Numbers {
    std::int64_t order;
    std::vector<double> values;
    std::vector<double> vectors;
    double firstInvariant;
    bool operator==(const Numbers&) const = default;
};

Numbers NumbersOf(const std::array<std::string, 9>& texts) {
    Entry entry{texts, {}};
    const auto problem = entry.Run();
    EXPECT_TRUE(problem.has_value());
    Numbers n{problem->order, {}, {}, problem->firstInvariant};
    for (std::int64_t i = 1; i <= problem->order; ++i) {
        n.values.push_back(problem->eigenValues(i));
        for (std::int64_t j = 1; j <= problem->order; ++j)
            n.vectors.push_back(problem->eigenVectors(i, j));
    }
    return n;
}

TEST(MatrixEntry, LowerTriangleAndUnusedFieldsHaveNoEffect) {
    // 2x2: a 5 typed below the diagonal, and texts left in the third row and column.
    const Numbers twoByTwo = NumbersOf({"2", "1", "", "1", "3", "", "", "", ""});
    EXPECT_EQ(twoByTwo.order, 2);
    EXPECT_EQ(NumbersOf({"2", "1", "", "5", "3", "", "", "", ""}), twoByTwo);
    EXPECT_EQ(NumbersOf({"2", "1", "7", "1", "3", "8", "9", "4", ""}), twoByTwo);

    // 3x3: a lower triangle that disagrees with the upper one.
    const Numbers threeByThree = NumbersOf({"4", "1", "2", "1", "3", "0.5", "2", "0.5", "1"});
    EXPECT_EQ(threeByThree.order, 3);
    EXPECT_EQ(NumbersOf({"4", "1", "2", "-6", "3", "0.5", "100", "7", "1"}), threeByThree);
}

TEST(MatrixEntry, FirstInvariantIsTheTraceSummedFromTheTopLeft) {
    // (0.1 + 0.2) + 0.3 rounds to 0.6000000000000001; 0.1 + (0.2 + 0.3) would give 0.6.
    EXPECT_EQ(NumbersOf({"0.1", "0", "0", "0", "0.2", "0", "0", "0", "0.3"}).firstInvariant,
              0.6000000000000001);
    // 2^53 + 1 rounds back to 2^53 at every step; adding the two ones first would give 2^53 + 2.
    EXPECT_EQ(NumbersOf({"9007199254740992", "0", "0", "0", "1", "0", "0", "0", "1"}).firstInvariant,
              9007199254740992.0);
    // A 2x2 run takes only the block's diagonal.
    EXPECT_EQ(NumbersOf({"0.1", "0", "0", "0", "0.2", "0", "0", "0", ""}).firstInvariant, 0.1 + 0.2);
}

} // namespace
