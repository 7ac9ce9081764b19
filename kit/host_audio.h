// The host's audio layer under the host's output (host_audio_sdl.cpp natively, host_audio_web.cpp in
// the browser): started on demand, its devices, and whether an output opens.
#pragma once

#include <string>
#include <vector>

#include "kit/devices.h"
#include "platform/sound_run.h"

// Starts it if the run allows a device and the host has one; false when there is none.
bool host_audio_start(const SoundRun& run);
// A host output is present when it opens with these settings.
bool host_output_present(const KitSettings& settings);
// The host's output devices by name (empty when there is no host audio).
std::vector<std::string> host_output_names(const SoundRun& run);
// The sound system the host's audio layer plays through ("ALSA", "PulseAudio", ...).
std::string host_audio_driver_name();
// Ends the host's audio layer (kit_close).
void host_audio_stop();
