#pragma once

#include <cmath>

namespace fw {

double ASin(double x);
double ATan(double x);

// Abs, Sqrt and Pow sit in the solver's innermost loop: defined here, so that they inline.
inline double Abs(double x) {
    return std::fabs(x);
}
inline double Sqrt(double x) {
    return std::sqrt(x);
}
// The runtime's power function. For the exponent 2.0 it gives the correctly rounded square x * x,
// which the platform's pow does not always do.
inline double Pow(double base, double exponent) {
    // glibc's pow is not correctly rounded for every square; x * x always is.
    if (exponent == 2.0)
        return base * base;
    return std::pow(base, exponent);
}

} // namespace fw
