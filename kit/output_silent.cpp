// The silent device: the mixer is pulled by a clock timer at every refresh, up to the frame that
// machine time has reached, so the music advances in step with the clock in real and virtual time.
// When the run records its sound (--capture, --wav) the frames go to the sound tap (48 kHz stereo,
// the same file on every virtual run); otherwise nobody hears them: they are mixed at a low rate,
// which moves the music on just the same at a fraction of the cost, in blocks of several refreshes
// (fewer wake-ups of the clock's thread), and dropped; a question for the music's position mixes up
// to now first.
//
// The last few milliseconds rendered are held back before they are written, so that a stop can
// fade them out and the sound ends exactly at the stop's machine time, without a click; a song that
// ends by itself has its last frames faded in the hold, once, where the decoder ended.
//
// A question for the position of a recorded song reads nothing: the song is read once per refresh,
// in the pieces a show's recording reads it in, and the position is that of the last refresh.
//
// In a virtual run that writes its sound, the mixing runs on a thread of its own (the pulls of each
// refresh in their order, as the timer sets them), so that a capture's pictures and its sound are
// made at the same time; the output waits for it before a stop, a start or a position. The song
// itself is decoded further ahead still, in the pieces of those pulls (see kit/render_ahead.h).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include "kit/devices.h"
#include "kit/mixer.h"
#include "kit/mixing_thread.h"
#include "kit/outputs.h"
#include "kit/sound_tap.h"
#include "platform/clock.h"

namespace {

constexpr size_t CHUNK_FRAMES = 1024;
constexpr int64_t UNHEARD_BLOCK_REFRESHES = 16; // about a quarter of a second

// The output's stream, guarded by `lock`: written by the clock's timer (the interrupt thread in real
// time) and by the program's thread at stop and close.
struct SilentOutputState {
    std::mutex lock;
    int timer_id = 0;
    bool capturing = false;
    int32_t rate = KIT_SILENT_DEVICE_RATE;
    size_t held_length = size_t(ramp_frames_at(KIT_SILENT_DEVICE_RATE)); // frames held back for a fade
    int channels = 2;
    int64_t frames_rendered = 0;    // the machine time reached, in frames since program start
    std::atomic<int64_t> pulled{0}; // frames_rendered, for a reader that must not take the lock
    std::atomic<int64_t> posted{0}; // the frame the pulls handed to the mixing thread reach
    MachineTime first_pull = 0;     // the refresh timer's first time
    std::vector<float> held;        // rendered, not yet written: stereo, interleaved
    std::vector<float> chunk;       // one mixer pull
    bool song_faded = false;        // the playing song ended and its end is faded in the hold
};
SilentOutputState silent_output;

int64_t frame_at(MachineTime t) {
    return t * silent_output.rate / DOT_CLOCK_HZ;
}

// Writes the first `frames` held frames and drops them from the hold. Called with the lock held.
void write_held(size_t frames) {
    if (silent_output.capturing && frames > 0) sound_tap(silent_output.held.data(), frames);
    silent_output.held.erase(silent_output.held.begin(), silent_output.held.begin() + ptrdiff_t(frames * 2));
}

size_t held_frames() {
    return silent_output.held.size() / 2;
}

// The song ended `end` frames into the chunk of `chunk_frames` just held: its last frames fade out,
// as many as the hold still has of them. Lock held.
void fade_song_end(size_t chunk_frames, size_t end) {
    const size_t end_at = held_frames() - chunk_frames + end;
    const size_t length = std::min(end_at, silent_output.held_length);
    fade_out_frames(silent_output.held.data() + (end_at - length) * 2, length, 2);
    silent_output.song_faded = true;
}

// Pulls the mixer up to frame `target`, keeping the last held_length frames in the hold. Lock held.
void render_until(int64_t target) {
    const int channels = silent_output.channels;
    while (silent_output.frames_rendered < target) {
        const size_t frames =
            size_t(std::min<int64_t>(int64_t(CHUNK_FRAMES), target - silent_output.frames_rendered));
        silent_output.chunk.resize(frames * size_t(channels));
        const size_t end = mixer_render(silent_output.chunk.data(), frames, channels);
        if (channels == 2) {
            silent_output.held.insert(silent_output.held.end(), silent_output.chunk.begin(),
                                      silent_output.chunk.end());
        } else {
            for (const float sample : silent_output.chunk) {
                silent_output.held.push_back(sample); // mono as both channels
                silent_output.held.push_back(sample);
            }
        }
        if (end != MIXER_NO_END) fade_song_end(frames, end);
        silent_output.frames_rendered += int64_t(frames);
        silent_output.pulled.store(silent_output.frames_rendered);
        if (held_frames() > silent_output.held_length) write_held(held_frames() - silent_output.held_length);
    }
}

void render_to(int64_t target) {
    std::lock_guard<std::mutex> guard(silent_output.lock);
    render_until(target);
}

// The pulls of a run that records its sound: up to each refresh, from the timer's first on.
int64_t pulled_frames() {
    return silent_output.pulled.load();
}
int64_t pull_end(int64_t frame) {
    // The first refresh k whose frame_at(k * REFRESH_PERIOD) lies past `frame`.
    const MachineTime per_refresh = REFRESH_PERIOD * silent_output.rate;
    int64_t k = ((frame + 1) * DOT_CLOCK_HZ + per_refresh - 1) / per_refresh;
    k = std::max(k, silent_output.first_pull / REFRESH_PERIOD);
    return frame_at(refresh_start(k));
}
const OutputPulls* recording_pulls(int channels) {
    static const OutputPulls STEREO{2, pulled_frames, pull_end};
    static const OutputPulls MONO{1, pulled_frames, pull_end};
    return channels == 2 ? &STEREO : &MONO;
}

void on_refresh(void* /*context*/) {
    const int64_t target = frame_at(clock_now());
    silent_output.posted.store(target);
    if (mixing_thread_running())
        mixing_thread_post(target);
    else
        render_to(target);
}

// Fades the held frames from full gain to silence, unless the song's own end was faded. Lock held.
void fade_held() {
    if (!silent_output.song_faded) fade_out_frames(silent_output.held.data(), held_frames(), 2);
}

} // namespace

int32_t silent_output_open(const SoundRun& run, bool stereo) {
    {
        std::lock_guard<std::mutex> guard(silent_output.lock);
        silent_output.capturing = run.recording != nullptr;
        silent_output.rate = silent_output.capturing ? KIT_SILENT_DEVICE_RATE : KIT_SILENT_QUIET_RATE;
        silent_output.held_length = size_t(ramp_frames_at(silent_output.rate));
        silent_output.channels = stereo ? 2 : 1;
        silent_output.held.clear();
        silent_output.frames_rendered = frame_at(clock_now());
        silent_output.pulled.store(silent_output.frames_rendered);
        silent_output.posted.store(silent_output.frames_rendered);
        // In real time the clock's interrupt thread, which also runs the retrace timer, plays it.
        sound_tap_open(run.recording, silent_output.rate, 2,
                       clock_is_virtual() ? TapWriter::caller : TapWriter::own_thread);
    }
    if (silent_output.capturing && clock_is_virtual()) {
        mixing_thread_start(render_to);
        // Nobody hears a virtual run as it goes: its song may be decoded as fast as the machine can,
        // unless the program shows the song's position, which decoding ahead would make coarser.
        if (!run.song_position_shown) mixer_render_ahead(recording_pulls(silent_output.channels));
    }
    const MachineTime next_refresh = refresh_start(clock_now() / REFRESH_PERIOD + 1);
    silent_output.first_pull = next_refresh;
    if (silent_output.capturing) {
        silent_output.timer_id = clock_add_timer(next_refresh, REFRESH_PERIOD, on_refresh, nullptr);
    } else {
        // Unheard, the block's time is free: one dot after the retrace timer's point, so that in real
        // time the clock's thread serves both in one wake-up, the retrace timer first.
        const MachineTime first = next_refresh - RETRACE_TIMER_LEAD + 1;
        silent_output.timer_id =
            clock_add_timer(first, UNHEARD_BLOCK_REFRESHES * REFRESH_PERIOD, on_refresh, nullptr);
    }
    return silent_output.rate;
}

void silent_output_before_start() {
    mixing_thread_wait_idle();
    std::lock_guard<std::mutex> guard(silent_output.lock);
    silent_output.song_faded = false;
}

void silent_output_before_position() {
    // A song decoded ahead that surely goes on past the pulls handed out so far has not ended there:
    // a program that shows no position asks only that, and need not wait for the mixing thread.
    if (mixer_song_goes_on_past(silent_output.posted.load())) return;
    mixing_thread_wait_idle();
    if (silent_output.capturing) return; // read at each refresh, in one piece
    // Unheard, the music is mixed in long blocks: the position is brought up to now.
    std::lock_guard<std::mutex> guard(silent_output.lock);
    render_until(frame_at(clock_now()));
}

void silent_output_stop_module() {
    mixing_thread_wait_idle();
    std::lock_guard<std::mutex> guard(silent_output.lock);
    render_until(frame_at(clock_now()));
    fade_held();
    write_held(held_frames());
    mixer_detach();
}

void silent_output_close() {
    if (silent_output.timer_id == 0) return;
    clock_remove_timer(silent_output.timer_id); // without the lock: the timer's routine takes it
    silent_output.timer_id = 0;
    mixing_thread_stop();
    std::lock_guard<std::mutex> guard(silent_output.lock);
    render_until(frame_at(clock_now()));
    mixer_render_ahead(nullptr);
    if (mixer_plays_any()) fade_held();
    write_held(held_frames());
    sound_tap_close();
}
