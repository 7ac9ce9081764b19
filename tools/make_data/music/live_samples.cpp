// The instruments of live.mod. ProTracker plays a sample at about 8363 Hz at C-2 (BASE_NOTE) and
// twice as fast an octave up, so drums are made for the rate of the note they are struck at.
#include "tools/make_data/music/compositions.h"
#include "tools/make_data/music/drums.h"
#include "tools/make_data/music/instruments.h"
#include "tools/make_data/music/live_parts.h"
#include "tools/make_data/music/tones.h"

namespace {

constexpr double BASE_RATE = 8363.0;
constexpr double DRUM_RATE = BASE_RATE * 2.0; // struck at C-3
constexpr double CYMBAL_RATE = 31330.0;       // struck at B-3

Sample looped(const char* name, const LoopedSignal& tone, uint8_t volume) {
    return finish_sample(name, tone.signal, tone.loop_start, tone.loop_length, volume, uint32_t(BASE_RATE));
}

Sample one_shot(const char* name, const Signal& signal, uint8_t volume) {
    return finish_sample(name, signal, 0, 0, volume, uint32_t(BASE_RATE));
}

Sample kick_crash() {
    Signal mix = kick_signal(CYMBAL_RATE, KickShape{}, 11);
    mix_into(mix, cymbal_signal(CYMBAL_RATE, {1.6, 0.45, 4000.0, 0.35, 12}), 0.45);
    fade_out_tail(mix, 4000);
    return one_shot("kick+crash", mix, 64);
}

// A picked bass string: bright at the pick, mellow as it rings, the last two periods looped.
Sample bass() {
    PluckShape shape;
    shape.period = 128;
    shape.length = 1.6;
    shape.ring = 0.7;
    shape.smoothing = 0.45;
    shape.brightness = 0.35;
    shape.pick = 6;
    shape.seed = 7;
    return looped("bass", plucked_string(shape), 62);
}

// A short plucked string for the arpeggios.
Sample pluck() {
    PluckShape shape;
    shape.period = 32;
    shape.length = 0.7;
    shape.ring = 0.3;
    shape.smoothing = 0.12;
    shape.brightness = 0.6;
    shape.pick = 4;
    shape.seed = 8;
    return looped("arp pluck", plucked_string(shape), 40);
}

// The lead: an FM electric piano, its bark and tine at the attack mellowing into a warm tone.
Sample piano() {
    PianoShape shape;
    shape.cycle = 32;
    shape.length = 1.6;
    shape.index_start = 2.4;
    shape.index_end = 0.5;
    shape.index_decay = 0.3;
    shape.amp_decay = 1.4;
    shape.tine = 0.5;
    return looped("e-piano", fm_piano(shape), 64);
}

// A sung triad in one sample, just intonation so that every tone closes the loop; the root has 160
// cycles of 64 samples, and each tone has a partner with one cycle more for a slow chorus, all through
// the formants of an "ah", so that the pad sounds like a choir.
Sample chord_pad(const char* name, int64_t third_cycles) {
    ToneShape shape;
    shape.loop_length = 64 * 160;
    shape.attack_seconds = 0.35;
    shape.bright_start = 2.5;
    shape.bright_end = 14.0;
    shape.bright_decay = 0.2;
    shape.formant = ah_vowel;
    shape.level_start = 0.0;
    shape.level_decay = 0.15;
    shape.fade_in = 0.0;
    const std::vector<Oscillator> voices = {
        {160, 1.0}, {161, 0.7}, {third_cycles, 0.8}, {third_cycles + 1, 0.6}, {240, 0.8},
        {241, 0.6}, {80, 0.5}};
    return looped(name, additive_tone(shape, voices), 48);
}

Sample saw_lead() {
    ToneShape shape;
    shape.loop_length = 32 * 128;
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
    "live - a module by",   "ziderev for vek42",
    "4 chn, 121 to 132 bpm", "",
    "greetings fly to:",    "bitplane botanists",
    "scanline choir",       "dither monks",
    "copperwolf",           "retrace riders",
    "sinewave sisters",     "vector bakery",
    "glimmerfrost",         "blitter farmers",
    "null harbour",         "rasterhund",
    "...and all the rest!", "",
    "use it in your demo",
};

std::vector<Sample> live_samples() {
    std::vector<Sample> samples(LIVE_INSTRUMENTS);
    samples[KICK - 1] = one_shot("kick", kick_signal(DRUM_RATE, KickShape{}, 1), 64);
    samples[SNARE - 1] = one_shot("snare", snare_signal(DRUM_RATE, 190.0, 0.22, 2), 64);
    samples[HAT - 1] = one_shot("closed hat", cymbal_signal(CYMBAL_RATE, {0.07, 0.018, 6500.0, 0.5, 3}), 46);
    samples[OPEN_HAT - 1] =
        one_shot("open hat", cymbal_signal(CYMBAL_RATE, {0.36, 0.11, 6000.0, 0.5, 4}), 30);
    samples[KICK_CRASH - 1] = kick_crash();
    samples[TOM - 1] =
        one_shot("tom", kick_signal(DRUM_RATE, {230.0, 120.0, 0.04, 0.14, 0.3, 0.15, 1.3}, 5), 52);
    samples[BASS - 1] = bass();
    samples[PIANO_LEAD - 1] = piano();
    samples[SAW_LEAD - 1] = saw_lead();
    samples[PLUCK - 1] = pluck();
    samples[MINOR_PAD - 1] = chord_pad("minor choir", 192);
    samples[MAJOR_PAD - 1] = chord_pad("major choir", 200);
    for (const char* line : NOTES) samples.push_back(Sample{line, {}, 0, 0, 0, 0, ""});
    return samples;
}
