/*
 * ASin and ATan pass straight through to the standard library functions.
 */
#include "framework/core/Math.h"

namespace fw {

double ASin(double x) {
    return std::asin(x);
}
double ATan(double x) {
    return std::atan(x);
}

} // namespace fw
