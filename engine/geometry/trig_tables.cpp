#include "engine/geometry/trig_tables.h"

#include <cmath>

Fixed14 SineTable[TRIG_TABLE_SIZE];
Fixed14 CosineTable[TRIG_TABLE_SIZE];

Fixed14 to_fixed14(float x) {
    const bool negative = 0 > x; // a zero of either sign is not negative
    double rest = std::fabs(double(x));
    Fixed14 result = 0;
    // Successive subtraction of 1/2, 1/4, ... 1/16384; every step is exact in double precision.
    for (int i = 1; i <= FIXED14_SHIFT; ++i) {
        const double digit = 1.0 / double(1 << i);
        if (rest >= digit) {
            rest -= digit;
            result |= Fixed14(1) << (FIXED14_SHIFT - i);
        }
    }
    return negative ? -result : result;
}

void build_trig_tables() {
    for (int16_t k = 0; k < TRIG_TABLE_SIZE; ++k) {
        const double angle = double(k) / STEPS_PER_RADIAN;
        SineTable[k] = to_fixed14(float(std::sin(angle)));
        CosineTable[k] = to_fixed14(float(std::cos(angle)));
    }
}

// Only 0..255 are valid; the mask keeps a wrong index inside the table.
int16_t sine16(uint16_t index) {
    return wrap16(SineTable[index & 0xFF]);
}
int16_t cosine16(uint16_t index) {
    return wrap16(CosineTable[index & 0xFF]);
}
