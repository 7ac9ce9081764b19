/*
 * Checks the 256-entry sine and cosine tables against fixed entries, their symmetries and the C
 * library, then the conversion and product rules for 14-bit fractions. A full turn is 256 steps,
 * so a quarter is 64. The table tests share one build made before the first of them; the ToFixed14
 * tests need no tables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/trig_tables.h"

namespace {

class TrigTables : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { build_trig_tables(); }
};

struct ReferenceEntry {
    int k;
    int sine;
    int cosine;
};

TEST_F(TrigTables, ReferenceEntries) {
    const ReferenceEntry entries[] = {
        {0, 0, 16383},    {1, 402, 16379},     {2, 803, 16364},    {3, 1205, 16339},   {4, 1605, 16305},
        {8, 3196, 16069}, {16, 6269, 15136},   {32, 11585, 11585}, {64, 16383, 0},     {96, 11585, -11585},
        {128, 0, -16383}, {129, -402, -16379}, {192, -16383, 0},   {255, -402, 16379},
    };
    for (const ReferenceEntry& e : entries) {
        EXPECT_EQ(SineTable[e.k], e.sine) << "k=" << e.k;
        EXPECT_EQ(CosineTable[e.k], e.cosine) << "k=" << e.k;
        EXPECT_EQ(sine16(uint16_t(e.k)), e.sine) << "k=" << e.k;
        EXPECT_EQ(cosine16(uint16_t(e.k)), e.cosine) << "k=" << e.k;
    }
}

TEST_F(TrigTables, Symmetries) {
    for (int k = 0; k < 256; ++k) {
        // The remainder wraps the index past the end: k = 200 reads the sine at 264 - 256 = 8.
        EXPECT_EQ(CosineTable[k], SineTable[(k + 64) % 256]) << k;
        EXPECT_EQ(SineTable[(256 - k) % 256], -SineTable[k]) << k;
        // 256 is added because 128 - k is negative above 128, and % would keep the sign: k = 200
        // gives 184.
        EXPECT_EQ(SineTable[(128 - k + 256) % 256], SineTable[k]) << k;
    }
}

TEST_F(TrigTables, EveryEntryIsTheTruncatedScaledValueLimitedTo16383) {
    for (int k = 0; k < 256; ++k) {
        // The divisor is the number of steps per radian, 256 / (2 * pi), so a is the angle in
        // radians.
        const double a = k / 40.7436642;
        const auto expected = [](double value) {
            // trunc cuts toward zero, so 402.08 and -402.08 give 402 and -402; flooring would give
            // -403.
            const double t = std::trunc(value * 16384.0);
            return int(std::fmax(-16383.0, std::fmin(16383.0, t)));
        };
        EXPECT_EQ(SineTable[k], expected(std::sin(a))) << k;
        EXPECT_EQ(CosineTable[k], expected(std::cos(a))) << k;
    }
}

TEST_F(TrigTables, RebuildingGivesTheSameTables) {
    Fixed14 sine[256], cosine[256];
    for (int k = 0; k < 256; ++k) sine[k] = SineTable[k], cosine[k] = CosineTable[k];
    build_trig_tables();
    for (int k = 0; k < 256; ++k) {
        ASSERT_EQ(SineTable[k], sine[k]);
        ASSERT_EQ(CosineTable[k], cosine[k]);
    }
}

// Values are cut toward zero, then limited: 0.00006 * 16384 = 0.98 gives 0, and 2.0 would be
// 32768, too large for 16 bits, so it must be limited before it is narrowed.
TEST(ToFixed14, Cases) {
    const struct {
        float x;
        Fixed14 expected;
    } cases[] = {
        {0.5f, 8192},   {0.75f, 12288}, {-0.25f, -4096},
        {0.00006f, 0},  {1.0f, 16383},  {-1.0f, -16383},
        {1.5f, 16383},  {2.0f, 16383},  {16383.0f / 16384.0f, 16383},
        {-0.0f, 0},     {0.0f, 0},      {0.3f, 4915},
        {-0.3f, -4915},
    };
    for (const auto& c : cases) EXPECT_EQ(to_fixed14(c.x), c.expected) << c.x;
}

// Unlike to_fixed14, the product shifts: 49.997 gives 49, but -49.997 gives -50.
TEST(ToFixed14, ProductRuleRoundsTowardMinusInfinity) {
    EXPECT_EQ(mul_shift14(50, 16383), 49);
    EXPECT_EQ(mul_shift14(-50, 16383), -50);
    EXPECT_EQ(mul_shift14(16383, 16383), 16382);
}

} // namespace
