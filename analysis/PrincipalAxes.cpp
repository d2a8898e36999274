#include "analysis/PrincipalAxes.h"

#include "framework/core/Math.h"

namespace analysis {

namespace {

// Below this size the x component counts as zero and the axis points due east or due west.
constexpr double kZeroX = 1e-06;
// Deliberately a little off pi/2 and 3*pi/2: vertical axes keep their established trends.
constexpr double kTrendEast = 1.570796326794412;
constexpr double kTrendWest = 4.712388980383236;
constexpr double kHalfTurn = 3.141592653589793;

} // namespace

void OrientPrincipalAxes(MatrixArray& eigenVectors, VectorArray& trend, VectorArray& plunge) {
    for (std::int64_t i = 1; i <= 3; ++i) {
        if (eigenVectors(3, i) < 0) {
            eigenVectors(1, i) = -eigenVectors(1, i);
            eigenVectors(2, i) = -eigenVectors(2, i);
            eigenVectors(3, i) = -eigenVectors(3, i);
        }
        plunge(i) = fw::ASin(eigenVectors(3, i));
        if (fw::Abs(eigenVectors(1, i)) < kZeroX) {
            trend(i) = kTrendEast;
            if (eigenVectors(2, i) < 0)
                trend(i) = kTrendWest;
        } else {
            trend(i) = fw::ATan(eigenVectors(2, i) / eigenVectors(1, i));
            if (eigenVectors(1, i) < 0)
                trend(i) = trend(i) + kHalfTurn;
        }
        trend(i) = Module1_GenStructure::ZeroTwopi(trend(i));
    }
}

Invariants ComputeInvariants(const VectorArray& eigenValues, std::int64_t order) {
    Invariants result;
    const double d1 = eigenValues(1);
    const double d2 = eigenValues(2);
    if (order == 3) {
        const double d3 = eigenValues(3);
        // Grouped as written: the last bits of the reported invariants depend on it.
        result.second = -(d1 * d3 + (d3 * d2 + d2 * d1));
        result.third = d3 * (d2 * d1);
    } else {
        result.second = d2 * (-d1);
    }
    return result;
}

} // namespace analysis
