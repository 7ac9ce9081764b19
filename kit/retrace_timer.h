// The retrace timer: the program's routines once per display refresh, as events of the machine clock.
#pragma once

#include <cstdint>

// The kit's timer unit: the PC's 1.193182 MHz timer chip.
constexpr int64_t TIMER_CHIP_HZ = 1193182;
// The timer follows the display's refresh; a period further than this from the measured one is not
// a frame period at all.
constexpr int64_t RETRACE_PERIOD_TOLERANCE_PERCENT = 2;

// The refresh period in timer units, rounded.
uint16_t refresh_period_in_timer_units();
bool retrace_timer_running();

// kit_measure_frame's measure: one display frame in timer units.
void retrace_measure_frame(uint16_t& period);
// kit_start_retrace_timer without its failure: false (and nothing started or stopped) for a period
// that is not the display's.
bool retrace_timer_start(uint16_t period, void (*before_retrace)(), void (*at_retrace)(),
                         void (*after_retrace)());
