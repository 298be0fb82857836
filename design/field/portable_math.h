#pragma once

// The elementary functions the field model takes, the same to the last bit
// on every machine: written out with the four operations and the square root
// alone, which IEEE 754 rounds alike everywhere, where the C libraries'
// (glibc on a PC, musl in WebAssembly) may round the last bit differently.
// Each is within about one unit in the last place of the exact value.
// Pinned by tests/portable_math_test.cpp.
namespace coil::portable {

double Log(double x);
double Sin(double x);
double Cos(double x);
// Sin(x) and Cos(x) at once, from one reduction of x.
void SinCos(double x, double& sine, double& cosine);
double Atan2(double y, double x);
double Acos(double x);
double Hypot(double x, double y);

} // namespace coil::portable
