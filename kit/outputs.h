// The two sound outputs: the host's audio device, fed from its own audio thread, and the silent
// device, rendered in step with the machine clock by a clock timer (into the capture's audio.wav
// in a virtual run with --capture, else nowhere).
#pragma once

#include <cstdint>

// Opens and starts a host output (name empty: the default output); false when it does not open.
bool host_output_open(const char* name, int32_t rate, bool stereo);
int32_t host_output_rate();
// Fades the playing module out on the device and takes it out of the mixer.
void host_output_stop_module();
void host_output_close();

// Opens the silent device, pulled at every refresh; returns the rate it mixes at.
int32_t silent_output_open(bool stereo);
// Renders up to now, so that the music's position is that of the machine's time.
void silent_output_catch_up();
// Renders up to now, fades the last frames out so that the stop falls exactly at now, and takes the
// module out of the mixer.
void silent_output_stop_module();
// Returns once the mixing of every refresh so far is done (a start or a position reads the mixer).
void silent_output_sync();
// Renders up to now and ends the output.
void silent_output_close();
