#pragma once

#include "solver/Module1_GenStructure.h"

#include <cstdint>

namespace analysis {

// Degrees per radian for the trend and plunge shown in the table: 180/pi rounded to ten decimals, the
// factor Quarvel has always used (the exact 180/pi could round an angle on the edge of a hundredth the
// other way).
inline constexpr double kDegreesPerRadian = 57.2957795131;

// Turns each of the three eigenvectors (columns 1..3; x north, y east, z down) into the lower hemisphere,
// in place, and gives its plunge below the horizontal and its trend from north toward east, in radians.
// For a 3x3 problem only.
void OrientPrincipalAxes(MatrixArray& eigenVectors, VectorArray& trend, VectorArray& plunge);

struct Invariants {
    double second = 0.0;
    double third = 0.0; // stays 0 for a 2x2 problem
};

// The second invariant (the negated sum of the pairwise products) and, for order 3, the third (the
// product) of the sorted eigenvalues.
Invariants ComputeInvariants(const VectorArray& eigenValues, std::int64_t order);

} // namespace analysis
