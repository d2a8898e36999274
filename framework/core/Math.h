#pragma once

namespace fw {

double Abs(double x);
double ASin(double x);
double ATan(double x);
double Sqrt(double x);
// The runtime's power function. For the exponent 2.0 it gives the correctly rounded square x * x,
// which the platform's pow does not always do.
double Pow(double base, double exponent);

} // namespace fw
