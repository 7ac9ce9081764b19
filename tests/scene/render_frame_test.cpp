/*
 * Sets up scene_state, calls render_frame and reads the result back from the 8-bit back buffer,
 * with no picture files to compare against. The fixture puts the default pose, record table,
 * overlay format and clock back before and after each test, so a test states just what differs.
 * Textures are checked through texels that encode their own column or row, solid and shaded fills
 * by exact colour. The debug overlay is compared with the same text drawn alone, and the trace is
 * read back from a file after it is closed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/scene_textures.h"
#include "engine/text/text.h"
#include "platform/trace.h"
#include "platform/vga.h"
#include "tests/scene/scene_fixture.h"

namespace {

// Taken before any test runs: the state the programs start from.
const SceneState initial_state = scene_state;

using RenderFrame = SceneTest;

// Looks at the copy made at start-up, because SetUp has already written these same values into
// scene_state by the time a test body runs and would hide a wrong default.
TEST_F(RenderFrame, SceneStateStartsAtTheDefaults) {
    EXPECT_EQ(initial_state.alpha, 0);
    EXPECT_EQ(initial_state.beta, 0);
    EXPECT_EQ(initial_state.gamma, 0);
    EXPECT_EQ(initial_state.pos_x, 0);
    EXPECT_EQ(initial_state.pos_y, 0);
    EXPECT_EQ(initial_state.pos_z, 200);
    EXPECT_EQ(initial_state.debug, 0);
    EXPECT_EQ(initial_state.current_polygon, &textured_records[0]);
}

// One pose is drawn twice, first with texels that hold 1 + column, then with texels that hold 1 +
// row. Together the two pictures give the texture coordinates behind every pixel of the quad.
TEST_F(RenderFrame, DefaultFrameShowsTheTextureUprightOnTheQuad) {
    CodedTextures coded;
    const PolygonRecord by_column = textured_with(coded.column);
    const PolygonRecord by_row = textured_with(coded.row);
    scene_state.current_polygon = &by_column;
    render_frame();
    // A copy is needed: the second render_frame draws into the same buffer.
    const std::vector<uint8_t> columns(screen, screen + BACK_BUFFER_BYTES);
    EXPECT_EQ(std::memcmp(vga_memory(), screen, BACK_BUFFER_BYTES), 0) << "the frame was not presented";
    scene_state.current_polygon = &by_row;
    render_frame();
    const std::vector<uint8_t> rows(screen, screen + BACK_BUFFER_BYTES);

    // The quad (96, 162) - (222, 36); the textured fill leaves out the right end of every span.
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Coded texels run from 1 to 64, so a nonzero pixel means painted. Column 221 is the
            // last one here, while the flat fill below also paints 222.
            const bool inside = x >= 96 && x <= 221 && y >= 36 && y <= 162;
            ASSERT_EQ(columns[SCREEN_WIDTH * y + x] != 0, inside) << x << "," << y;
        }
    // Undoes the + 1 of the coded texels: a pixel of 64 is column 63. Outside the quad the result
    // is -1, so both lookups are meant for painted pixels.
    const auto u_at = [&](int x, int y) { return columns[SCREEN_WIDTH * y + x] - 1; };
    const auto v_at = [&](int x, int y) { return rows[SCREEN_WIDTH * y + x] - 1; };
    // Row 0 of the texture at the top, column 0 at the left, both advancing across the quad.
    EXPECT_EQ(u_at(96, 100), 0);
    EXPECT_EQ(v_at(150, 36), 0);
    EXPECT_EQ(u_at(221, 100), 63);
    EXPECT_EQ(v_at(150, 162), 63);
    for (int x = 97; x <= 221; ++x) ASSERT_GE(u_at(x, 100), u_at(x - 1, 100)) << x;
    for (int y = 37; y <= 162; ++y) ASSERT_GE(v_at(150, y), v_at(150, y - 1)) << y;

    // Record 0 shows scene texture 0 through the same map.
    scene_state.current_polygon = &textured_records[0];
    // The pose has not changed, so u_at and v_at still hold for this frame and predict each pixel
    // from the texture's own bytes.
    render_frame();
    for (int y = 36; y <= 162; ++y)
        for (int x = 96; x <= 221; ++x)
            ASSERT_EQ(pixel(x, y), scene_textures[0].texel[64 * v_at(x, y) + u_at(x, y)]) << x << "," << y;
}

// The flat fill includes both ends of every span: 127 columns by 127 rows.
TEST_F(RenderFrame, FlatRecordPaintsTheWholeQuadInColour56) {
    scene_state.current_polygon = &flat_record;
    render_frame();
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const bool inside = x >= 96 && x <= 222 && y >= 36 && y <= 162;
            ASSERT_EQ(pixel(x, y), inside ? 56 : 0) << x << "," << y;
        }
}

// Corner 0 stands in the record twice, first with colour 5 and again in the closing entry with 11.
// The picture must show 11 at the lower left, which pins down the order in which the edges are
// scanned.
TEST_F(RenderFrame, ShadedRecordRunsTheLastEdgeFrom21To11) {
    scene_state.current_polygon = &shaded_record;
    render_frame();
    // The x clip re-emits the outline from corner 1 on, so the last edge (corner 3 at 21 to the
    // closing entry's 11) is scanned before the first one and gives corner 0 its 11.
    EXPECT_EQ(pixel(96, 36), 21);
    EXPECT_EQ(pixel(96, 162), 11);
    for (int y = 37; y <= 162; ++y) ASSERT_LE(pixel(96, y), pixel(96, y - 1)) << y;
    // Row 100 is 64 of the 126 rows down the edge, so about 5 of the 10 colour steps are used up:
    // 21 - 5 = 16.
    EXPECT_EQ(pixel(96, 100), 16);
    // Corner 2 is the end of the first edge scanned, 42 to 58 in truncated steps: 57.
    EXPECT_EQ(pixel(222, 36), 57);
}

// With all angles zero the four corners share one depth, so z = 10 puts the whole plane exactly on
// the near plane, and that must already count as unseen.
TEST_F(RenderFrame, PlanesThatCannotBeSeenLeaveColourZero) {
    const struct {
        const char* name;
        int16_t x, y, z;
    } cases[] = {
        {"wholly in front of the near plane", 0, 0, 5}, {"farthest corner on the near plane", 0, 0, 10},
        {"right of the pyramid", 1000, 0, 200},         {"left of the pyramid", -1000, 0, 200},
        {"above the pyramid", 0, -1000, 200},           {"behind the viewer", 0, 0, -300},
    };
    for (const auto& c : cases) {
        scene_state.pos_x = c.x, scene_state.pos_y = c.y, scene_state.pos_z = c.z;
        // The 9 is a marker: reading 0 afterwards proves that an empty frame was copied to video
        // memory too.
        std::memset(vga_memory(), 9, VGA_MEMORY_BYTES);
        render_frame();
        EXPECT_EQ(painted_count(), 0) << c.name;
        EXPECT_EQ(vga_memory()[0], 0) << c.name << ": the frame is still presented";
    }
}

// The plane reaches 50 units to each side of its centre, so at distance 30 a turn carries part of
// it past the near plane while the rest stays in view.
TEST_F(RenderFrame, PlaneThroughTheNearPlaneIsClippedAndFilledConvex) {
    scene_state.current_polygon = &flat_record;
    for (int beta : {20, 32, 200}) {
        scene_state.beta = Angle(beta);
        scene_state.pos_z = 30;
        render_frame();
        ASSERT_GT(painted_count(), 0) << beta;
        // One convex polygon: every row's painted pixels are one run.
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            int runs = 0;
            // A run is counted at its left end. The test for x == 0 comes first so that the pixel
            // before it, which belongs to the previous row, is not read.
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if (pixel(x, y) == 56 && (x == 0 || pixel(x - 1, y) != 56)) ++runs;
            // Rows the polygon misses have no run, hence at most 1; the count above rules out an
            // empty picture.
            ASSERT_LE(runs, 1) << beta << " row " << y;
        }
    }
}

// The pixels of colour 63 in the overlay rows, as drawn by render_frame and by draw_text alone.
std::vector<bool> overlay_mask(const BackBuffer* screen) {
    std::vector<bool> mask;
    for (int i = 0; i < 8 * SCREEN_WIDTH; ++i) mask.push_back(screen[i] == OVERLAY_COLOUR);
    return mask;
}

class Overlay : public SceneTest {
  protected:
    // Expects the overlay at the top left corner in OVERLAY_COLOUR. The mask is taken before the
    // buffer is cleared, since both drawings share it. The tests use the flat record, whose 56
    // can't be mistaken for overlay ink.
    void expect_overlay(const char* text) {
        render_frame();
        const std::vector<bool> drawn = overlay_mask(screen);
        clear_back_buffer();
        draw_text(0, 0, text, OVERLAY_COLOUR);
        EXPECT_EQ(drawn, overlay_mask(screen)) << text;
    }
};

TEST_F(Overlay, ShowsBetaPositionAndTheLow16BitsOfElapsed) {
    uint32_t elapsed = 1;
    int16_t speed = 1;
    set_render_clock(&elapsed, &speed);
    scene_state.current_polygon = &flat_record;
    scene_state.debug = 1;
    scene_state.beta = 74;
    scene_state.pos_y = -50;
    scene_state.pos_z = 200;
    expect_overlay("DBG bet:74 y:-50 z:200 skip:1");
    // The clock is registered by address, so the new value shows without another call: 70000 -
    // 65536 = 4464. Both variables must live as long as frames are drawn with them.
    elapsed = 70000;
    expect_overlay("DBG bet:74 y:-50 z:200 skip:4464");
}

TEST_F(Overlay, EachProgramSetsItsOwnFormat) {
    scene_state.current_polygon = &flat_record;
    // Any nonzero value is meant to switch the overlay on, so a negative one is tried here. Beta
    // must print as 255, not as -1, and skip is 0 because no clock is set.
    scene_state.debug = -1;
    scene_state.beta = 255;
    set_overlay_format("DEBUG bet:%d y:%d z:%d");
    expect_overlay("DEBUG bet:255 y:0 z:200");
    set_overlay_format("BUG bet:%d y:%d z:%d skip:%u");
    expect_overlay("BUG bet:255 y:0 z:200 skip:0");
}

TEST_F(Overlay, NoOverlayWithDebugZero) {
    scene_state.current_polygon = &flat_record;
    render_frame();
    EXPECT_EQ(overlay_mask(screen), std::vector<bool>(8 * SCREEN_WIDTH, false));
}

TEST_F(RenderFrame, ChangesNothingOfTheSceneState) {
    // Debug is 1 so that the overlay code runs as well, and the angles and position are all
    // nonzero so that a reset would show.
    scene_state = {3, 250, 17, -20, 30, 150, 1, &shaded_record};
    const SceneState before = scene_state;
    render_frame();
    EXPECT_EQ(std::memcmp(&before, &scene_state, sizeof before), 0);
}

// Returns the details of each render line, the text after its second tab. A line of another event
// is kept whole, so a stray event makes the comparison fail instead of going unnoticed.
std::vector<std::string> trace_details(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> details;
    std::string line;
    std::getline(file, line); // header
    while (std::getline(file, line)) {
        const size_t tab = line.find('\t', line.find('\t') + 1);
        details.push_back(line.substr(line.find('\t') + 1, 7) == "render\t" ? line.substr(tab + 1) : line);
    }
    return details;
}

// The trace has the full elapsed count, 70000, where the overlay shows its low 16 bits.
TEST_F(RenderFrame, TracesOneLinePerFrameNamingTheRecord) {
    const std::string path = ::testing::TempDir() + "render_trace.tsv";
    ASSERT_TRUE(trace_open(path.c_str()));
    uint32_t elapsed = 70000;
    int16_t speed = 2;
    set_render_clock(&elapsed, &speed);
    scene_state = {1, 2, 3, 4, -5, 200, 0, &textured_records[0]};
    render_frame();
    scene_state.current_polygon = &textured_records[5];
    render_frame();
    scene_state.current_polygon = &flat_record;
    render_frame();
    scene_state.current_polygon = &shaded_record;
    scene_state.debug = 1;
    render_frame();

    // A program's own table: intro's five records.
    PolygonRecord own[5];
    // The copies equal the built-in records but lie at other addresses, so the name tex3 has to
    // come from the position in the table set here.
    for (int k = 0; k < 5; ++k) own[k] = textured_records[k];
    set_scene_records(own, 5);
    // Without a clock the line must still be written, with elapsed and speed as 0.
    set_render_clock(nullptr, nullptr);
    scene_state.current_polygon = &own[3];
    render_frame();
    trace_close();

    const std::vector<std::string> expected = {
        "alpha=1 beta=2 gamma=3 x=4 y=-5 z=200 record=tex0 debug=0 elapsed=70000 speed=2",
        "alpha=1 beta=2 gamma=3 x=4 y=-5 z=200 record=tex5 debug=0 elapsed=70000 speed=2",
        "alpha=1 beta=2 gamma=3 x=4 y=-5 z=200 record=flat debug=0 elapsed=70000 speed=2",
        "alpha=1 beta=2 gamma=3 x=4 y=-5 z=200 record=shaded debug=1 elapsed=70000 speed=2",
        "alpha=1 beta=2 gamma=3 x=4 y=-5 z=200 record=tex3 debug=1 elapsed=0 speed=0",
    };
    EXPECT_EQ(trace_details(path), expected);
    std::remove(path.c_str());
}

} // namespace
