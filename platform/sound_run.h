// What the platform tells the sound kit about the run, and where the run's sound is recorded. The kit's
// outputs read this description and nothing else of the platform's modes (the headless host, the
// start point, the capture's files).
#pragma once

#include <cstddef>
#include <cstdint>

// The recording of the run's sound (the capture's audio.wav, the --wav file).
struct SoundRecording {
    // An output starts at machine time now with this format; the recording holds silence up to now,
    // so that the sound keeps step with the pictures from machine time 0. The recording takes the
    // format of the first output; an output of another format is not recorded (a message says so).
    void (*start)(int32_t rate, int channels);
    // Interleaved frames as the output plays them (rounded to 16 bits, clipped). Any thread.
    void (*write)(const float* frames, size_t frame_count);
};

struct SoundRun {
    // A host's audio device may play: a run with a window that goes on in real time (the virtual
    // clock's time has nothing to do with the time a listener hears).
    bool device_allowed;
    // True while the run's output is still quiet: the prelude of a run that starts later in the show,
    // in virtual time. It turns false once, on the program's thread; any thread may ask.
    bool (*quiet)();
    // Where the sound is recorded; nullptr when the run records none.
    const SoundRecording* recording;
    // The program shows the playing song's order and row: they must be those of the frame just
    // played, so a recording in virtual time may not decode the song ahead of the clock.
    bool song_position_shown;
    // What the sound is, in the kit's lines about it: "the show", or "the song" of a player.
    const char* subject;
};

// The run as it stands now (the recording ends when its file fails).
SoundRun platform_sound_run();
