/*
 * Checks the fixed-point rotation of points, forward and reversed, and the translate and scale
 * routines beside it. Angles are 256 to a turn, and matrix elements are Fixed14, where 16384 is
 * 1.0. A build call turns three angles into a matrix that later rotate calls apply, so the build
 * must come first. Some tests pin exact rounding and 16-bit wrapping, while another compares whole
 * matrices with products computed in floating point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/point_transforms.h"
#include "engine/geometry/rotation.h"
#include "engine/geometry/trig_tables.h"

namespace {

class Rotation : public ::testing::Test {
  protected:
    // Runs once before the first Rotation test; the matrix builders and the expected values both
    // read these tables. The PointTransforms tests need no angles and so no fixture.
    static void SetUpTestSuite() { build_trig_tables(); }
};

// Compares only as many points as the list holds, so a shorter list leaves the rest of the array
// unchecked.
void expect_points(const Vec3* actual, std::initializer_list<Vec3> expected) {
    int i = 0;
    for (const Vec3& e : expected) {
        EXPECT_EQ(actual[i].x, e.x) << "point " << i;
        EXPECT_EQ(actual[i].y, e.y) << "point " << i;
        EXPECT_EQ(actual[i].z, e.z) << "point " << i;
        ++i;
    }
}

// The reversed pair's matrix as rotate_points_reversed applies it: the points 16384 e_k (1.0 in
// Fixed14) come out as its columns, exactly.
Matrix3 reversed_matrix() {
    const Vec3 units[3] = {{16384, 0, 0}, {0, 16384, 0}, {0, 0, 16384}};
    Vec3 columns[3];
    rotate_points_reversed(units, columns, 3);
    Matrix3 matrix{};
    for (int k = 0; k < 3; ++k) {
        matrix.m[0][k] = columns[k].x;
        matrix.m[1][k] = columns[k].y;
        matrix.m[2][k] = columns[k].z;
    }
    return matrix;
}

// The table's largest value is 16383, not 16384, so a product of two cosines gives 16383 * 16383
// >> 14 = 16382. The shift rounds down, which makes the result lopsided: 50 becomes 49 but -50
// stays -50, and 1 becomes 0.
TEST_F(Rotation, AllZeroAnglesShrinkTheDiagonalTo16382) {
    build_rotation(0, 0, 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(current_rotation.m[r][c], r == c ? 16382 : 0) << r << c;

    const Vec3 corners[4] = {{-50, 50, 0}, {50, 50, 0}, {50, -50, 0}, {-50, -50, 0}};
    Vec3 rotated[4];
    rotate_points(corners, rotated, 4);
    expect_points(rotated, {{-50, 49, 0}, {49, 49, 0}, {49, -50, 0}, {-50, -50, 0}});

    const Vec3 small[2] = {{0, 0, 0}, {1, 1, 1}};
    rotate_points(small, rotated, 2);
    expect_points(rotated, {{0, 0, 0}, {0, 0, 0}});
}

TEST_F(Rotation, QuarterTurnInB) {
    build_rotation(0, 64, 0);
    EXPECT_EQ(current_rotation.m[1][1], 0);
    // The element with one factor keeps 16383, while the one with three loses a unit at each of
    // its two shifts: 16383, 16382, 16381.
    EXPECT_EQ(current_rotation.m[1][2], -16383);
    EXPECT_EQ(current_rotation.m[2][1], 16381);
    const Vec3 point = {0, 100, 0};
    Vec3 rotated;
    rotate_points(&point, &rotated, 1);
    expect_points(&rotated, {{0, 0, 99}});
}

// The matrix is Ry(c) Rx(b) Rz(a) (reversed: Rz(a) Rx(b) Ry(c)) up to the fixed-point rounding.
struct Real3 {
    double m[3][3];
};

// With points as columns, q acts first and p second. The sums accumulate in r, so it has to start
// at zero.
Real3 multiply(const Real3& p, const Real3& q) {
    Real3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r.m[i][j] += p.m[i][k] * q.m[k][j];
    return r;
}

// Built from the same tables as the matrix under test, so only the rounding of products can
// differ. This turn runs opposite in sense to rx and ry: a quarter turn takes +x to -y.
Real3 rz(int a) {
    const double s = SineTable[a] / 16384.0, c = CosineTable[a] / 16384.0;
    return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}
Real3 rx(int b) {
    const double s = SineTable[b] / 16384.0, c = CosineTable[b] / 16384.0;
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Real3 ry(int c) {
    const double s = SineTable[c] / 16384.0, co = CosineTable[c] / 16384.0;
    return {{{co, 0, s}, {0, 1, 0}, {-s, 0, co}}};
}

// The tolerance is 4 units of 1/16384, since each shift in an element's formula can drop up to one
// unit. ASSERT_NEAR leaves only this helper, so the caller's loops go on to the next angles.
void expect_close(const Matrix3& actual, const Real3& expected, const char* what, int a, int b, int c) {
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(actual.m[r][k], expected.m[r][k] * 16384.0, 4.0)
                << what << " a=" << a << " b=" << b << " c=" << c << " element " << r << k;
}

TEST_F(Rotation, MatricesComposeTheThreeAxisTurns) {
    // The steps do not divide 256, yet each angle still visits all four quadrants, so every sign
    // of sine and cosine takes part.
    for (int a = 0; a < 256; a += 37)
        for (int b = 0; b < 256; b += 41)
            for (int c = 0; c < 256; c += 43) {
                build_rotation(uint16_t(a), uint16_t(b), uint16_t(c));
                expect_close(current_rotation, multiply(ry(c), multiply(rx(b), rz(a))), "forward", a, b, c);
                build_rotation_reversed(uint16_t(a), uint16_t(b), uint16_t(c));
                expect_close(reversed_matrix(), multiply(rz(a), multiply(rx(b), ry(c))), "reversed", a, b, c);
            }
}

TEST_F(Rotation, ExactElementsOfATurnedMatrix) {
    // Pins the grouping: three-factor terms shift the first product before the third factor.
    build_rotation(10, 20, 30);
    const Fixed14 sa = SineTable[10], ca = CosineTable[10], sb = SineTable[20], cb = CosineTable[20];
    const Fixed14 sc = SineTable[30], cc = CosineTable[30];
    // The place of the minus sign matters too, because the shift rounds down: -(1 >> 14) is 0, but
    // (-1) >> 14 is -1.
    EXPECT_EQ(current_rotation.m[0][0], ((ca * cc) >> 14) - ((((sb * sc) >> 14) * sa) >> 14));
    EXPECT_EQ(current_rotation.m[2][0], -((ca * sc) >> 14) - ((((sb * cc) >> 14) * sa) >> 14));
    EXPECT_EQ(current_rotation.m[1][0], -((sa * cb) >> 14));
    EXPECT_EQ(current_rotation.m[1][2], -sb);
    build_rotation_reversed(10, 20, 30);
    const Matrix3 reversed = reversed_matrix();
    EXPECT_EQ(reversed.m[1][2], -((((ca * sb) >> 14) * cc) >> 14) - ((sa * sc) >> 14));
    EXPECT_EQ(reversed.m[2][1], sb);
}

TEST_F(Rotation, RotatesInPlaceAndIgnoresNonPositiveCounts) {
    build_rotation(0, 64, 0);
    Vec3 points[2] = {{0, 100, 0}, {7, 7, 7}};
    // Source and target are the same, so all three sums must be formed before any is stored:
    // writing y = 0 first would make z 0 instead of 99.
    rotate_points(points, points, 1);
    expect_points(points, {{0, 0, 99}, {7, 7, 7}});
    rotate_points(points, points, 0);
    rotate_points(points, points, -3);
    expect_points(points, {{0, 0, 99}, {7, 7, 7}});
}

TEST_F(Rotation, SumsWrapIn16Bits) {
    // Three terms of 16382 * 16383 / 16384 each: 3 * 16381 = 49143 wraps to -16393.
    build_rotation(0, 0, 0);
    // No true rotation has a row this large; patching the shared matrix is what pushes the sum
    // past 32767. It stays patched until the next build_rotation.
    current_rotation.m[0][1] = 16382;
    current_rotation.m[0][2] = 16382;
    const Vec3 point = {16383, 16383, 16383};
    Vec3 rotated;
    rotate_points(&point, &rotated, 1);
    EXPECT_EQ(rotated.x, int16_t(3 * 16381 - 65536));
}

TEST(PointTransforms, TranslateWrapsAndWorksInPlace) {
    Vec3 points[2] = {{1, 2, 3}, {32767, -32768, 0}};
    translate_points(points, points, 2, 1, -1, 200);
    expect_points(points, {{2, 1, 203}, {-32768, 32767, 200}});
    translate_points(points, points, 0, 5, 5, 5);
    expect_points(points, {{2, 1, 203}});
}

TEST(PointTransforms, ScaleKeepsTheLow16BitsOfTheProduct) {
    const Vec3 point = {300, -3, 7};
    Vec3 scaled;
    // The factors are plain integers with no Fixed14 shift: 300 * 300 = 90000 wraps to 24464.
    scale_points(&point, &scaled, 1, 300, 5, -2);
    expect_points(&scaled, {{int16_t(90000 - 65536), -15, -14}});
}

} // namespace
