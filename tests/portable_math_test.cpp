#include "design/field/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace coil::portable {
namespace {

// How many doubles lie between a and b.
std::int64_t UlpsApart(double a, double b)
{
    const auto ordered = [](double x) {
        std::int64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    return a == b ? 0 : std::llabs(ordered(a) - ordered(b));
}

// Each function within a unit in the last place of the C library's (two for
// the arc cosine, which goes through the square root and the arc tangent),
// over the sizes the field model meets and well beyond.
TEST(PortableMath, WithinALastBitOfTheLibrarys)
{
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 200000; ++i) {
        const double positive = std::ldexp(unit(random) + 0.5, static_cast<int>(random() % 200) - 100);
        const double angle = (unit(random) * 2 - 1) * 40;
        const double cosine = unit(random) * 2 - 1;
        const double y = (unit(random) * 2 - 1) * std::ldexp(1.0, static_cast<int>(random() % 40) - 20);
        const double x = (unit(random) * 2 - 1) * std::ldexp(1.0, static_cast<int>(random() % 40) - 20);
        ASSERT_LE(UlpsApart(Log(positive), std::log(positive)), 1) << positive;
        ASSERT_LE(UlpsApart(Sin(angle), std::sin(angle)), 1) << angle;
        ASSERT_LE(UlpsApart(Cos(angle), std::cos(angle)), 1) << angle;
        double s, c;
        SinCos(angle, s, c);
        ASSERT_EQ(s, Sin(angle)) << angle;
        ASSERT_EQ(c, Cos(angle)) << angle;
        ASSERT_LE(UlpsApart(Atan2(y, x), std::atan2(y, x)), 1) << y << ", " << x;
        ASSERT_LE(UlpsApart(Acos(cosine), std::acos(cosine)), 2) << cosine;
        ASSERT_LE(UlpsApart(Hypot(x, y), std::hypot(x, y)), 1) << x << ", " << y;
    }
}

// The edges: zeros of either sign, the ends of the range, subnormals, and
// what has no value; each as the C library gives it.
TEST(PortableMath, EdgesAsTheLibraryGivesThem)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const auto same = [](double a, double b) {
        return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    };
    for (const double v :
        {0.0, -0.0, 1.0, -1.0, kInf, -kInf, kNaN, 4.9406564584124654e-324, 2.2250738585072014e-308, 1e-300, 1e300}) {
        EXPECT_TRUE(same(Log(v), std::log(v))) << v;
        EXPECT_TRUE(std::isnan(Sin(v)) == std::isnan(std::sin(v))) << v;
        EXPECT_TRUE(std::isnan(Cos(v)) == std::isnan(std::cos(v))) << v;
        EXPECT_TRUE(same(Acos(v), std::acos(v))) << v;
        for (const double w : {0.0, -0.0, 1.0, -1.0, kInf, -kInf, kNaN, 1e-300, 1e300}) {
            EXPECT_LE(UlpsApart(Atan2(v, w), std::atan2(v, w)), 1) << v << ", " << w;
            EXPECT_EQ(std::signbit(Atan2(v, w)), std::signbit(std::atan2(v, w))) << v << ", " << w;
            EXPECT_TRUE(same(Hypot(v, w), std::hypot(v, w))) << v << ", " << w;
        }
    }
    // Sizes whose squares leave the range of doubles.
    EXPECT_LE(UlpsApart(Hypot(3e200, 4e200), std::hypot(3e200, 4e200)), 1);
    EXPECT_LE(UlpsApart(Hypot(3e-200, 4e-200), std::hypot(3e-200, 4e-200)), 1);
    // An angle far beyond any turn the model makes stays a number.
    EXPECT_TRUE(std::isfinite(Sin(1e300)));
    EXPECT_TRUE(std::isfinite(Cos(-1e300)));
}

} // namespace
} // namespace coil::portable
