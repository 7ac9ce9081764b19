// The run's description for the sound kit, from what the platform's start-up chose.
#include "platform/sound_run.h"

#include "platform/internal/capture_internal.h"
#include "platform/internal/host.h"
#include "platform/internal/platform_internal.h"
#include "platform/start_point.h"

namespace {
const SoundRecording CAPTURE_RECORDING = {capture_sound_start, capture_sound_write};
} // namespace

SoundRun platform_sound_run() {
    return {host().plays_sound && !run_clock_is_virtual(), output_quiet,
            capture_takes_sound() ? &CAPTURE_RECORDING : nullptr, platform_song_position_shown(),
            platform_sound_subject()};
}
