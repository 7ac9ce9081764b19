/*
 * Turns a step counter into whole coordinates, with no state kept between calls.
 */
#include "show/paths.h"

#include <cmath>

#include "engine/geometry/trig_tables.h"

const char WARNING_TEXT[] = "Warning! zou are about to see two examples of drunk drawing!";

int16_t scroller_row(int16_t m) {
    const float angle = float(m) / 55.0f;
    // At m = 320 the sine is about -0.448, so 52.58 becomes row 52.
    return int16_t(std::sin(double(angle)) * 50.0f + 75.0f);
}

int16_t credits_depth(int16_t t) {
    return int16_t(std::sin(t / STEPS_PER_RADIAN) * 50.0f + 200.0f);
}

int16_t credits_height(int16_t t) {
    return int16_t(-std::cos(t / STEPS_PER_RADIAN) * 50.0f);
}
