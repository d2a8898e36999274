/*
 * Builds the OutOfBoundsException messages for bad indices and throws them, kept out of line so
 * that the bounds checks in Array and Array2D stay small.
 */
#include "framework/core/Array.h"

namespace fw {

void ThrowIndexOutside(std::int64_t i, std::int64_t upperBound) {
    throw OutOfBoundsException("index " + std::to_string(i) + " outside 0.." + std::to_string(upperBound));
}

// The bounds named are the highest valid row and column, so a 3 by 3 array reports them as (2, 2).
void ThrowIndexOutside(std::int64_t i, std::int64_t j, std::int64_t upperBound1, std::int64_t upperBound2) {
    throw OutOfBoundsException("index (" + std::to_string(i) + ", " + std::to_string(j) + ") outside (" +
                               std::to_string(upperBound1) + ", " + std::to_string(upperBound2) + ")");
}

} // namespace fw
