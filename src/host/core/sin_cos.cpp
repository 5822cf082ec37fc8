#include "host/core/sin_cos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/core/wide_clones.h"

namespace host {
namespace {

// pi / 2 in three parts: the first two have 33 significant bits, so their products with a
// quadrant count under 2^20 are exact.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// Adding then subtracting 1.5 * 2^52 rounds to the nearest integer, which is left in the
// low bits of the sum.
constexpr double kRound = 0x1.8p52;
constexpr float kFastLimit = 64.0f;

constexpr double inverseFactorial(int n) {
    double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;  // exact up to 18!
    return 1.0 / f;
}

// Taylor series on [-pi/4, pi/4]: the first term left out is below 1e-19 of the result.
inline double sinNear(double y, double z) {
    double p = -inverseFactorial(17);
    p = p * z + inverseFactorial(15);
    p = p * z - inverseFactorial(13);
    p = p * z + inverseFactorial(11);
    p = p * z - inverseFactorial(9);
    p = p * z + inverseFactorial(7);
    p = p * z - inverseFactorial(5);
    p = p * z + inverseFactorial(3);
    return y - y * z * p;
}

inline double cosNear(double z) {
    double p = inverseFactorial(18);
    p = p * z - inverseFactorial(16);
    p = p * z + inverseFactorial(14);
    p = p * z - inverseFactorial(12);
    p = p * z + inverseFactorial(10);
    p = p * z - inverseFactorial(8);
    p = p * z + inverseFactorial(6);
    p = p * z - inverseFactorial(4);
    // 1 - z/2 + z^2 p, with the large part first and the rest added as a correction.
    const double half = 0.5 * z;
    const double w = 1.0 - half;
    return w + (((1.0 - w) - half) + z * z * -p);
}

// A double whose rounding to float would not change if it moved by 2^-46 of itself (at least
// 64 units in its last place) either way: both results, the library's and this one, are
// within a few units of the true value, so they round to the same float.
inline int unsure(double v) {
    const double margin = std::fabs(v) * 0x1p-46;
    return static_cast<float>(v - margin) != static_cast<float>(v + margin);
}

constexpr std::size_t kBlock = 64;
constexpr std::size_t kGroup = 4;  // a multiple of any vector's doubles

HOST_WIDE_CLONES void block(const float* radians, float* sines, float* cosines, std::size_t count) {
    // Whole groups, the last filled out with zeros, and every loop over all of them: a call
    // of a few angles (an edge's bisection step) then has no one-by-one remainder.
    const std::size_t padded = (count + kGroup - 1) / kGroup * kGroup;
    float in[kBlock];
    for (std::size_t i = 0; i < count; ++i) in[i] = radians[i];
    for (std::size_t i = count; i < padded; ++i) in[i] = 0;
    double xs[kBlock], s[kBlock], c[kBlock];
    int far = 0;
    for (std::size_t i = 0; i < padded; ++i) {
        far |= !(std::fabs(in[i]) <= kFastLimit);
        xs[i] = std::fabs(in[i]) <= kFastLimit ? static_cast<double>(in[i]) : 0.0;
    }
    // Column at a time, without branches and on doubles alone, so that the compiler does
    // several angles in one instruction.
    int doubt = 0;
    for (std::size_t i = 0; i < padded; ++i) {
        const double x = xs[i];
        const double k = (x * kTwoOverPi + kRound) - kRound;
        const double y = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
        const double z = y * y;
        const double sy = sinNear(y, z), cy = cosNear(z);
        // The quadrant k mod 4 as m in -2 to 2.
        const double m = k - 4.0 * ((k * 0.25 + kRound) - kRound);
        const bool odd = std::fabs(m) == 1.0;
        double sv = odd ? cy : sy;
        double cv = odd ? sy : cy;
        sv = (m < -0.5 || m > 1.5) ? -sv : sv;  // quadrants 2 and 3
        cv = (m > 0.5 || m < -1.5) ? -cv : cv;  // quadrants 1 and 2
        sv = x == 0 ? x : sv;                   // keeps the sign of a zero
        s[i] = sv;
        c[i] = cv;
    }
    float fs[kBlock], fc[kBlock];
    for (std::size_t i = 0; i < padded; ++i) {
        fs[i] = static_cast<float>(s[i]);
        fc[i] = static_cast<float>(c[i]);
    }
    for (std::size_t i = 0; i < padded; ++i) doubt |= unsure(s[i]) | unsure(c[i]);
    std::copy(fs, fs + count, sines);
    std::copy(fc, fc + count, cosines);
    if (!far && !doubt) return;
    for (std::size_t i = 0; i < count; ++i) {
        const float a = radians[i];
        if (std::fabs(a) <= kFastLimit && !unsure(s[i]) && !unsure(c[i])) continue;
        const double x = static_cast<double>(a);
        sines[i] = static_cast<float>(std::sin(x));
        cosines[i] = static_cast<float>(std::cos(x));
    }
}

}  // namespace

void sinCos(const float* radians, float* sines, float* cosines, std::size_t count) {
    for (std::size_t first = 0; first < count; first += kBlock)
        block(radians + first, sines + first, cosines + first, std::min(kBlock, count - first));
}

}  // namespace host
