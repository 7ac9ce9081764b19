/*
 * Turns the shared scene state into one displayed frame. The plane's corners are rotated and then
 * moved, its axes rotated only, and the current record is drawn from both lists into the cleared
 * back buffer before it is presented. What a program picks through the set_ functions is kept as
 * pointers, not copies, so the format, clock, speed and record table must stay valid while frames
 * are rendered. The overlay and the trace read through those pointers afresh at each frame.
 */
#include "engine/scene/render_frame.h"

#include <cstdio>

#include "engine/display/display.h"
#include "engine/geometry/point_transforms.h"
#include "engine/geometry/rotation.h"
#include "engine/scene/draw_polygon.h"
#include "engine/scene/scene_data.h"
#include "engine/text/text.h"
#include "platform/trace.h"

// All angles 0, centred, 200 in front of the viewer, overlay off. The record is set from the start
// because render_frame dereferences it without a null test.
SceneState scene_state = {0, 0, 0, 0, 0, 200, 0, &textured_records[0]};

namespace {

// What differs between the programs, set once by each at start-up through the set_ functions.
struct RenderChoices {
    const char* overlay_format = DEFAULT_OVERLAY_FORMAT;
    const uint32_t* elapsed = nullptr;
    const int16_t* speed = nullptr;
    const PolygonRecord* textured = textured_records;
    int textured_count = TEXTURED_RECORD_COUNT;
};
RenderChoices choices;

uint32_t elapsed_ticks() {
    return choices.elapsed ? *choices.elapsed : 0;
}

void draw_overlay() {
    char line[64];
    // Text beyond 63 characters is cut off. The mask makes the tick count start again from 0 at
    // 65536.
    std::snprintf(line, sizeof line, choices.overlay_format, int(scene_state.beta), int(scene_state.pos_y),
                  int(scene_state.pos_z), unsigned(elapsed_ticks() & 0xFFFFu));
    draw_text(0, 0, line, OVERLAY_COLOUR);
}

// flat, shaded, tex0 .. texN by position in the program's table, other for anything else.
const char* record_name(const PolygonRecord* record, char (&buffer)[16]) {
    if (record == &flat_record) return "flat";
    if (record == &shaded_record) return "shaded";
    for (int k = 0; k < choices.textured_count; ++k) {
        // Compared by address, not content: a copy of a table entry is named "other".
        if (record == &choices.textured[k]) {
            std::snprintf(buffer, sizeof buffer, "tex%d", k);
            return buffer;
        }
    }
    return "other";
}

void trace_render() {
    if (!trace_enabled()) return;
    char name[16];
    const SceneState& s = scene_state;
    trace_event("render", "alpha=%u beta=%u gamma=%u x=%d y=%d z=%d record=%s debug=%d elapsed=%u speed=%d",
                unsigned(s.alpha), unsigned(s.beta), unsigned(s.gamma), int(s.pos_x), int(s.pos_y),
                int(s.pos_z), record_name(s.current_polygon, name), int(s.debug), unsigned(elapsed_ticks()),
                choices.speed ? int(*choices.speed) : 0);
}

} // namespace

void set_overlay_format(const char* format) {
    choices.overlay_format = format ? format : DEFAULT_OVERLAY_FORMAT;
}

void set_render_clock(const uint32_t* elapsed, const int16_t* speed) {
    choices.elapsed = elapsed;
    choices.speed = speed;
}

void set_scene_records(const PolygonRecord* textured, int count) {
    choices.textured = textured;
    // A null table forces the count to 0, so record_name never indexes it.
    choices.textured_count = textured ? count : 0;
}

void render_frame() {
    clear_back_buffer();
    build_rotation(scene_state.alpha, scene_state.beta, scene_state.gamma);
    Vec3 corners[PLANE_CORNER_COUNT];
    Vec3 axes[PLANE_AXIS_COUNT];
    rotate_points(plane_corners.points, corners, plane_corners.count);
    // Must follow the rotation: the corners lie around the origin, so the plane turns about its
    // own centre. A corner rotated to (-50, 50, 0) goes to (-50, 50, 200) at the starting
    // position.
    translate_points(corners, corners, plane_corners.count, scene_state.pos_x, scene_state.pos_y,
                     scene_state.pos_z);
    // Axes are directions, so they take the rotation but not the position.
    rotate_points(plane_axes.vectors, axes, plane_axes.count);
    draw_polygon(*scene_state.current_polygon, corners, axes);
    if (scene_state.debug != 0) draw_overlay();
    present_frame();
    trace_render(); // after the copy, so that the trace gives the refresh the frame was copied in
}
