// The batched sines and cosines must be the library's double results rounded to float, bit for
// bit: the vision cones' meshes are built from them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "host/core/sin_cos.h"

namespace {

void expectLibraryBits(const std::vector<float>& angles) {
    std::vector<float> s(angles.size()), c(angles.size());
    host::sinCos(angles.data(), s.data(), c.data(), angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const double x = static_cast<double>(angles[i]);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(s[i]),
                  std::bit_cast<std::uint32_t>(static_cast<float>(std::sin(x))))
            << "sine of " << angles[i] << " at " << i;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(c[i]),
                  std::bit_cast<std::uint32_t>(static_cast<float>(std::cos(x))))
            << "cosine of " << angles[i] << " at " << i;
    }
}

TEST(SinCos, IsTheLibrarysDoubleResultRoundedToFloat) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kHalfPi = 1.57079637f;
    // Zeros of both signs, the quadrant turns and their neighbours, the edge of the quick
    // range, beyond it, and what is not a number.
    std::vector<float> angles{0.0f,  -0.0f,  1e-30f,    -1e-30f,
                              64.0f, -64.0f, 64.00001f, 1e5f,
                              -3e7f, kInf,   -kInf,     std::numeric_limits<float>::quiet_NaN()};
    for (int k = -40; k <= 40; ++k) {
        const float at = static_cast<float>(k) * kHalfPi;
        angles.push_back(at);
        angles.push_back(std::nextafter(at, kInf));
        angles.push_back(std::nextafter(at, -kInf));
    }
    // Calls of every small size (an edge's bisection step) and whole blocks.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> degrees(-720.0f, 720.0f);
    for (int n = 1; n <= 70; ++n)
        for (int i = 0; i < n; ++i) angles.push_back(degrees(rng) * 0.0174532924f);
    std::uniform_real_distribution<float> wide(-100.0f, 100.0f);
    for (int i = 0; i < 200000; ++i) angles.push_back(wide(rng));
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 200000; ++i) angles.push_back(std::bit_cast<float>(bits(rng)));
    expectLibraryBits(angles);
    for (std::size_t n = 1; n <= 9; ++n)
        expectLibraryBits(std::vector<float>(angles.begin(), angles.begin() + n));
}

}  // namespace
