// Decoding the song ahead of its listener. In a virtual run that records its sound, nobody hears the
// frames when they are made: the song's decoding (nearly all of a capture's sound work) need not wait
// for machine time to reach them. A thread of its own decodes the song from its start, as fast as it
// can, into a bounded ring; the mixer takes the frames from the ring in the same order, so the sound is
// the very same. Only the song's order and row are coarser: they are those at the end of the block of
// frames the last one taken came from, which is why a program that shows them is never rendered ahead.
#pragma once

#include <libopenmpt/libopenmpt.hpp>

#include <cstddef>
#include <cstdint>

// Where the song stood after the frames taken so far (at the end of their block).
struct RenderAheadPosition {
    int32_t order;
    int32_t row;
};

// The pieces the decoder is read in. Its output depends, in its last bits, on where each read begins
// (it steps its ramps from there), so the decoder reads the song in the very pieces the output would
// have read it in step: the output's pulls, split where the mixer splits them itself.
struct RenderAheadPieces {
    int64_t (*pull_end)(int64_t frame); // the end of the output's pull that begins at output frame `frame`
    int64_t origin;                     // the output frame of the song's frame 0
    int64_t from;                       // the song frame the decoding begins at
    int64_t splits[2];                  // song frames where the mixer splits a pull (none: <= from)
};

// Starts decoding `music` from where it stands, at `rate`, in `channels` (1 or 2) interleaved, in the
// given pieces. The module belongs to the decoding thread until render_ahead_stop. Where the system
// refuses the thread, nothing decodes ahead (render_ahead_running is false).
void render_ahead_start(openmpt::module& music, int32_t rate, int channels, const RenderAheadPieces& pieces);
bool render_ahead_running();
// How far the song surely goes on, in song frames: those decoded in full reads so far (the song's
// end, where a read gives fewer, lies beyond them). Any thread, without waiting.
int64_t render_ahead_sure_frames();
// Takes the next `frames` frames into out, waiting for the decoding where it has not got there yet.
// Fewer only where the decoder failed: it gives no frame after a failure.
size_t render_ahead_take(float* out, size_t frames);
RenderAheadPosition render_ahead_position();
// Ends the decoding and drops what was not taken; the module is the caller's again.
void render_ahead_stop();
