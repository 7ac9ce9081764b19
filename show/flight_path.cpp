#include "show/flight_path.h"

#include <cstdlib>

int16_t flight_depth(int16_t w) {
    return add16(wrap16(std::abs(int32_t(sub16(128, w)))), 250);
}

Angle turned(Angle angle, int direction, uint8_t by) {
    return Angle(direction > 0 ? angle + by : angle - by);
}
