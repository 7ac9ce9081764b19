#include <gtest/gtest.h>

#include "engine/scene/draw_polygon.h"
#include "engine/scene/scene_textures.h"
#include "tests/scene/scene_fixture.h"

namespace {

using SceneData = SceneTest;

TEST_F(SceneData, BuiltInRecords) {
    EXPECT_EQ(flat_record.vertex_words, 3);
    EXPECT_EQ(flat_record.colour, 56);
    EXPECT_EQ(shaded_record.vertex_words, 4);
    // The closing entry names corner 0 again with its own colour, 11.
    const int16_t shaded_refs[10] = {0, 5, 3, 42, 6, 58, 9, 21, 0, 11};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(shaded_record.refs[i], shaded_refs[i]) << i;
    for (int i = 10; i < POLYGON_REF_WORDS; ++i) EXPECT_EQ(shaded_record.refs[i], 0) << i;
    for (int k = 0; k < TEXTURED_RECORD_COUNT; ++k) {
        const PolygonRecord& r = textured_records[k];
        EXPECT_EQ(r.texture, k < 5 ? &scene_textures[k] : &credits_texture) << k;
        EXPECT_EQ(r.vertex_words, 5);
        EXPECT_EQ(r.texture_shift, 6);
        EXPECT_EQ(r.axis_shift, 6);
        EXPECT_EQ(r.axis_u_index, 0);
        EXPECT_EQ(r.axis_v_index, 3);
        EXPECT_EQ(r.edge_count, 4);
        const int16_t refs[15] = {0, 0, 64, 3, 64, 64, 6, 64, 0, 9, 0, 0, 0, 0, 64};
        for (int i = 0; i < 15; ++i) EXPECT_EQ(r.refs[i], refs[i]) << k << " " << i;
    }
    EXPECT_EQ(plane_corners.count, 4);
    EXPECT_EQ(plane_corners.points[0].x, -50);
    EXPECT_EQ(plane_corners.points[0].y, 50);
    EXPECT_EQ(plane_corners.points[2].x, 50);
    EXPECT_EQ(plane_corners.points[2].y, -50);
    EXPECT_EQ(plane_axes.count, 2);
    EXPECT_EQ(plane_axes.vectors[0].x, 100);
    EXPECT_EQ(plane_axes.vectors[1].y, 100);
}

TEST_F(SceneData, DrawPolygonChoosesTheAxesByWordIndex) {
    // Swapping the axis indices turns the texture: columns then advance down the screen.
    CodedTextures coded;
    PolygonRecord swapped = textured_with(coded.column);
    swapped.axis_u_index = 3;
    swapped.axis_v_index = 0;
    const Vec3 corners[4] = {{-50, 50, 200}, {50, 50, 200}, {50, -50, 200}, {-50, -50, 200}};
    const Vec3 axes[2] = {{100, 0, 0}, {0, 100, 0}};
    clear_back_buffer();
    draw_polygon(swapped, corners, axes);
    // u now follows the second axis (down the screen) and is the same along every row: the square
    // spans 64 texels of u over its rows 36..164, two rows per texel (odd rows: texel centres, away
    // from the rounding at the texel boundaries).
    for (int y = 37; y <= 163; y += 2)
        for (int x = 96; x <= 223; ++x) ASSERT_EQ(pixel(x, y), 1 + ((y - 36) / 2) % 64) << x << "," << y;
}

TEST_F(SceneData, DrawPolygonRejectsRecordsTooLargeForItsWorkLists) {
    PolygonRecord big = flat_record;
    big.edge_count = 16; // 17 entries of 3 words do not fit 50 words
    const Vec3 corners[4] = {{-50, 50, 200}, {50, 50, 200}, {50, -50, 200}, {-50, -50, 200}};
    const Vec3 axes[2] = {{100, 0, 0}, {0, 100, 0}};
    clear_back_buffer();
    draw_polygon(big, corners, axes);
    EXPECT_EQ(painted_count(), 0);
}

TEST_F(SceneData, DrawPolygonRejectsRecordsThatReachOutsideThePlane) {
    PolygonRecord bad_reference = flat_record;
    bad_reference.refs[2] = 12; // a fifth corner
    PolygonRecord bad_axis = textured_records[0];
    bad_axis.axis_v_index = 6; // a third axis vector
    PolygonRecord big_texture = textured_records[0];
    big_texture.texture_shift = 7;
    PolygonRecord wide_axis = textured_records[0];
    wide_axis.axis_shift = 23;
    const Vec3 corners[4] = {{-50, 50, 200}, {50, 50, 200}, {50, -50, 200}, {-50, -50, 200}};
    const Vec3 axes[2] = {{100, 0, 0}, {0, 100, 0}};
    for (const PolygonRecord* record : {&bad_reference, &bad_axis, &big_texture, &wide_axis}) {
        clear_back_buffer();
        draw_polygon(*record, corners, axes);
        EXPECT_EQ(painted_count(), 0);
    }
}

} // namespace
