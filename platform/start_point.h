// Where a run's output begins: at program start (the usual run), at a named phase or a refresh of the
// show (--start-at), or never (--phases, which only lists the phases).
//
// Before that point the run is a quiet prelude: the show runs in virtual time exactly as it would, so
// that the screen, the palette, the music's position and the timer's ticks are what they are at that
// moment, but nothing leaves the machine: no window picture, no captured frame or sound, no trace
// line, no text on the standard output. The window's clock takes over when the output begins.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

enum class StartKind { program_start, phase, refresh, list_phases };

struct StartPoint {
    StartKind kind = StartKind::program_start;
    std::string phase;   // StartKind::phase: the phase's name
    int64_t refresh = 0; // StartKind::refresh: the refresh whose scan-out is the first output
    ClockKind clock_after = ClockKind::virtual_time; // the run's own clock, from the start point on
};

// Called once by the platform's start-up.
void start_point_set(const StartPoint& point);
const StartPoint& start_point();
// True until the output has begun.
bool output_quiet();
// Whether the run goes on in virtual time after its start point (its prelude is virtual whatever the
// run asked for).
bool run_clock_is_virtual();
// The refresh of the first picture of the output (0 for a run from program start).
int64_t output_first_refresh();
// Begins the output now (also when a failure must be seen); the first picture is the next scan-out's.
void output_begin();
// Told by the scan-out before it shows refresh k: the start at a refresh begins there.
void start_point_refresh(int64_t k);
// Told by the phase marks at the start of each phase: the start at a phase begins there.
void start_point_phase(const char* name);
// Told that the program ends: whether the start point was ever reached, with a message when not.
bool start_point_reached_at_exit();
