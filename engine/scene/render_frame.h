// The scene state that the timelines animate, and the render of one frame from it.
#pragma once

#include <cstdint>

#include "engine/geometry/fixed14.h"
#include "engine/scene/polygon_record.h"

struct SceneState {
    Angle alpha; // first rotation angle
    Angle beta;  // second rotation angle ("bet" in the overlay)
    Angle gamma; // third rotation angle
    int16_t pos_x;
    int16_t pos_y;
    int16_t pos_z; // distance in front of the viewer
    int16_t debug; // non-zero: draw the overlay line
    const PolygonRecord* current_polygon;
};

// The one scene state: written by the program's timeline, read by render_frame.
extern SceneState scene_state;

constexpr uint8_t OVERLAY_COLOUR = 63;
// The overlay format of the engine unless a program sets its own: beta, pos_y, pos_z and the low 16
// bits of the frame clock's elapsed ticks.
constexpr const char* DEFAULT_OVERLAY_FORMAT = "DBG bet:%d y:%d z:%d skip:%u";

// The program's choices, made once at start-up.
// The overlay's printf format; it receives beta, pos_y, pos_z (int) and elapsed (unsigned) in that
// order and may use a leading part of them.
void set_overlay_format(const char* format);
// Where the frame clock's elapsed ticks and speed factor are read; nullptr: the program has none
// (elapsed then counts as 0, speed as 0).
void set_render_clock(const uint32_t* elapsed, const int16_t* speed);
// The program's table of textured records, used to name the current record in the trace.
void set_scene_records(const PolygonRecord* textured, int count);

// Clears the back buffer, draws the plane with the current record, the overlay if debug is set, and
// presents the frame. Changes nothing of scene_state.
void render_frame();
