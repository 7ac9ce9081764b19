#include "s3mdemo/flights.h"

#include "engine/geometry/fixed14.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"
#include "platform/keyboard.h"
#include "show/flight_path.h"
#include "show/frame_clock.h"

namespace s3mdemo {

namespace {

constexpr int PASSES = 4;
constexpr int16_t CLOSING_DEPTH = 10;

// The flights differ in their record, the overlay, the directions of the turns and the height of
// their first and last passes (the middle passes keep it at 0).
int16_t second_flight_height(int pass, int16_t w) {
    return pass == 0 ? sub16(w, 256) : pass == 3 ? sub16(0, w) : 0;
}
int16_t third_flight_height(int pass, int16_t w) {
    return pass == 0 ? sub16(256, w) : 0;
}

constexpr PacedFlight FLIGHTS[] = {
    {0, 1, +1, -1, +1, first_flight_height},
    {1, 0, -1, +1, +1, second_flight_height},
    {2, 0, +1, -1, +1, third_flight_height},
};

void run_flight(const PacedFlight& flight) {
    SceneState& s = scene_state;
    s.current_polygon = &textured_records[flight.record];
    s.debug = flight.debug;
    // The first flight starts from the angles the tilts left, all 0.
    if (&flight != &FLIGHTS[0]) s.gamma = s.beta = s.alpha = 0;
    restart_frame_clock();
    for (int pass = 0; pass < PASSES; ++pass)
        if (!run_paced_pass(flight, pass)) return;
}

} // namespace

void run_first_flight() {
    run_flight(FLIGHTS[0]);
}
void run_second_flight() {
    run_flight(FLIGHTS[1]);
}
void run_third_flight() {
    run_flight(FLIGHTS[2]);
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
