// The instruments of live.mod, sampled from recordings as a tracker musician did: ProTracker plays a
// sample at C-2 (BASE_NOTE, period 428) at the PAL Amiga's 7093789.2 / (2 x 428) = 8287 Hz and twice
// as fast an octave up, so each note is tuned to sound its voice's pitch at that rate, and drums are
// made for the rate of the note they are struck at. (Tuned for the 8363 Hz that PC trackers name
// instead, every note would sound 16 cents flat in the players, which count periods as the Amiga
// did.) Only the saw lead is synthesised, as a synthesiser's lead would have been.
#include "tools/make_data/music/compositions.h"
#include "tools/make_data/music/drums.h"
#include "tools/make_data/music/live_parts.h"
#include "tools/make_data/music/recordings.h"
#include "tools/make_data/music/tones.h"

namespace {

constexpr double PAL_CLOCK = 7093789.2; // Hz; a sample plays at PAL_CLOCK / (2 x period)
constexpr double BASE_RATE = PAL_CLOCK / (2.0 * 428);
constexpr double DRUM_RATE = PAL_CLOCK / (2.0 * 214);   // struck at C-3
constexpr double CYMBAL_RATE = PAL_CLOCK / (2.0 * 113); // struck at B-3

Sample looped(const char* name, const LoopedSignal& tone, uint8_t volume) {
    return finish_sample(name, tone.signal, tone.loop_start, tone.loop_length, volume, uint32_t(BASE_RATE));
}

Sample one_shot(const char* name, const Signal& signal, uint8_t volume) {
    return finish_sample(name, signal, 0, 0, volume, uint32_t(BASE_RATE));
}

size_t samples_in(double seconds) {
    return size_t(seconds * BASE_RATE);
}

// A recorded note tuned so that the base note sounds the voice's pitch, looped where it has settled.
Sample note(const char* name, const Recording& recording, double seconds, const Voice& voice,
            double shortest_loop, double longest_loop, uint8_t volume) {
    const Signal tone = tuned_recording(recording, seconds, BASE_RATE, voice.base_pitch);
    return looped(name, loop_in_waveform(tone, 0.97, samples_in(shortest_loop), samples_in(longest_loop)),
                  volume);
}

// The kick struck together with a crash cymbal, for the downbeats that open a section.
Sample kick_crash() {
    Signal mix = driven(drum_hit(KICK_POWER, 0.4, CYMBAL_RATE, 0.05), 3.0);
    mix_into(mix, drum_hit(CRASH_2, 1.3, CYMBAL_RATE, 0.4), 0.6);
    return one_shot("kick+crash", mix, 64);
}

// A sung chord sampled as one, as on a four-channel tracker: each tone taken from the recording
// nearest to it, the root sounding the voice's pitch at the base note.
Sample chord(const char* name, const Voice& voice, const Recording* recordings, const int* intervals,
             uint8_t volume) {
    Signal mix;
    for (int k = 0; k < 3; ++k) {
        const int pitch = voice.base_pitch + intervals[k];
        mix_into(mix, tuned_recording(recordings[k], 1.8, BASE_RATE, pitch), k == 0 ? 1.0 : 0.8);
    }
    return looped(name, loop_in_waveform(mix, 0.96, samples_in(0.3), samples_in(0.7)), volume);
}

Sample saw_lead() {
    ToneShape shape;
    shape.rate = BASE_RATE;
    shape.loop_length = 4054; // 128 cycles of middle C at the base rate
    shape.attack_seconds = 0.05;
    shape.bright_start = 12.0;
    shape.bright_end = 7.0;
    shape.bright_decay = 0.05;
    shape.level_start = 1.2;
    return looped("saw lead", additive_tone(shape, {{128, 1.0}, {129, 0.7}, {127, 0.5}}), 64);
}

} // namespace

// The free sample slots carry the credits and greetings, one line each, as trackers' musicians did.
constexpr const char* NOTES[] = {
    "live - a module by",
    "ziderev for vek42",
    "4 chn, 125 and 132 bpm",
    "",
    "greetings fly to:",
    "bitplane botanists",
    "scanline choir",
    "dither monks",
    "copperwolf",
    "retrace riders",
    "sinewave sisters",
    "vector bakery",
    "glimmerfrost",
    "blitter farmers",
    "null harbour",
    "rasterhund",
    "...and all the rest!",
    "",
    "use it in your demo",
};

std::vector<Sample> live_samples() {
    const Recording minor_tones[] = {CHOIR_AHH_A4, CHOIR_AHH_C5, CHOIR_AHH_D5};
    const Recording major_tones[] = {VOICES_OHH_C5, VOICES_OHH_F5, VOICES_OHH_F5};
    const int minor[] = {0, 3, 7}, major[] = {0, 4, 7};
    std::vector<Sample> samples(LIVE_INSTRUMENTS);
    samples[KICK - 1] = one_shot("kick", driven(drum_hit(KICK_STD, 0.3, DRUM_RATE, 0.05), 4.0), 64);
    samples[SNARE - 1] = one_shot("snare", driven(drum_hit(SNARE_STD, 0.3, DRUM_RATE, 0.08), 2.0), 58);
    samples[HAT - 1] = one_shot("closed hat", drum_hit(HAT_CLOSED, 0.12, CYMBAL_RATE, 0.04), 48);
    samples[OPEN_HAT - 1] = one_shot("open hat", drum_hit(HAT_HALF_OPEN, 0.45, CYMBAL_RATE, 0.15), 56);
    samples[KICK_CRASH - 1] = kick_crash();
    samples[TOM - 1] = one_shot("tom", driven(drum_hit(TOM_MED, 0.45, DRUM_RATE, 0.1), 2.0), 64);
    samples[BASS - 1] = note("bass", BASS_FINGER, 1.3, LIVE_BASS, 0.1, 0.3, 44);
    samples[PIANO_LEAD - 1] = note("e-piano", RHODES_C6, 1.4, LIVE_PIANO, 0.15, 0.4, 38);
    samples[SAW_LEAD - 1] = saw_lead();
    samples[PLUCK - 1] = note("arp pluck", HARP_A4, 0.59, LIVE_PLUCK, 0.05, 0.15, 28);
    samples[MINOR_PAD - 1] = chord("minor choir", LIVE_MINOR_PAD, minor_tones, minor, 64);
    samples[MAJOR_PAD - 1] = chord("major choir", LIVE_MAJOR_PAD, major_tones, major, 28);
    for (const char* line : NOTES) samples.push_back(Sample{line, {}, 0, 0, 0, 0, ""});
    return samples;
}
