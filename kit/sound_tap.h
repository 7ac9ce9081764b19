// The tap on the kit's sound: whichever output plays it, every frame that leaves the mixer through
// the output (as the device takes it, or as the silent device would have played it) passes here, and
// the tap hands it to the run's recording. So a capture has its sound in every clock and with every
// output, and no output knows where its sound is recorded.
//
// The recording writes files, with system calls and under a lock that the program's thread takes
// too. An output that plays in real time, on a device's audio thread or the clock's interrupt thread,
// must not wait for either: it opens the tap with a writer of its own, and the tap only copies its
// frames into a ring (atomics, no lock, no system call) that a thread of the tap writes out. Only an
// output that renders in step with the clock (the silent device) waits when the ring is full, since
// its frames are the music itself; a device's pull never does (see sound_tap_pulled).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/clock.h"
#include "platform/sound_run.h"

enum class TapWriter : uint8_t {
    caller,    // the thread that hands the frames writes them (in step with a virtual clock)
    own_thread // a thread of the tap writes them from a ring
};

// An output starts at this format; `recording` (nullptr: none) takes what the tap sees until it closes.
void sound_tap_open(const SoundRecording* recording, int32_t rate, int channels, TapWriter writer);
// Interleaved frames of the open output's format, as they leave it, in step with machine time. Any
// thread, one at a time.
void sound_tap(const float* frames, size_t frame_count);
// The frames of a device's pull at machine time `now`, from the device's audio thread: never waits
// (where the ring is full, the frames are silence in the recording). Where the device took none for
// a while (it started late, or the program or the machine stalled) the recording gets the silence it
// played meanwhile, so that it keeps step with the pictures.
void sound_tap_pulled(const float* frames, size_t frame_count, MachineTime now);
// Writes what the ring holds and ends the tap's writer; called once no output hands it frames.
void sound_tap_close();
