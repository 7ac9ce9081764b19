#include "s3mdemo/flights.h"

#include "engine/geometry/fixed14.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"
#include "platform/keyboard.h"
#include "show/flight_pacing.h"
#include "show/frame_clock.h"

namespace s3mdemo {

namespace {

constexpr int16_t CLOSING_DEPTH = 10;

// The steps before every flight: its record, the overlay on the first flight only, and the frame
// clock restarted; the later flights start from level angles, the first from those the tilts left
// (all 0).
void start_flight(int record, int16_t debug) {
    SceneState& s = scene_state;
    s.current_polygon = &textured_records[record];
    s.debug = debug;
    if (record != 0) s.gamma = s.beta = s.alpha = 0;
    restart_frame_clock();
}

} // namespace

void run_first_flight() {
    start_flight(0, 1);
    fly(FLIGHT_CURVES[0], PACED_BY_FRAME_CLOCK);
}
void run_second_flight() {
    start_flight(1, 0);
    fly(FLIGHT_CURVES[1], PACED_BY_FRAME_CLOCK);
}
void run_third_flight() {
    start_flight(2, 0);
    fly(FLIGHT_CURVES[2], PACED_BY_FRAME_CLOCK);
}

void run_final_zoom() {
    SceneState& s = scene_state;
    s.pos_y = 0;
    s.pos_x = 0;
    s.gamma = s.beta = s.alpha = 0;
    restart_frame_clock();
    while (s.pos_z > 0) {
        wait_frame();
        s.pos_z = sub16(s.pos_z, elapsed16());
        render_frame();
        if (key_pending()) break;
        s.pos_z = sub16(s.pos_z, wrap16(2 * int32_t(frame_clock.speed)));
    }
    s.pos_z = CLOSING_DEPTH;
    render_frame();
    wait_ticks(70);
}

} // namespace s3mdemo
