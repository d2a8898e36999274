#pragma once

#include "solver/Module1_GenStructure.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace solvertest {

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

inline std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// Rows of a matrix of order rows.size(), 0-based. Entries the solver must not read may be NaN.
using Rows = std::vector<std::vector<double>>;

// The arrays as Calculate hands them over, with upper bound order + extra. Every element outside
// 1..order is NaN, so reading one poisons the result and writing one shows in its bits.
struct Problem {
    Problem(const Rows& rows, std::int64_t extra = 0)
        : order(static_cast<std::int64_t>(rows.size())), matrix(order + extra, order + extra),
          eigenValues(order + extra), eigenVectors(order + extra, order + extra) {
        const std::int64_t bound = order + extra;
        for (std::int64_t i = 0; i <= bound; ++i) {
            eigenValues(i) = i >= 1 && i <= order ? 99.0 : NaN;
            for (std::int64_t j = 0; j <= bound; ++j) {
                const bool used = i >= 1 && i <= order && j >= 1 && j <= order;
                matrix(i, j) =
                    used ? rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] : NaN;
                eigenVectors(i, j) = used ? 99.0 : NaN;
            }
        }
    }

    void Jacobi() { Module1_GenStructure::Jacobi(matrix, order, eigenValues, eigenVectors); }
    void Solve() {
        Jacobi();
        Module1_GenStructure::Eigsrt(eigenValues, eigenVectors, order);
    }

    std::int64_t order;
    MatrixArray matrix;
    VectorArray eigenValues;
    MatrixArray eigenVectors;
};

} // namespace solvertest
