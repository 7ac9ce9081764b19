/*
 * Checks the exact words gather_polygon writes for a polygon with attributes, and the verdict it
 * returns for quads placed around the view pyramid. References are word offsets into the points,
 * so point n is written as 3 * n. The quads go through gather_quad, which names the first point
 * again to close the outline.
 */
#include <gtest/gtest.h>

#include "engine/geometry/polygon_gather.h"

namespace {

// A quad over the four points, with one attribute word per entry when size is 4.
int16_t gather_quad(const Vec3 (&points)[4], int16_t* out) {
    const int16_t refs[5] = {0, 3, 6, 9, 0};
    return gather_polygon(refs, out, points, 3, 5);
}

TEST(GatherPolygon, CopiesPointsAndAttributesInOrder) {
    const Vec3 points[4] = {{1, 2, 30}, {4, 5, 60}, {7, 8, 90}, {10, 11, 120}};
    // Each row is a point offset and its attribute words: 9 is point 3, so the first output row is
    // 10, 11, 120 followed by 100, 101.
    const int16_t refs[4 * 3] = {9, 100, 101, 3, 102, 103, 0, 104, 105, 9, 106, 107};
    int16_t out[4 * 5];
    EXPECT_EQ(gather_polygon(refs, out, points, 5, 4), POLYGON_ACCEPTED);
    const int16_t expected[4 * 5] = {10, 11, 120, 100, 101, 4,  5,  60,  102, 103,
                                     1,  2,  30,  104, 105, 10, 11, 120, 106, 107};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(out[i], expected[i]) << i;
}

struct VerdictCase {
    const char* name;
    Vec3 points[4];
    int16_t verdict;
};

TEST(GatherPolygon, Verdicts) {
    // 1 is accepted, 0 rejected, -1 a z range with 10 inside it. In the last case each corner has
    // |x| = 300 against z = 20, yet the x range spans the pyramid.
    const VerdictCase cases[] = {
        {"inside the pyramid, all z > 10",
         {{-50, 50, 200}, {50, 50, 200}, {50, -50, 200}, {-50, -50, 200}},
         1},
        {"nearest exactly at 10", {{0, 0, 10}, {5, 0, 20}, {5, 5, 20}, {0, 5, 10}}, 1},
        {"all z <= 10", {{0, 0, 10}, {5, 0, 10}, {5, 5, 2}, {0, 5, -4}}, 0},
        {"z from 5 to 20", {{0, 0, 5}, {5, 0, 20}, {5, 5, 20}, {0, 5, 5}}, -1},
        {"right of x = z", {{101, 0, 100}, {150, 0, 100}, {150, 5, 50}, {101, 5, 50}}, 0},
        {"x = z touches", {{100, 0, 100}, {150, 0, 100}, {150, 5, 50}, {100, 5, 50}}, 1},
        {"below y = z", {{0, 101, 100}, {5, 101, 100}, {5, 150, 100}, {0, 150, 100}}, 0},
        {"left of x = -z", {{-150, 0, 100}, {-101, 0, 100}, {-101, 5, 100}, {-150, 5, 100}}, 0},
        {"above y = -z", {{0, -150, 100}, {5, -150, 100}, {5, -101, 100}, {0, -101, 100}}, 0},
        {"box tested, not corners", {{-300, 0, 20}, {300, 0, 20}, {300, 5, 20}, {-300, 5, 20}}, 1},
    };
    for (const VerdictCase& c : cases) {
        int16_t out[5 * 3];
        EXPECT_EQ(gather_quad(c.points, out), c.verdict) << c.name;
    }
}

} // namespace
