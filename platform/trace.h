// The trace: a tab-separated record of what a run did, one line per event, for tests and for people.
// Header "tick\tevent\tdetail"; tick is the number of refreshes since program start, detail is
// space-separated key=value pairs.
#pragma once

// Opens the trace file (called by the platform's start-up when --trace is given).
bool trace_open(const char* path);
void trace_close();
bool trace_enabled();
// Writes one line; detail is a printf format. Does nothing when no trace is open.
void trace_event(const char* event, const char* detail_format, ...) __attribute__((format(printf, 2, 3)));
