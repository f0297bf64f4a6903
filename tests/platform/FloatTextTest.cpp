#include "platform/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {
using Platform::ShortestDecimal;
using Platform::ShortestDecimalByPrecision;

float FromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FloatText, AuthoredValuesComeOutAsWritten) {
    const struct {
        float value;
        double expected;
    } cases[] = {{0.3f, 0.3}, {0.1f, 0.1}, {1.5f, 1.5}, {-2.75f, -2.75}, {0.0f, 0.0},
                 {100.0f, 100.0}, {1e-7f, 1e-7}, {123456.7f, 123456.7}, {3.4028235e38f, 3.4028235e38}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestDecimal(c.value), c.expected) << c.value;
        EXPECT_EQ(ShortestDecimalByPrecision(c.value), c.expected) << c.value;
    }
}

// The web build writes its save and level files through the printf stand-in: it must read
// back as the same float and, in the range of the game's values, agree with the desktop's
// digits (above it the desktop writes whole numbers out in full, which reads back the same).
TEST(FloatText, WebStandInAgreesWithTheDesktopAcrossTheFloats) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        const float value = FromBits(bits(random));
        if (!std::isfinite(value)) continue;
        const double web = ShortestDecimalByPrecision(value);
        ASSERT_EQ(static_cast<float>(web), value) << "does not read back: " << value;
        if (std::fabs(value) >= 1e6f) continue;
        ASSERT_EQ(web, ShortestDecimal(value)) << value;
        ++checked;
    }
    EXPECT_GT(checked, 80000);
}

}  // namespace
