// Notes and drum hits cut from a recorded General MIDI instrument set (the files in recordings/, cut
// by tools/extract_recordings), and what a tracker musician's sampler did with them: the rate changed
// so that the sample sounds its note at the tracker's base rate, a loop found in the waveform where
// the sound settles, the tail faded.
#pragma once

#include <cstdint>
#include <string>

#include "tools/make_data/music/synth_core.h"
#include "tools/make_data/music/tones.h"

// A recording in the tree: its file (without ".s16"), the rate it was recorded at and the pitch it
// sounds (MIDI number; cents as the fraction).
struct Recording {
    const char* file;
    double rate;
    double pitch;
};

// The recording's samples in [-1, 1), at most `seconds` of them. Throws std::runtime_error when its
// file is missing or empty.
Signal read_recording(const Recording& recording, double seconds);

// Changes the rate by `factor` output samples per input sample: a windowed sinc whose cut-off stays
// below both rates' Nyquist frequency, so that nothing folds back.
Signal resample(const Signal& in, double factor);

// The recording made for a sample played at `rate` at the base note, sounding `pitch` there.
Signal tuned_recording(const Recording& recording, double seconds, double rate, double pitch);

// The recording at another rate, its pitch changed with it (drums, tuned by the note they are struck
// at).
Signal recording_at_rate(const Recording& recording, double seconds, double rate);

// A loop found in the waveform: its end at the last rising zero crossing before `end_fraction` of the
// signal, its start at the rising zero crossing between min_length and max_length samples earlier
// whose surroundings best match the end's; both on even samples (a MOD counts in words). The samples
// before the end are crossfaded into those before the start, so that the seam does not click; the
// signal is cut at the loop's end.
LoopedSignal loop_in_waveform(Signal signal, double end_fraction, size_t min_length, size_t max_length);

// One-shot: the recording at the rate, cut to `seconds` with the last `fade` seconds faded out.
Signal drum_hit(const Recording& recording, double seconds, double rate, double fade);

// Boosts a drum hit as a sample editor's gain with soft clipping did: the body louder against the
// attack, the peak unchanged.
Signal driven(Signal hit, double gain);

// The recordings in the tree, as tools/extract_recordings cut them from the FluidR3 GM SoundFont
// (MIT licence, recordings/README); the pitch is the one its instrument zone gives, the choir's
// corrected by ear to its sung pitch.
constexpr Recording KICK_STD{"kick_std", 44100, 36.06};
constexpr Recording SNARE_STD{"snare_std", 44100, 38};
constexpr Recording HAT_CLOSED{"hat_closed", 44100, 42};
constexpr Recording HAT_HALF_OPEN{"hat_half_open", 44100, 46};
constexpr Recording KICK_POWER{"kick_power", 44100, 36.06};
constexpr Recording CRASH_2{"crash_2", 44100, 57};
constexpr Recording TOM_MED{"tom_med", 44100, 47};
constexpr Recording BASS_FINGER{"bass_finger_a1", 22050, 34};
constexpr Recording RHODES_C6{"rhodes_c6", 22050, 72};
constexpr Recording HARP_A4{"harp_a4", 44100, 70};
constexpr Recording CHOIR_AHH_A4{"choir_ahh_a4", 32000, 56.8};
constexpr Recording CHOIR_AHH_C5{"choir_ahh_c5", 32000, 59.8};
constexpr Recording CHOIR_AHH_D5{"choir_ahh_d5", 32000, 62.8};
constexpr Recording VOICES_OHH_C5{"voices_ohh_c5", 20000, 60};
constexpr Recording VOICES_OHH_F5{"voices_ohh_f5", 28000, 66};
constexpr Recording KICK_POWER_2{"kick_power_2", 44100, 36.06};
constexpr Recording CLAP_HANDS{"clap", 44100, 39};
constexpr Recording SNARE_1{"snare_1_1", 44100, 40};
constexpr Recording HAT_808_CLOSED{"hat_808_closed", 44100, 42};
constexpr Recording HAT_808_OPEN{"hat_808_open", 44100, 44};
constexpr Recording CRASH_1{"crash_1", 44100, 49};
constexpr Recording TOM_LOW{"tom_low", 44100, 45};
constexpr Recording BASS_PICKED{"bass_picked_a1", 22050, 34};
constexpr Recording EPIANO_F6{"epiano_f6", 26000, 78};
constexpr Recording NYLON_E5{"nylon_e5", 44100, 63.98};
constexpr Recording STRINGS_A4{"strings_a4", 32000, 58};
constexpr Recording TUBULAR_C7{"tubular_c7", 44100, 84};
