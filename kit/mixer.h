// The mixer: renders the playing module as float frames for whichever output pulls them, with short
// gain ramps at the start and the stop so that neither clicks.
//
// Outputs pull from their own thread (the host device's audio thread, or the clock's timer), the
// program starts and stops the module from its thread; the mixer's lock keeps the two apart.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "kit/kit.h"
#include "kit/player_controls.h"
#include "platform/clock.h"

// Ramps last 5 ms: long enough to hide a step, short enough not to be heard as a fade.
constexpr int32_t RAMP_DIVISOR = 200;
constexpr int32_t ramp_frames_at(int32_t rate) {
    return rate / RAMP_DIVISOR;
}

// An output's pulls, for decoding a song ahead of them (see render_ahead.h).
struct OutputPulls {
    int channels;                       // 1 or 2, as the output pulls
    int64_t (*pulled)();                // the output frames pulled so far, while none is being pulled
    int64_t (*pull_end)(int64_t frame); // the end of the pull that begins at output frame `frame`
};
// Songs started from now on are decoded ahead of the output whose pulls these are; nullptr: in step
// with it, which also ends a decoding ahead. Only for an output that nobody hears as it plays.
void mixer_render_ahead(const OutputPulls* pulls);
// How often a song plays again after its first pass: MIXER_LOOP_FOREVER (the shows' music), or a
// count (0: once), after which the decoder has nothing more and the song has ended.
constexpr int32_t MIXER_LOOP_FOREVER = -1;
// Starts module from its beginning, rendered at rate, with a fade-in, played as `repeats` says. A
// song that ends is read until the decoder gives nothing more; silence follows. The output that
// pulls its last frames fades them out (see mixer_render), so that the end fades once.
// `subsong`: MIXER_SONG_START (order 0, row 0, as the shows start), or the decoder's subsong.
constexpr int32_t MIXER_SONG_START = -1;
void mixer_start(KitModule* module, int32_t rate, int32_t repeats, int32_t subsong = MIXER_SONG_START);
// Changes how often the playing song repeats from here on (a player's loop toggle).
void mixer_set_repeats(const KitModule* module, int32_t repeats);
// The host output's stop: the next frames fade out; then the mixer renders silence.
void mixer_request_fade_out();
// Waits until a requested fade-out has been rendered, or the timeout has passed.
void mixer_wait_faded(std::chrono::milliseconds timeout);
// Takes the module out of the mixer at once; the mixer renders silence from then on.
void mixer_detach();
bool mixer_plays(const KitModule* module);
bool mixer_plays_any();

// Fills frames interleaved frames of channels (1 or 2) at rate: the module, or silence. Returns
// MIXER_NO_END, or, in the pull where the song ended, how many of its frames are the song's: the
// output fades out the ramp's length of frames before that point, as far as it still holds them.
constexpr size_t MIXER_NO_END = SIZE_MAX;
size_t mixer_render(float* out, size_t frames, int channels);
// mixer_render for an output that holds no frames back: a song's end fades over the ramp's length
// within this pull, or over as much of it as lies in the pull.
void mixer_render_faded(float* out, size_t frames, int channels);
// Fades `count` interleaved frames from full gain towards silence (the last frame's gain is 0): the
// end of a stopped or ended song, as every output fades it.
void fade_out_frames(float* out, size_t count, int channels);

// How a device of its own keeps the song's time (see kit_set_pacing); machine by default.
void mixer_set_pacing(KitPacing pacing);
// As mixer_render_faded, for a device's pull at machine time `now`. With the machine's pacing, the song is
// where machine time says, counted from the module's start: a pull that finds it later than that by
// more than IN_STEP_TOLERANCE_DIVISOR allows (a device that started late, a program or a machine that
// stalled) fades it out, drops what has passed and fades it in at its place; the drop goes on over the next
// pulls, as silence, where it is longer than MOST_DROPPED_SECONDS_PER_PULL. Earlier than that is the device's
// own buffer, which it plays from, and is left alone.
void mixer_render_in_step(float* out, size_t frames, int channels, MachineTime now);
// The machine's clock goes on after a pause: the next pull in step puts the song on machine time
// again, however little it is off, and fades it in.
void mixer_realign_in_step();
// A pull of a device that plays in step may find the song this much later than machine time before
// the mixer drops the difference (a 25th of a second: more than a device's buffer of jitter).
constexpr int32_t IN_STEP_TOLERANCE_DIVISOR = 40;
// At most this many seconds of song are decoded and dropped in one pull (a few milliseconds' work).
constexpr int32_t MOST_DROPPED_SECONDS_PER_PULL = 3;

KitPosition mixer_position(const KitModule* module);
// True when the song, decoded ahead, surely goes on beyond the output's pulls up to output frame
// `pulled`: none of them will have ended it. False when that is not known yet (or it is not decoded
// ahead). Any thread, without waiting for the output.
bool mixer_song_goes_on_past(int64_t pulled);
// The song frame the next pull begins at: the playing module's frames rendered or dropped so far.
int64_t mixer_song_frame();

// A player's controls, for the playing module (nothing otherwise). Paused, the mixer renders silence
// and the position stands still.
void mixer_set_paused(const KitModule* module, bool paused);
// Moves playing to the start of the order `delta` orders from the current one (kept within the song);
// the position's time follows the song's own time there.
void mixer_skip_orders(const KitModule* module, int delta);
// Moves playing by `seconds` of the song's time (kept within the song).
void mixer_seek_seconds(const KitModule* module, double seconds);
// The decoder's gain in millibel (0: the kit's own level).
void mixer_set_gain(const KitModule* module, int32_t millibel);
// The level of each of the module's channels now (0 to 1), as many as fit in `count`; zeros when it
// does not play or its song is decoded ahead.
void mixer_channel_levels(const KitModule* module, float* levels, int count);
