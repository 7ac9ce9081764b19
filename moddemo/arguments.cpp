#include "moddemo/arguments.h"

#include <cctype>

namespace moddemo {

namespace {
constexpr int64_t LONG_MAX_32 = 2147483647;
constexpr int64_t LONG_MIN_32 = -LONG_MAX_32 - 1;
} // namespace

int16_t speed_from_text(const char* text) {
    const char* c = text;
    while (std::isspace(static_cast<unsigned char>(*c))) ++c;
    const bool negative = *c == '-';
    if (*c == '+' || *c == '-') ++c;
    // The magnitude is clamped as it grows, so it never leaves the 64-bit range.
    int64_t magnitude = 0;
    for (; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
        magnitude = magnitude * 10 + (*c - '0');
        if (magnitude > LONG_MAX_32 + 1) magnitude = LONG_MAX_32 + 1;
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value > LONG_MAX_32) value = LONG_MAX_32;
    if (value < LONG_MIN_32) value = LONG_MIN_32;
    return int16_t(uint16_t(uint64_t(value)));
}

} // namespace moddemo
