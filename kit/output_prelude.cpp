#include "kit/output_prelude.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "kit/mixer.h"
#include "kit/sound_tap.h"
#include "platform/clock.h"

namespace {

// The prelude's state: written by the program's thread at start and stop and by the timer (on the
// program's thread in virtual time, the interrupt thread once the run has gone on in real time).
struct OutputPreludeState {
    int timer_id = 0;
    std::atomic<bool> running = false;
    int32_t rate = 0;
    int channels = 2;
    int64_t frames = 0; // frames mixed and dropped, counted from machine time 0
    void (*begin)() = nullptr;
    bool (*quiet)() = nullptr;
    std::vector<float> dropped;
};
OutputPreludeState prelude;

int64_t frame_at(MachineTime t) {
    return t * prelude.rate / DOT_CLOCK_HZ;
}

void on_refresh(void* /*context*/) {
    if (!prelude.running) return;
    const int64_t target = frame_at(clock_now());
    while (prelude.frames < target) {
        const size_t frames = size_t(std::min<int64_t>(1024, target - prelude.frames));
        prelude.dropped.resize(frames * size_t(prelude.channels));
        mixer_render(prelude.dropped.data(), frames, prelude.channels);
        sound_tap(prelude.dropped.data(), frames);
        prelude.frames += int64_t(frames);
    }
    if (prelude.quiet()) return;
    prelude.running = false;
    prelude.begin();
}

} // namespace

void output_prelude_start(const SoundRun& run, int32_t rate, int channels, void (*begin)()) {
    prelude.rate = rate;
    prelude.channels = channels;
    prelude.begin = begin;
    prelude.quiet = run.quiet;
    prelude.frames = frame_at(clock_now());
    prelude.running = true;
    const MachineTime next_refresh = refresh_start(clock_now() / REFRESH_PERIOD + 1);
    prelude.timer_id = clock_add_timer(next_refresh, REFRESH_PERIOD, on_refresh, nullptr);
}

bool output_prelude_running() {
    return prelude.running;
}

void output_prelude_stop() {
    if (prelude.timer_id != 0) clock_remove_timer(prelude.timer_id);
    prelude.timer_id = 0;
    prelude.running = false;
}
