#include "framework/core/Math.h"

#include <cmath>

namespace fw {

double Abs(double x) {
    return std::fabs(x);
}
double ASin(double x) {
    return std::asin(x);
}
double ATan(double x) {
    return std::atan(x);
}
double Sqrt(double x) {
    return std::sqrt(x);
}

double Pow(double base, double exponent) {
    // glibc's pow is not correctly rounded for every square; x * x always is.
    if (exponent == 2.0)
        return base * base;
    return std::pow(base, exponent);
}

} // namespace fw
