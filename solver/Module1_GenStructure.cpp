#include "solver/Module1_GenStructure.h"

#include "framework/core/Math.h"

#include <array>

namespace Module1_GenStructure {

namespace {

constexpr std::int64_t maxSweeps = 50;
constexpr std::int64_t scratchUpperBound = 100;
constexpr double fullTurn = 6.283185307179586;

// Turns the elements g and h of one rotation: both are read before either is written.
void Rotate(double& g, double& h, double s, double tau) {
    const double first = g;
    const double second = h;
    g = first - s * (second + first * tau);
    h = second + s * (first - second * tau);
}

// The scratch vectors of one diagonalisation, indexed 1 to the order.
using Scratch = std::array<double, scratchUpperBound + 1>;

// The steps of Diagonalise below are always inlined: inlined late, they leave GCC's unrolling of the
// small orders' loops less complete, and Jacobi runs a tenth more instructions.

// The order itself, or the one made known to the compiler (see Diagonalise).
template <std::int64_t fixedOrder>
[[gnu::always_inline]] inline std::int64_t OrderOf(std::int64_t givenOrder) {
    return fixedOrder != 0 ? fixedOrder : givenOrder;
}

// No rotation yet: the eigenvectors are the identity and the eigenvalues the diagonal.
template <std::int64_t fixedOrder>
[[gnu::always_inline]] inline void StartRotations(const MatrixArray& matrix, std::int64_t givenOrder,
                                                  VectorArray& eigenValues, MatrixArray& eigenVectors,
                                                  Scratch& diagonalBase, Scratch& sweepCorrection) {
    const std::int64_t order = OrderOf<fixedOrder>(givenOrder);
    for (std::int64_t p = 1; p <= order; ++p) {
        for (std::int64_t q = 1; q <= order; ++q)
            eigenVectors(p, q) = 0.0;
        eigenVectors(p, p) = 1.0;
    }
    for (std::int64_t p = 1; p <= order; ++p) {
        diagonalBase[p] = matrix(p, p);
        eigenValues(p) = diagonalBase[p];
        sweepCorrection[p] = 0.0;
    }
}

// The sum of the magnitudes of the strict upper triangle, row by row.
template <std::int64_t fixedOrder>
[[gnu::always_inline]] inline double OffDiagonalSum(const MatrixArray& matrix, std::int64_t givenOrder) {
    const std::int64_t order = OrderOf<fixedOrder>(givenOrder);
    double offDiagonalSum = 0.0;
    for (std::int64_t p = 1; p <= order - 1; ++p)
        for (std::int64_t q = p + 1; q <= order; ++q)
            offDiagonalSum = offDiagonalSum + fw::Abs(matrix(p, q));
    return offDiagonalSum;
}

// One Jacobi rotation that sets the element (p, q) to zero; g is 100 times its magnitude.
template <std::int64_t fixedOrder>
[[gnu::always_inline]] inline void RotateAway(MatrixArray& matrix, std::int64_t givenOrder, std::int64_t p,
                                              std::int64_t q, double g, VectorArray& eigenValues,
                                              MatrixArray& eigenVectors, Scratch& sweepCorrection) {
    const std::int64_t order = OrderOf<fixedOrder>(givenOrder);
    double h = eigenValues(q) - eigenValues(p);
    double t;
    if (fw::Abs(h) + g == fw::Abs(h)) {
        // The element is tiny beside the gap: tan φ ≈ a/h, and θ² would overflow.
        t = matrix(p, q) / h;
    } else {
        const double theta = (0.5 * h) / matrix(p, q);
        t = 1.0 / (fw::Abs(theta) + fw::Sqrt(fw::Pow(theta, 2.0) + 1.0));
        if (theta < 0.0)
            t = -t;
    }
    const double c = 1.0 / fw::Sqrt(fw::Pow(t, 2.0) + 1.0);
    const double s = t * c;
    const double tau = s / (c + 1.0);
    h = t * matrix(p, q);
    sweepCorrection[p] = sweepCorrection[p] - h;
    sweepCorrection[q] = sweepCorrection[q] + h;
    eigenValues(p) = eigenValues(p) - h;
    eigenValues(q) = eigenValues(q) + h;
    matrix(p, q) = 0.0;

    // Only the strict upper triangle is touched, never the element (p, q) itself.
    for (std::int64_t j = 1; j <= p - 1; ++j)
        Rotate(matrix(j, p), matrix(j, q), s, tau);
    for (std::int64_t j = p + 1; j <= q - 1; ++j)
        Rotate(matrix(p, j), matrix(j, q), s, tau);
    for (std::int64_t j = q + 1; j <= order; ++j)
        Rotate(matrix(p, j), matrix(q, j), s, tau);
    for (std::int64_t j = 1; j <= order; ++j)
        Rotate(eigenVectors(j, p), eigenVectors(j, q), s, tau);
}

// One sweep over the strict upper triangle, row by row.
template <std::int64_t fixedOrder>
[[gnu::always_inline]] inline void Sweep(MatrixArray& matrix, std::int64_t givenOrder, std::int64_t sweep,
                                         double threshold, VectorArray& eigenValues,
                                         MatrixArray& eigenVectors, Scratch& sweepCorrection) {
    const std::int64_t order = OrderOf<fixedOrder>(givenOrder);
    for (std::int64_t p = 1; p <= order - 1; ++p) {
        for (std::int64_t q = p + 1; q <= order; ++q) {
            const double g = 100.0 * fw::Abs(matrix(p, q));
            // Once the sweeps are well under way, an element that cannot move either diagonal value
            // at binary64 precision is dropped without a rotation.
            if (sweep >= 5 && fw::Abs(eigenValues(p)) + g == fw::Abs(eigenValues(p)) &&
                fw::Abs(eigenValues(q)) + g == fw::Abs(eigenValues(q))) {
                matrix(p, q) = 0.0;
                continue;
            }
            if (!(fw::Abs(matrix(p, q)) > threshold))
                continue;
            RotateAway<fixedOrder>(matrix, givenOrder, p, q, g, eigenValues, eigenVectors, sweepCorrection);
        }
    }
}

// The end of a sweep: the diagonal is refreshed from its base plus the sweep's changes.
template <std::int64_t fixedOrder>
[[gnu::always_inline]] inline void EndSweep(std::int64_t givenOrder, VectorArray& eigenValues,
                                            Scratch& diagonalBase, Scratch& sweepCorrection) {
    const std::int64_t order = OrderOf<fixedOrder>(givenOrder);
    for (std::int64_t p = 1; p <= order; ++p) {
        diagonalBase[p] = diagonalBase[p] + sweepCorrection[p];
        eigenValues(p) = diagonalBase[p];
        sweepCorrection[p] = 0.0;
    }
}

// Cyclic Jacobi with a threshold on the first three sweeps, after the classical jacobi/eigsrt pair of
// Numerical Recipes. The diagonal is carried in eigenValues and refreshed from diagonalBase plus the
// sum of the sweep's changes at the end of each sweep, which limits the build-up of rounding.
// A fixedOrder other than 0 is the order, made known to the compiler so that it can unroll the short
// loops of a small matrix; 0 takes the order from givenOrder. The arithmetic is the same either way.
template <std::int64_t fixedOrder>
void Diagonalise(MatrixArray& matrix, std::int64_t givenOrder, VectorArray& eigenValues,
                 MatrixArray& eigenVectors) {
    const std::int64_t order = OrderOf<fixedOrder>(givenOrder);
    // The scratch vectors live on the stack with indices 0 to 100. A larger order fails here, before
    // anything is written, with the error that a checked scratch access past index 100 would raise.
    if (order > scratchUpperBound)
        fw::ThrowIndexOutside(scratchUpperBound + 1, scratchUpperBound);
    Scratch diagonalBase;
    Scratch sweepCorrection;
    StartRotations<fixedOrder>(matrix, givenOrder, eigenValues, eigenVectors, diagonalBase, sweepCorrection);

    for (std::int64_t sweep = 1; sweep <= maxSweeps; ++sweep) {
        const double offDiagonalSum = OffDiagonalSum<fixedOrder>(matrix, givenOrder);
        // Exact zero only: a NaN sum never ends the sweeps early.
        if (offDiagonalSum == 0.0)
            return;
        double threshold = 0.0;
        if (sweep <= 3)
            threshold = (0.2 * offDiagonalSum) / fw::Pow(static_cast<double>(order), 2.0);
        Sweep<fixedOrder>(matrix, givenOrder, sweep, threshold, eigenValues, eigenVectors, sweepCorrection);
        EndSweep<fixedOrder>(givenOrder, eigenValues, diagonalBase, sweepCorrection);
    }
}

// Eigsrt's body, compiled for a known order like Diagonalise.
template <std::int64_t fixedOrder>
void SortEigenpairs(VectorArray& eigenValues, MatrixArray& eigenVectors, std::int64_t givenOrder) {
    const std::int64_t order = OrderOf<fixedOrder>(givenOrder);
    // Selection sort; >= lets an equal value take over, and is false against a NaN, which so never moves.
    for (std::int64_t i = 1; i <= order - 1; ++i) {
        std::int64_t k = i;
        double m = eigenValues(i);
        for (std::int64_t j = i + 1; j <= order; ++j) {
            if (eigenValues(j) >= m) {
                k = j;
                m = eigenValues(j);
            }
        }
        if (k != i) {
            eigenValues(k) = eigenValues(i);
            eigenValues(i) = m;
            for (std::int64_t j = 1; j <= order; ++j) {
                m = eigenVectors(j, i);
                eigenVectors(j, i) = eigenVectors(j, k);
                eigenVectors(j, k) = m;
            }
        }
    }
}

} // namespace

void Jacobi(MatrixArray& matrix, std::int64_t order, VectorArray& eigenValues, MatrixArray& eigenVectors) {
    // Calculate's orders, 3 and 2, each get a copy compiled for their order.
    if (order == 3)
        return Diagonalise<3>(matrix, order, eigenValues, eigenVectors);
    if (order == 2)
        return Diagonalise<2>(matrix, order, eigenValues, eigenVectors);
    Diagonalise<0>(matrix, order, eigenValues, eigenVectors);
}

void Eigsrt(VectorArray& eigenValues, MatrixArray& eigenVectors, std::int64_t order) {
    if (order == 3)
        return SortEigenpairs<3>(eigenValues, eigenVectors, order);
    if (order == 2)
        return SortEigenpairs<2>(eigenValues, eigenVectors, order);
    SortEigenpairs<0>(eigenValues, eigenVectors, order);
}

double ZeroTwopi(double angle) {
    // One correction each way, no loop; both tests are strict, so 0.0, -0.0, 2π and NaN pass unchanged.
    double r = angle;
    if (angle < 0.0)
        r = angle + fullTurn;
    if (r > fullTurn)
        r = r - fullTurn;
    return r;
}

} // namespace Module1_GenStructure
