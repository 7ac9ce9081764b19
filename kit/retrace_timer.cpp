// The retrace timer. The timer chip of the period was reprogrammed to fire once per frame, shortly
// before the vertical retrace; here three clock timers stand for it, locked to the refresh itself so
// that they never drift from it however long the show runs:
//   before_retrace at refresh_start(k) - RETRACE_TIMER_LEAD,
//   at_retrace     at refresh_start(k),
//   after_retrace  at refresh_start(k) + RETRACE_LENGTH.
// Each runs on the clock's interrupt thread (real time) or inside the program's waits (virtual time).
#include "kit/retrace_timer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>

#include "kit/kit.h"
#include "platform/clock.h"
#include "platform/trace.h"
#include "platform/vga.h"

namespace {

struct RetraceSlot {
    void (*routine)();
    MachineTime offset; // from the refresh start
    int timer_id;
};

enum RetraceSlotIndex { BEFORE_RETRACE, AT_RETRACE, AFTER_RETRACE, RETRACE_SLOTS };

// The running timer; written by kit_start_retrace_timer and kit_stop_retrace_timer (the program's
// thread); `calls` by the timer's routine.
struct RetraceState {
    RetraceSlot slots[RETRACE_SLOTS] = {};
    bool running = false;
    // For the trace: the calls of before_retrace and the host's time of the first and the last.
    std::atomic<uint32_t> calls{0};
    std::atomic<int64_t> first_call_ns{0};
    std::atomic<int64_t> last_call_ns{0};
};
RetraceState retrace;

int64_t host_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void note_call() {
    const int64_t now = host_ns();
    if (retrace.calls.fetch_add(1) == 0) retrace.first_call_ns.store(now);
    retrace.last_call_ns.store(now);
}

void call_slot(void* context) {
    const RetraceSlot* slot = static_cast<const RetraceSlot*>(context);
    if (slot == &retrace.slots[BEFORE_RETRACE]) note_call();
    slot->routine();
}

// The first refresh whose timer point for this offset is still ahead.
int64_t first_refresh_after(MachineTime now, MachineTime offset) {
    return (now - offset) / REFRESH_PERIOD + 1;
}

bool period_matches_refresh(uint16_t period) {
    const int64_t expected = refresh_period_in_timer_units();
    return std::llabs(int64_t(period) - expected) * 100 <= expected * RETRACE_PERIOD_TOLERANCE_PERCENT;
}

} // namespace

uint16_t refresh_period_in_timer_units() {
    return uint16_t((REFRESH_PERIOD * TIMER_CHIP_HZ + DOT_CLOCK_HZ / 2) / DOT_CLOCK_HZ);
}

bool retrace_timer_running() {
    return retrace.running;
}

void retrace_measure_frame(uint16_t& period) {
    // From one retrace start to the next, as the display gives them; a late wake-up in real time may
    // see a later retrace, so the span is divided by the refreshes it covers.
    vga_wait_retrace();
    const int64_t first = clock_refresh_count();
    vga_wait_retrace();
    const int64_t refreshes = std::max<int64_t>(1, clock_refresh_count() - first);
    const int64_t span = refresh_start(first + refreshes) - refresh_start(first);
    period = uint16_t((span * TIMER_CHIP_HZ / refreshes + DOT_CLOCK_HZ / 2) / DOT_CLOCK_HZ);
}

bool retrace_timer_start(uint16_t period, void (*before_retrace)(), void (*at_retrace)(),
                         void (*after_retrace)()) {
    if (!period_matches_refresh(period)) return false;
    if (retrace.running) kit_stop_retrace_timer();
    retrace.slots[BEFORE_RETRACE] = {before_retrace, -RETRACE_TIMER_LEAD, 0};
    retrace.slots[AT_RETRACE] = {at_retrace, 0, 0};
    retrace.slots[AFTER_RETRACE] = {after_retrace, RETRACE_LENGTH, 0};
    retrace.calls.store(0);
    retrace.running = true;
    const MachineTime now = clock_now();
    const int64_t first = first_refresh_after(now, -RETRACE_TIMER_LEAD);
    trace_event("retrace_timer", "action=start first_refresh=%lld", static_cast<long long>(first));
    for (RetraceSlot& slot : retrace.slots) {
        if (!slot.routine) continue;
        // Every slot starts with the same refresh, so the three calls of one refresh stay together.
        slot.timer_id = clock_add_timer(refresh_start(first) + slot.offset, REFRESH_PERIOD, call_slot, &slot);
    }
    return true;
}

void kit_stop_retrace_timer() {
    if (!retrace.running) return;
    for (RetraceSlot& slot : retrace.slots) {
        if (slot.timer_id != 0) clock_remove_timer(slot.timer_id);
        slot.timer_id = 0;
    }
    retrace.running = false;
    // The host's seconds between the first and the last call measure a real-time run; a virtual run's
    // trace stays free of host time, so that two runs give the same trace.
    if (clock_is_virtual()) {
        trace_event("retrace_timer", "action=stop calls=%u", unsigned(retrace.calls.load()));
    } else {
        const double seconds = double(retrace.last_call_ns.load() - retrace.first_call_ns.load()) * 1e-9;
        trace_event("retrace_timer", "action=stop calls=%u first_to_last_host_seconds=%.6f",
                    unsigned(retrace.calls.load()), seconds);
    }
}
