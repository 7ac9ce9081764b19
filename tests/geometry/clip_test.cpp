/*
 * Checks the clipping of edges and polygons against the near plane at z = 10 and against the edges
 * of the screen. An edge clip gets the addresses of two record pointers, turns a pointer to a new
 * record where it cuts that end, and returns 0 if nothing is left; a global flag tells whether the
 * first end was replaced. The polygon clips walk the edges between neighbouring records, so n
 * edges need n + 1 records, and a closed polygon repeats its first record at the end. The size
 * argument is the number of words in a record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/geometry/clip_near.h"
#include "engine/geometry/clip_screen.h"

namespace {

// Copies a record out so that its words can be compared; comparing the pointers themselves tells
// whether an end was replaced.
std::vector<int16_t> record(const int16_t* p, int size) {
    return std::vector<int16_t>(p, p + size);
}

TEST(ClipEdgeNear, CrossingEdgeIsCutAtItsMidpoint) {
    const int16_t a[3] = {0, 0, 9}, b[3] = {100, 40, 11};
    const int16_t *pa = a, *pb = b;
    // The ends lie at z = 9 and z = 11, so the first average, (50, 20, 10), is already on the
    // plane.
    EXPECT_EQ(clip_edge_near(&pa, &pb, 3), 1);
    EXPECT_EQ(record(pa, 3), (std::vector<int16_t>{50, 20, 10}));
    EXPECT_EQ(pb, b);
    EXPECT_EQ(near_first_replaced, 1);
}

TEST(ClipEdgeNear, AnEndOnThePlaneStillGoesThroughTheBisection) {
    const int16_t a[4] = {0, 0, 5, 1}, b[4] = {0, 0, 10, 2};
    const int16_t *pa = a, *pb = b;
    EXPECT_EQ(clip_edge_near(&pa, &pb, 4), 1);
    EXPECT_NE(pa, a);
    EXPECT_EQ(record(pa, 4), record(b, 4));
    EXPECT_EQ(near_first_replaced, 1);

    // 10 to 11: the midpoint (rounded down to 10) is the result, not the end on the plane.
    const int16_t c[3] = {0, 0, 10}, d[3] = {20, 8, 11};
    pa = c, pb = d;
    EXPECT_EQ(clip_edge_near(&pa, &pb, 3), 1);
    EXPECT_EQ(record(pa, 3), (std::vector<int16_t>{10, 4, 10}));
}

TEST(ClipEdgeNear, BothEndsOnThePlaneGiveTheSecondACopyOfTheFirst) {
    const int16_t a[3] = {1, 2, 10}, b[3] = {3, 4, 10};
    const int16_t *pa = a, *pb = b;
    EXPECT_EQ(clip_edge_near(&pa, &pb, 3), 1);
    EXPECT_EQ(pa, a);
    // The second end's own position (3, 4) is lost although it lies on the plane too. The flag
    // stays 0 because it speaks for the first end alone.
    EXPECT_EQ(record(pb, 3), record(a, 3));
    EXPECT_EQ(near_first_replaced, 0);
}

TEST(ClipEdgeNear, WhollyInFrontIsRejectedAndBeyondIsKept) {
    const int16_t a[3] = {0, 0, 9}, b[3] = {0, 0, 2}, c[3] = {0, 0, 11}, d[3] = {0, 0, 50};
    const int16_t *pa = a, *pb = b;
    EXPECT_EQ(clip_edge_near(&pa, &pb, 3), 0);
    pa = c, pb = d;
    EXPECT_EQ(clip_edge_near(&pa, &pb, 3), 1);
    EXPECT_EQ(pa, c);
    EXPECT_EQ(pb, d);
    EXPECT_EQ(near_first_replaced, 0);
}

TEST(ClipPolygonNear, EmitsThePointOnThePlaneTwice) {
    // Edge (0,0,5) -> (0,0,10), then back.
    const int16_t src[3 * 3] = {0, 0, 5, 0, 0, 10, 0, 0, 5};
    int16_t dst[5 * 3];
    const int16_t m = clip_polygon_near(src, dst, 3, 2);
    // Edge 0 emits the clip point and its end, both at z = 10; edge 1 (10 -> 5) emits its clip point.
    ASSERT_EQ(m, 3);
    // The loop includes m, because the record after the last edge closes the polygon.
    for (int i = 0; i <= m; ++i) EXPECT_EQ(record(dst + 3 * i, 3), (std::vector<int16_t>{0, 0, 10})) << i;
}

TEST(ClipPolygonNear, BothEndsOnThePlaneEmitOneCopyOfTheFirst) {
    const int16_t src[2 * 3] = {1, 2, 10, 3, 4, 10};
    int16_t dst[3 * 3];
    ASSERT_EQ(clip_polygon_near(src, dst, 3, 1), 1);
    EXPECT_EQ(record(dst, 3), (std::vector<int16_t>{1, 2, 10}));
}

TEST(ClipPolygonNear, QuadWithTwoCornersInFrontKeepsFourEdges) {
    const int16_t src[5 * 3] = {-50, 50, 5, 50, 50, 5, 50, -50, 20, -50, -50, 20, -50, 50, 5};
    int16_t dst[9 * 3];
    const int16_t m = clip_polygon_near(src, dst, 3, 4);
    ASSERT_EQ(m, 4);
    // The cut comes from repeated halving with rounding, so it is not the exact crossing at y =
    // 16.7. From (50, 50, 5) to (50, -50, 20) the averages are y 0 at z 12, y 25 at z 8, then y 12
    // at z 10, where it stops.
    const std::vector<std::vector<int16_t>> expected = {
        {50, 12, 10}, {50, -50, 20}, {-50, -50, 20}, {-50, 12, 10}, {50, 12, 10}};
    for (int i = 0; i <= m; ++i) EXPECT_EQ(record(dst + 3 * i, 3), expected[i]) << i;
}

TEST(ClipPolygonNear, CornersInFrontChangeTheEdgeCount) {
    // One, two and three corners of a quad in front of the plane: 5, 4 and 3 edges.
    const int16_t zs[3][4] = {{5, 20, 20, 20}, {5, 5, 20, 20}, {5, 5, 5, 20}};
    // Each run of cut corners is replaced by two clip points: one corner gives 4 - 1 + 2 = 5
    // edges, two give 4 and three give 3.
    const int16_t expected[3] = {5, 4, 3};
    for (int c = 0; c < 3; ++c) {
        const int16_t corners[4][2] = {{-50, 50}, {50, 50}, {50, -50}, {-50, -50}};
        int16_t src[5 * 3];
        // The fifth record repeats corner 0 through the remainder, which closes the quad.
        for (int i = 0; i <= 4; ++i) {
            src[3 * i] = corners[i % 4][0];
            src[3 * i + 1] = corners[i % 4][1];
            src[3 * i + 2] = zs[c][i % 4];
        }
        int16_t dst[9 * 3];
        const int16_t m = clip_polygon_near(src, dst, 3, 4);
        EXPECT_EQ(m, expected[c]) << c;
        for (int i = 0; i <= m; ++i) EXPECT_GE(dst[3 * i + 2], 10) << c << " " << i;
        EXPECT_EQ(record(dst + 3 * m, 3), record(dst, 3));
    }
}

TEST(ClipEdgeX, EdgeAcrossTheWholeScreenIsCutAtBothEnds) {
    const int16_t a[2] = {-20, 10}, b[2] = {340, 190};
    // Runs the edge in both directions, since the cut points must not depend on which end comes
    // first. The line rises one row for every two columns: x = 0 gives y = 20, and x = 319 gives
    // 179.5, rounded down.
    for (bool reversed : {false, true}) {
        const int16_t *pa = reversed ? b : a, *pb = reversed ? a : b;
        EXPECT_EQ(clip_edge_x(&pa, &pb, 2), 1);
        const int16_t* left = reversed ? pb : pa;
        const int16_t* right = reversed ? pa : pb;
        EXPECT_EQ(record(left, 2), (std::vector<int16_t>{0, 20})) << reversed;
        EXPECT_EQ(record(right, 2), (std::vector<int16_t>{319, 179})) << reversed;
        EXPECT_EQ(screen_first_replaced, 1) << reversed;
    }
}

TEST(ClipEdgeX, EdgesBesideTheScreenAreRejected) {
    // Columns 320 and -1 are the nearest ones off the screen, so these edges miss it by a single
    // column.
    const int16_t cases[][4] = {{320, 0, 500, 50}, {500, 0, 320, 9}, {-1, 0, -50, 9}, {-300, 5, -1, 5}};
    for (const auto& c : cases) {
        const int16_t *pa = c, *pb = c + 2;
        EXPECT_EQ(clip_edge_x(&pa, &pb, 2), 0) << c[0] << ".." << c[2];
    }
}

TEST(ClipEdgeX, AnEndAt319ComesBackAsACopyOfItself) {
    const int16_t a[3] = {319, 7, 3}, b[3] = {500, 90, 9};
    const int16_t *pa = a, *pb = b;
    EXPECT_EQ(clip_edge_x(&pa, &pb, 3), 1);
    EXPECT_EQ(pa, a);
    EXPECT_NE(pb, b);
    // The whole record is copied, the third word included, so the edge shrinks to a single point
    // at column 319.
    EXPECT_EQ(record(pb, 3), record(a, 3));
    EXPECT_EQ(screen_first_replaced, 0);
}

TEST(ClipEdgeX, AnEndAtZeroIsReplacedByTheFirstAverageOnZero) {
    // Unlike an end at 319, an end on column 0 is not kept: the halving runs anyway and moves it
    // along the edge.
    const int16_t a[2] = {0, 0}, b[2] = {4, 40};
    const int16_t *pa = a, *pb = b;
    EXPECT_EQ(clip_edge_x(&pa, &pb, 2), 1);
    EXPECT_NE(pa, a);
    // (0,0)..(4,40): 2,20 -> 1,10 -> 0,5.
    EXPECT_EQ(record(pa, 2), (std::vector<int16_t>{0, 5}));
    EXPECT_EQ(screen_first_replaced, 1);
}

TEST(ClipEdgeY, ClipsRowsAndBisectsEveryWord) {
    // The average of rows -50 and 50 is 0, so one halving is enough, and the third word is halved
    // with it, from 0 and 100 to 50.
    const int16_t a[3] = {10, -50, 0}, b[3] = {10, 50, 100};
    const int16_t *pa = a, *pb = b;
    EXPECT_EQ(clip_edge_y(&pa, &pb, 3), 1);
    EXPECT_EQ(record(pa, 3), (std::vector<int16_t>{10, 0, 50}));
    EXPECT_EQ(pb, b);
    // Row 200 is the first one below the screen, so the whole edge is rejected.
    const int16_t c[2] = {0, 200}, d[2] = {9, 250};
    pa = c, pb = d;
    EXPECT_EQ(clip_edge_y(&pa, &pb, 2), 0);
}

TEST(ClipPolygonX, EmitsBothClipPointsOfAnEdgeCutTwice) {
    // Two edges, out and back over the same line. Each is cut at both ends and emits two points,
    // which makes four, and the fifth record repeats the first.
    const int16_t src[3 * 2] = {-20, 10, 340, 190, -20, 10};
    int16_t dst[5 * 2];
    const int16_t m = clip_polygon_x(src, dst, 2, 2);
    ASSERT_EQ(m, 4);
    const std::vector<std::vector<int16_t>> expected = {{0, 20}, {319, 179}, {319, 179}, {0, 20}, {0, 20}};
    for (int i = 0; i <= m; ++i) EXPECT_EQ(record(dst + 2 * i, 2), expected[i]) << i;
}

TEST(ClipPolygonX, PolygonBesideTheScreenGivesNoEdges) {
    const int16_t src[4 * 2] = {400, 0, 500, 0, 450, 50, 400, 0};
    int16_t dst[7 * 2];
    // The return value alone says that nothing is left; the contents of dst are not checked in
    // this case.
    EXPECT_EQ(clip_polygon_x(src, dst, 2, 3), 0);
}

} // namespace
