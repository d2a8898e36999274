#include "SolverTestSupport.h"
#include "solver/Module1_GenStructure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

using namespace solvertest;

namespace {

// Uniform numbers made from the engine's raw output, which the standard fixes bit for bit (its
// distributions are left to each library).
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1p-52 - 1.0; } // [-1, 1)
    std::int64_t Int(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(engine_() % static_cast<std::uint64_t>(high - low + 1));
    }

private:
    std::mt19937_64 engine_;
};

template <class Entry> Rows Symmetric(std::int64_t order, Entry entry) {
    Rows rows(static_cast<std::size_t>(order), std::vector<double>(static_cast<std::size_t>(order)));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i; j < rows.size(); ++j)
            rows[i][j] = rows[j][i] = entry(i, j);
    return rows;
}

std::vector<Rows> General(std::int64_t order, int count, std::uint64_t seed) {
    Random random(seed);
    std::vector<Rows> set;
    for (int m = 0; m < count; ++m)
        set.push_back(Symmetric(order, [&](std::size_t, std::size_t) { return random.Uniform(); }));
    return set;
}

std::vector<Rows> Integers() {
    Random random(3);
    std::vector<Rows> set;
    for (int m = 0; m < 80; ++m)
        set.push_back(Symmetric(m % 4 == 0 ? 2 : 3, [&](std::size_t, std::size_t) {
            return static_cast<double>(random.Int(-9, 9));
        }));
    return set;
}

// λ·I + μ·u·uᵀ has λ as a double eigenvalue, up to the rounding of its entries; half of them are short
// decimals as a user types them (integer λ, tenths for u). Scalar matrices, zero among them, have a
// triple one.
std::vector<Rows> RepeatedEigenvalues() {
    Random random(4);
    std::vector<Rows> set;
    for (double lambda : {0.0, 1.0, -3.5, 1e10})
        set.push_back(Symmetric(3, [&](std::size_t i, std::size_t j) { return i == j ? lambda : 0.0; }));
    for (int m = 0; m < 60; ++m) {
        const bool decimal = m % 2 == 0;
        const double lambda = decimal ? static_cast<double>(random.Int(-5, 5)) : 4.0 * random.Uniform();
        const double mu = decimal ? static_cast<double>(random.Int(1, 3)) : 4.0 * random.Uniform();
        double u[3];
        for (double& x : u)
            x = decimal ? static_cast<double>(random.Int(-9, 9)) : random.Uniform();
        set.push_back(Symmetric(3, [&](std::size_t i, std::size_t j) {
            if (decimal) // the double nearest the decimal
                return ((i == j ? 100.0 * lambda : 0.0) + mu * u[i] * u[j]) / 100.0;
            return (i == j ? lambda : 0.0) + mu * u[i] * u[j];
        }));
    }
    return set;
}

// Whole matrices scaled by 2^-500 .. 2^500 (about 1e-150 .. 1e150).
std::vector<Rows> ExtremeScales() {
    Random random(5);
    std::vector<Rows> set;
    for (int m = 0; m < 60; ++m) {
        const double scale =
            std::ldexp(1.0, static_cast<int>(m < 2 ? (m == 0 ? -500 : 500) : random.Int(-500, 500)));
        set.push_back(Symmetric(m % 3 == 0 ? 2 : 3,
                                [&](std::size_t, std::size_t) { return random.Uniform() * scale; }));
    }
    return set;
}

// Scales that differ inside one matrix: a(i, j) = r · 2^(k(i) + k(j)), up to 300 orders of magnitude apart.
std::vector<Rows> Graded() {
    Random random(6);
    std::vector<Rows> set;
    for (int m = 0; m < 40; ++m) {
        int k[3];
        for (int& x : k)
            x = static_cast<int>(random.Int(-250, 250));
        set.push_back(Symmetric(
            3, [&](std::size_t i, std::size_t j) { return std::ldexp(random.Uniform(), k[i] + k[j]); }));
    }
    return set;
}

// Couplings far below the gaps, where the tangent is taken as a / h.
std::vector<Rows> NearlyDiagonal() {
    Random random(7);
    std::vector<Rows> set;
    for (int m = 0; m < 40; ++m)
        set.push_back(Symmetric(m % 4 == 0 ? 2 : 3, [&](std::size_t i, std::size_t j) {
            if (i == j)
                return 10.0 * random.Uniform();
            return std::ldexp(random.Uniform(), static_cast<int>(random.Int(-80, -30)));
        }));
    return set;
}

// Orders beyond Calculate's 2 and 3, which take the solver's general path.
std::vector<Rows> LargerOrders() {
    std::vector<Rows> set;
    for (std::int64_t order = 4; order <= 8; ++order) {
        const std::vector<Rows> some = General(order, 8, static_cast<std::uint64_t>(10 + order));
        set.insert(set.end(), some.begin(), some.end());
    }
    return set;
}

struct Category {
    std::string name;
    std::vector<Rows> (*make)();
    std::uint64_t hash; // of every result bit after Jacobi and Eigsrt
};

const Category categories[] = {
    {"General3", [] { return General(3, 100, 1); }, 0x3ac87047d13be0ea},
    {"General2", [] { return General(2, 60, 2); }, 0x3845f5a9d20ca7db},
    {"Integers", Integers, 0x47fc4acd2c44a2eb},
    {"RepeatedEigenvalues", RepeatedEigenvalues, 0x08dad828a477f3b7},
    {"ExtremeScales", ExtremeScales, 0xc94e33bbe899889f},
    {"Graded", Graded, 0xd759a7aa1bfb8ea0},
    {"NearlyDiagonal", NearlyDiagonal, 0x4b7cb34f85a55855},
    {"LargerOrders", LargerOrders, 0xc8cd44dae8524dcf},
};

void PrintTo(const Category& category, std::ostream* os) {
    *os << category.name;
}

class RandomMatrices : public testing::TestWithParam<Category> {};

// Residual within a few units of rounding of the norm, orthonormal columns, descending values, and a
// converged matrix: upper triangle zero, diagonal and lower triangle as given.
TEST_P(RandomMatrices, AreDiagonalisedAccurately) {
    constexpr double eps = std::numeric_limits<double>::epsilon();
    const std::vector<Rows> set = GetParam().make();
    for (std::size_t m = 0; m < set.size(); ++m) {
        SCOPED_TRACE("matrix " + std::to_string(m));
        const Rows& a = set[m];
        Problem problem(a);
        problem.Solve();
        const std::int64_t n = problem.order;

        double norm = 0.0; // n · max |a(i, j)| bounds the 2-norm
        for (const auto& row : a)
            for (double x : row)
                norm = std::max(norm, std::fabs(x));
        norm *= static_cast<double>(n);

        for (std::int64_t k = 1; k <= n; ++k) {
            const double lambda = problem.eigenValues(k);
            if (k < n) {
                EXPECT_GE(lambda, problem.eigenValues(k + 1)) << "order at " << k;
            }
            for (std::int64_t i = 1; i <= n; ++i) {
                double av = 0.0;
                for (std::int64_t j = 1; j <= n; ++j)
                    av += a[i - 1][j - 1] * problem.eigenVectors(j, k);
                EXPECT_LE(std::fabs(av - lambda * problem.eigenVectors(i, k)), 2.0 * n * eps * norm)
                    << "residual of pair " << k << ", row " << i;
            }
            for (std::int64_t l = k; l <= n; ++l) {
                double dot = 0.0;
                for (std::int64_t j = 1; j <= n; ++j)
                    dot += problem.eigenVectors(j, k) * problem.eigenVectors(j, l);
                EXPECT_LE(std::fabs(dot - (k == l ? 1.0 : 0.0)), 2.0 * n * eps)
                    << "columns " << k << ", " << l;
            }
            for (std::int64_t j = 1; j <= n; ++j)
                EXPECT_EQ(Bits(problem.matrix(k, j)), j > k ? Bits(0.0) : Bits(a[k - 1][j - 1]));
        }
    }
}

std::uint64_t HashResults(const std::vector<Rows>& set) {
    std::uint64_t hash = 0xcbf29ce484222325u; // FNV-1a
    const auto mix = [&](double x) {
        const std::uint64_t bits = Bits(x);
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 0x100000001b3u;
        }
    };
    for (const Rows& a : set) {
        Problem problem(a);
        problem.Solve();
        for (std::int64_t k = 1; k <= problem.order; ++k) {
            mix(problem.eigenValues(k));
            for (std::int64_t j = 1; j <= problem.order; ++j)
                mix(problem.eigenVectors(j, k));
        }
    }
    return hash;
}

// The arithmetic is fixed to the last bit, so Debug, Release and sanitizer builds agree on every result.
TEST_P(RandomMatrices, GiveTheRecordedBits) {
    const std::uint64_t hash = HashResults(GetParam().make());
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, GetParam().hash) << "results hash " << text;
}

INSTANTIATE_TEST_SUITE_P(Sets, RandomMatrices, testing::ValuesIn(categories),
                         [](const testing::TestParamInfo<Category>& info) { return info.param.name; });

} // namespace
