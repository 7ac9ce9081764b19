// The instruments of gripnel.s3m. S3M stores each sample's playing rate at the base note, so every
// sample is made at a rate of its own: drums at rates that keep their top end, tones at the rate that
// makes the base note sound the pitch their Voice names.
#include <cmath>

#include "tools/make_data/music/compositions.h"
#include "tools/make_data/music/drums.h"
#include "tools/make_data/music/gripnel_parts.h"
#include "tools/make_data/music/instruments.h"
#include "tools/make_data/music/tones.h"

namespace {

// Each sample's name: what it is, and a line of the credits and greetings, as musicians wrote them.
constexpr const char* NAME[GRIPNEL_INSTRUMENTS + 1] = {
    "",
    "kick     gripnel",
    "clap     music by ziderev",
    "snare    for the vek42 show",
    "hat      greetings to",
    "open hat modem gardeners",
    "crash    palette pilots",
    "tom      quiet vertex",
    "sweep    zero page zoo",
    "bass     teal pelican",
    "lead     lumen cartel",
    "pluck    byte brigadiers",
    "strings  ohm sweet ohm",
    "bell     six foot sprites",
    "choir    and all the rest",
};

// The DOS file each sample was loaded from in the tracker.
constexpr const char* FILE_NAME[GRIPNEL_INSTRUMENTS + 1] = {
    "",          "KICK.SMP", "CLAP.SMP", "SNARE.SMP", "HIHAT.SMP",   "OPENHAT.SMP", "CRASH.SMP", "TOM.SMP",
    "SWEEP.SMP", "BASS.SMP", "LEAD.SMP", "PLUCK.SMP", "STRINGS.SMP", "BELL.SMP",    "CHOIR.SMP",
};

// Rate at which a cycle of the given length sounds the MIDI pitch.
uint32_t tone_rate(int cycle, int pitch) {
    return uint32_t(std::lround(440.0 * std::pow(2.0, (pitch - 69) / 12.0) * cycle));
}

Sample one_shot(const char* name, const Signal& signal, uint8_t volume, double rate) {
    return finish_sample(name, signal, 0, 0, volume, uint32_t(rate));
}

Sample looped(const char* name, const LoopedSignal& tone, uint8_t volume, uint32_t rate) {
    return finish_sample(name, tone.signal, tone.loop_start, tone.loop_length, volume, rate);
}

// The clap layered over a snare's body, so that the back beat has weight as well as snap.
Sample clap() {
    Signal mix = clap_signal(32000, 22);
    mix_into(mix, snare_signal(32000, 190.0, 0.2, 29), 0.5);
    return one_shot(NAME[G_CLAP], mix, 64, 32000);
}

// A picked bass string, made at half its playing rate's timing because it mostly plays an octave
// below its base note.
Sample bass() {
    const uint32_t rate = tone_rate(256, G_BASS_VOICE.base_pitch);
    PluckShape shape;
    shape.period = 256;
    shape.rate = rate / 2.0;
    shape.length = 1.1;
    shape.ring = 0.55;
    shape.smoothing = 0.5;
    shape.brightness = 0.4;
    shape.pick = 7;
    shape.seed = 31;
    return looped(NAME[G_BASS], plucked_string(shape), 44, rate);
}

// The lead: the FM electric piano of live.mod, made for this register. Its timing is set for an
// octave above the base note, where the themes lie, so that the bark and the tine stay short there;
// a lower index than live.mod's keeps the high notes from turning harsh.
Sample lead() {
    const uint32_t rate = tone_rate(64, G_LEAD_VOICE.base_pitch);
    PianoShape shape;
    shape.cycle = 64;
    shape.rate = rate * 2.0;
    shape.length = 1.5;
    shape.index_start = 2.0;
    shape.index_end = 0.45;
    shape.index_decay = 0.22;
    shape.amp_decay = 1.5;
    shape.tine = 0.4;
    return looped(NAME[G_LEAD], fm_piano(shape), LEAD_VOLUME, rate);
}

// A nylon-like plucked string for the arpeggios.
Sample pluck() {
    const uint32_t rate = tone_rate(64, G_PLUCK_VOICE.base_pitch);
    PluckShape shape;
    shape.period = 64;
    shape.rate = rate * 1.5;
    shape.length = 0.9;
    shape.ring = 0.35;
    shape.smoothing = 0.2;
    shape.brightness = 0.55;
    shape.pick = 5;
    shape.seed = 32;
    return looped(NAME[G_PLUCK], plucked_string(shape), 26, rate);
}

// The pads' common shape: a loop of 128 cycles of 128 samples, so that voices one or two cycles
// apart beat slowly, reached by a swell from silence rather than a struck attack.
ToneShape swell(uint32_t rate, double attack_seconds, double level_decay) {
    ToneShape shape;
    shape.loop_length = 128 * 128;
    shape.rate = rate;
    shape.attack_seconds = attack_seconds;
    shape.level_start = 0.0;
    shape.level_decay = level_decay;
    shape.fade_in = 0.0;
    return shape;
}

// A bowed entry: the tone rises over rise seconds to peak times its held level and settles down to it
// by the loop, so a held chord blooms and then recedes instead of sitting flat.
ToneShape bloom(uint32_t rate, double rise, double peak, double settle_seconds) {
    ToneShape shape = swell(rate, 0.9, settle_seconds);
    shape.fade_in = rise;
    shape.level_start = peak;
    return shape;
}

// Strings: five saws a few cents apart, a slow bow and a darker tone than the lead; partials up to
// about 6.8 kHz, rolled off above the seventh.
Sample pad() {
    const uint32_t rate = tone_rate(128, G_PAD_VOICE.base_pitch);
    ToneShape shape = bloom(rate, 0.12, 1.7, 0.25);
    shape.max_harmonic = 26;
    shape.bright_start = 3.0;
    shape.bright_end = 7.0;
    shape.bright_decay = 0.25;
    return looped(NAME[G_PAD],
                  additive_tone(shape, {{128, 1.0}, {129, 0.8}, {127, 0.8}, {130, 0.45}, {126, 0.45}}),
                  PAD_VOLUME, rate);
}

// A sung "ah": five voices a few cents apart through the vowel's formants, breathing in and settling,
// for the quiet sections where the strings would be too busy; partials up to about 8.9 kHz.
Sample choir() {
    const uint32_t rate = tone_rate(128, G_CHOIR_VOICE.base_pitch);
    ToneShape shape = bloom(rate, 0.16, 1.5, 0.3);
    shape.max_harmonic = 34;
    shape.bright_start = 2.5;
    shape.bright_end = 14.0;
    shape.bright_decay = 0.2;
    shape.formant = ah_vowel;
    return looped(NAME[G_CHOIR],
                  additive_tone(shape, {{128, 1.0}, {129, 0.7}, {127, 0.7}, {130, 0.4}, {126, 0.4}}),
                  PAD_VOLUME, rate);
}

// A struck bell: a hum an octave below, a prime in a beating pair, and the inharmonic partials of a
// struck bar, the higher ones dying first, over a strike of metallic noise. Timed, like the lead, for
// an octave above the base note.
Sample bell() {
    const uint32_t rate = tone_rate(64, G_BELL_VOICE.base_pitch);
    StruckBellShape shape;
    shape.cycle = 64;
    shape.rate = rate * 2.0;
    shape.length = 1.8;
    shape.strike = 0.35;
    shape.strike_decay = 0.004;
    shape.seed = 33;
    const std::vector<BellPartial> partials = {{0.5, 0.2, 1.6},   {1.0, 1.0, 1.1},    {1.0035, 0.3, 0.9},
                                               {2.0, 0.3, 0.6},   {2.76, 0.28, 0.35}, {4.07, 0.12, 0.2},
                                               {5.4, 0.12, 0.12}, {8.93, 0.06, 0.05}};
    return one_shot(NAME[G_BELL], struck_bell(shape, partials), 40, rate);
}

} // namespace

std::vector<Sample> gripnel_samples() {
    std::vector<Sample> samples(GRIPNEL_INSTRUMENTS);
    samples[G_KICK - 1] =
        one_shot(NAME[G_KICK], kick_signal(22050, {180.0, 50.0, 0.028, 0.13, 0.36, 0.3, 1.8}, 21), 56, 22050);
    samples[G_CLAP - 1] = clap();
    samples[G_SNARE - 1] = one_shot(NAME[G_SNARE], snare_signal(32000, 200.0, 0.24, 23), 50, 32000);
    samples[G_HAT - 1] =
        one_shot(NAME[G_HAT], cymbal_signal(44100, {0.05, 0.012, 9000.0, 0.7, 24}), 56, 44100);
    samples[G_OPEN_HAT - 1] =
        one_shot(NAME[G_OPEN_HAT], cymbal_signal(44100, {0.32, 0.09, 7000.0, 0.5, 25}), 36, 44100);
    samples[G_CRASH - 1] =
        one_shot(NAME[G_CRASH], cymbal_signal(32000, {2.2, 0.7, 3500.0, 0.3, 26}), 30, 32000);
    samples[G_TOM - 1] =
        one_shot(NAME[G_TOM], kick_signal(22050, {240.0, 120.0, 0.04, 0.16, 0.45, 0.2, 1.3}, 27), 28, 22050);
    samples[G_SWEEP - 1] = one_shot(NAME[G_SWEEP], sweep_signal(22050, 3.5, 28), 30, 22050);
    samples[G_BASS - 1] = bass();
    samples[G_LEAD - 1] = lead();
    samples[G_PLUCK - 1] = pluck();
    samples[G_PAD - 1] = pad();
    samples[G_BELL - 1] = bell();
    samples[G_CHOIR - 1] = choir();
    for (size_t i = 0; i < samples.size(); ++i) samples[i].file_name = FILE_NAME[i + 1];
    return samples;
}
