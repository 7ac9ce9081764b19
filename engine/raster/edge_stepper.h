// The stepping rule shared by the edge scanner and line drawing.
#pragma once

#include <cstdint>

#include "engine/geometry/fixed14.h"

inline int16_t abs16(int16_t value) {
    return value < 0 ? sub16(0, value) : value;
}

// The stepping shared with line drawing: x-major only when |dx| > |dy|, and a diagonal step whenever
// the error term is not negative.
struct EdgeStepper {
    int16_t major;
    int16_t error;
    int16_t straight_increment;
    int16_t diagonal_increment;
    int16_t straight_x, straight_y; // the move of a straight step
    int16_t sx, sy;                 // a diagonal step moves both

    EdgeStepper(int16_t dx, int16_t dy) {
        sx = dx < 0 ? -1 : 1;
        sy = dy < 0 ? -1 : 1;
        const int16_t adx = abs16(dx), ady = abs16(dy);
        const bool x_major = adx > ady;
        major = x_major ? adx : ady;
        const int16_t minor = x_major ? ady : adx;
        straight_x = x_major ? sx : 0;
        straight_y = x_major ? 0 : sy;
        error = sub16(add16(minor, minor), major);
        straight_increment = add16(minor, minor);
        diagonal_increment = sub16(straight_increment, add16(major, major));
    }

    void step(int16_t& x, int16_t& y) {
        if (error >= 0) {
            x = add16(x, sx);
            y = add16(y, sy);
            error = add16(error, diagonal_increment);
        } else {
            x = add16(x, straight_x);
            y = add16(y, straight_y);
            error = add16(error, straight_increment);
        }
    }
};
