// testpattern's command line: [HOLD_SECONDS].
#pragma once

// The longest hold accepted: long enough for any look by hand, far from the clock's limits.
constexpr double MAX_HOLD_SECONDS = 1e9;
constexpr double DEFAULT_HOLD_SECONDS = 10;

// Reads the hold from the program's arguments (none: the default). False, after writing the reason
// and the usage to standard error, when there are more arguments or the hold is not a plain decimal
// number of seconds from 0 to MAX_HOLD_SECONDS.
bool parse_hold_argument(int argc, char** argv, double& seconds);
