/*
 * Scans edges into the shared span_tables and checks what is kept for each row: the leftmost and
 * rightmost x, with the attributes at those two points in units of 1/512. min_y and max_y widen to
 * cover the rows touched. Edges add to what is already there, so reset_span_tables must run before
 * an unrelated edge. scan_edge takes the number of words to scan per point and the number of words
 * from one point to the next.
 */
#include <gtest/gtest.h>

#include "engine/raster/span_tables.h"

namespace {

// The tables are global and outlive a test, so each one starts from a reset.
class SpanTablesTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_span_tables(); }
};

TEST_F(SpanTablesTest, ResetLeavesAnEmptyRowRange) {
    // The range is inverted and the x values sit at the far ends of int16_t, so the first
    // on-screen point scanned replaces them all.
    EXPECT_EQ(span_tables.min_y, 32767);
    EXPECT_EQ(span_tables.max_y, -32768);
    for (int y = 0; y < SPAN_ROWS; ++y) {
        ASSERT_EQ(span_tables.left_x[y], 0x7FFF);
        ASSERT_EQ(span_tables.right_x[y], -0x8000);
    }
}

TEST_F(SpanTablesTest, EdgesAboveOrBelowTheScreenRecordNothing) {
    const int16_t above[4] = {5, -10, 50, -1};
    const int16_t below[4] = {5, 200, 50, 400};
    EXPECT_EQ(scan_edge(above, 2, 2), 0);
    EXPECT_EQ(scan_edge(below, 2, 2), 0);
    EXPECT_EQ(span_tables.min_y, 32767);
    EXPECT_EQ(span_tables.max_y, -32768);
    for (int y = 0; y < SPAN_ROWS; ++y) ASSERT_EQ(span_tables.left_x[y], 0x7FFF);
}

TEST_F(SpanTablesTest, EdgeCrossingTheTopIsRecordedFromRowZero) {
    const int16_t edge[4] = {10, -50, 10, 50};
    // The part above row 0 is cut: halving (10, -50)..(10, 50) lands on (10, 0) at once.
    EXPECT_NE(scan_edge(edge, 2, 2), 0);
    EXPECT_EQ(span_tables.min_y, 0);
    EXPECT_EQ(span_tables.max_y, 50);
    for (int y = 0; y <= 50; ++y) EXPECT_EQ(span_tables.left_x[y], 10) << y;
    EXPECT_EQ(span_tables.left_x[51], 0x7FFF);
}

TEST_F(SpanTablesTest, HorizontalEdgeGivesBothEndsTheirValues) {
    // (30, 7) -> (20, 7), attribute 0 -> 10: ten steps of 512.
    const int16_t edge[6] = {30, 7, 0, 20, 7, 10};
    scan_edge(edge, 3, 3);
    EXPECT_EQ(span_tables.right_x[7], 30);
    EXPECT_EQ(span_tables.right_attr[0][7], 0);
    EXPECT_EQ(span_tables.left_x[7], 20);
    EXPECT_EQ(span_tables.left_attr[0][7], 10 * 512);
    EXPECT_EQ(span_tables.min_y, 7);
    EXPECT_EQ(span_tables.max_y, 7);
}

TEST_F(SpanTablesTest, XMajorEdgeKeepsTheValuesAtTheOutermostPointsOfEachRow) {
    // (0,20) -> (10,22): row 20 holds points 0..2, row 21 points 3..7, row 22 points 8..10.
    const int16_t edge[6] = {0, 20, 0, 10, 22, 10};
    scan_edge(edge, 3, 3);
    // The attribute equals x along this edge, so row 21 must hold 3 * 512 on the left and 7 * 512
    // on the right.
    const int left[3] = {0, 3, 8}, right[3] = {2, 7, 10};
    for (int i = 0; i < 3; ++i) {
        const int y = 20 + i;
        EXPECT_EQ(span_tables.left_x[y], left[i]) << y;
        EXPECT_EQ(span_tables.right_x[y], right[i]) << y;
        EXPECT_EQ(span_tables.left_attr[0][y], left[i] * 512) << y;
        EXPECT_EQ(span_tables.right_attr[0][y], right[i] * 512) << y;
    }
}

TEST_F(SpanTablesTest, AnEndOnRowZeroIsReplacedByTheFirstAverageOnRowZero) {
    // The clip to row 0 runs even for an end on the row: (0,0,0)..(0,3,-1) halves to (0,1,-1), then
    // to (0,0,-1), which becomes the start.
    const int16_t edge[6] = {0, 0, 0, 0, 3, -1};
    scan_edge(edge, 3, 3);
    // Averages round down: -1 / 2 gives -1, not 0, so both ends carry -1 and the whole edge holds
    // -512.
    EXPECT_EQ(span_tables.left_attr[0][0], -512);
    EXPECT_EQ(span_tables.left_attr[0][3], -512);
}

TEST_F(SpanTablesTest, SinglePointEdgeSetsBothSides) {
    const int16_t edge[6] = {40, 60, 9, 40, 60, 9};
    scan_edge(edge, 3, 3);
    EXPECT_EQ(span_tables.left_x[60], 40);
    EXPECT_EQ(span_tables.right_x[60], 40);
    EXPECT_EQ(span_tables.left_attr[0][60], 9 * 512);
    EXPECT_EQ(span_tables.right_attr[0][60], 9 * 512);
}

TEST_F(SpanTablesTest, EqualLengthsStepDiagonallyEveryTime) {
    const int16_t edge[4] = {0, 0, 5, 5};
    scan_edge(edge, 2, 2);
    for (int y = 0; y <= 5; ++y) {
        EXPECT_EQ(span_tables.left_x[y], y);
        EXPECT_EQ(span_tables.right_x[y], y);
    }
}

TEST_F(SpanTablesTest, IncrementsAreTruncated) {
    // 1 over 3 steps: 170 a step, so the end holds 510, not 512; -1 gives -170 a step.
    const int16_t up[6] = {0, 10, 0, 0, 13, 1};
    scan_edge(up, 3, 3);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(span_tables.left_attr[0][10 + i], 170 * i) << i;
    // Both edges cover the same points, and an equal x does not replace a value, so without this
    // reset the first edge's values would stay.
    reset_span_tables();
    const int16_t down[6] = {0, 10, 0, 0, 13, -1};
    scan_edge(down, 3, 3);
    EXPECT_EQ(span_tables.left_attr[0][11], -170);
    EXPECT_EQ(span_tables.left_attr[0][13], -510);
}

TEST_F(SpanTablesTest, TheFirstPointScannedKeepsATie) {
    const int16_t first[6] = {10, 5, 1, 10, 5, 1};
    const int16_t second[6] = {10, 5, 2, 10, 5, 2};
    scan_edge(first, 3, 3);
    scan_edge(second, 3, 3);
    EXPECT_EQ(span_tables.left_attr[0][5], 512);
    EXPECT_EQ(span_tables.right_attr[0][5], 512);
}

TEST_F(SpanTablesTest, StrideSkipsUnscannedWordsAndChannelsFollowNwords) {
    // Textured layout: x, y, u, v with only x and y scanned.
    const int16_t list[8] = {3, 0, 111, 222, 3, 4, 333, 444};
    // Two words scanned, four apart: the second point is read at index 4, and 111 and 222 are
    // passed over.
    scan_edge(list, 2, 4);
    EXPECT_EQ(span_tables.max_y, 4);
    for (int y = 0; y <= 4; ++y) EXPECT_EQ(span_tables.left_x[y], 3);
    // Three channels, each interpolated on its own.
    reset_span_tables();
    const int16_t three[10] = {0, 10, 0, 4, -8, 0, 14, 4, 0, 8};
    scan_edge(three, 5, 5);
    // Row 11: one step of four on each channel, 0 -> 4, 4 -> 0 and -8 -> 8.
    EXPECT_EQ(span_tables.left_attr[0][11], 1 * 512);
    // The middle channel falls by 512 a row, here from 2048 to 1536, on its way to 0.
    EXPECT_EQ(span_tables.left_attr[1][11], 3 * 512);
    EXPECT_EQ(span_tables.left_attr[2][11], -4 * 512);
}

} // namespace
