/*
 * Both pacings take their steps from frame_clock.speed; only the paced one sets it, in the call
 * before each frame.
 */
#include "show/flight_pacing.h"

#include "show/frame_clock.h"

namespace {

int16_t wait_for_the_frame() {
    wait_frame();
    frame_clock.speed = elapsed16();
    return sub16(elapsed16(), 1);
}
int16_t no_wait() {
    return 0;
}
int16_t speed16() {
    return frame_clock.speed;
}

} // namespace

const FlightPacing PACED_BY_FRAME_CLOCK = {wait_for_the_frame, speed8, speed16};
const FlightPacing UNPACED_BY_SPEED = {no_wait, speed8, speed16};
