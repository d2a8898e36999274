#pragma once

#include "framework/core/Array.h"

#include <cstdint>

// A square matrix with upper bound 3 (2 for a 2×2 problem) in each dimension, used from index 1;
// element (i, j) is row i, column j.
using MatrixArray = fw::Array2D<double>;
// A vector with upper bound 3 (2 for a 2×2 problem), used from index 1.
using VectorArray = fw::Array<double>;

// The eigenvalue solver. Every routine is pure computation on its arguments, in binary64 rounded
// operation by operation: the negligibility tests rely on it.
namespace Module1_GenStructure {

// Diagonalises the symmetric matrix given by the diagonal and strict upper triangle of matrix(1..order,
// 1..order). Leaves the eigenvalues unsorted in eigenValues(1..order) and the unit eigenvectors in the
// columns of eigenVectors. The strict upper triangle may be overwritten (zero on convergence); the
// diagonal is never written and the strict lower triangle is neither read nor written. Stops silently
// after 50 sweeps. Orders above 100 raise OutOfBoundsException.
void Jacobi(MatrixArray& matrix, std::int64_t order, VectorArray& eigenValues, MatrixArray& eigenVectors);

// Sorts the eigenpairs into descending order of eigenvalue, moving each eigenvector column with its
// value. Among equal values the one with the highest index comes first; a NaN stays where it is.
void Eigsrt(VectorArray& eigenValues, MatrixArray& eigenVectors, std::int64_t order);

// Corrects an angle in radians by one full turn at most: a negative angle gains a turn and an angle
// above a turn loses one, so angles less than a turn outside [0, 2π] come out inside.
double ZeroTwopi(double angle);

} // namespace Module1_GenStructure
