// The instruments of gripnel.s3m, sampled from recordings. S3M stores each sample's playing rate at
// the base note, so every sample is kept at a rate of its own (drums at rates that keep their top
// end, tones at 22 or 11 kHz) and tuned by that playing rate, so that the base note sounds the pitch
// its Voice names. Only the riser's sweep is synthesised, as it would have been.
#include <cmath>

#include "tools/make_data/music/compositions.h"
#include "tools/make_data/music/drums.h"
#include "tools/make_data/music/gripnel_parts.h"
#include "tools/make_data/music/recordings.h"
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

Sample one_shot(const char* name, const Signal& signal, uint8_t volume, double rate) {
    return finish_sample(name, signal, 0, 0, volume, uint32_t(rate));
}

// A recorded note resampled to the rate the tracker keeps it at, with the rate at which its base
// note sounds the voice's pitch (the sample's C4 speed), looped where it has settled.
Sample note(const char* name, const Recording& recording, double seconds, double rate, const Voice& voice,
            double shortest_loop, double longest_loop, uint8_t volume) {
    const LoopedSignal tone = loop_in_waveform(recording_at_rate(recording, seconds, rate), 0.97,
                                               size_t(shortest_loop * rate), size_t(longest_loop * rate));
    const double base_rate = rate * std::pow(2.0, (voice.base_pitch - recording.pitch) / 12.0);
    return finish_sample(name, tone.signal, tone.loop_start, tone.loop_length, volume,
                         uint32_t(std::lround(base_rate)));
}

// The clap layered over a snare's body, so that the back beat has weight as well as snap.
Sample clap() {
    Signal mix = drum_hit(CLAP_HANDS, 0.3, 32000, 0.08);
    mix_into(mix, drum_hit(SNARE_1, 0.15, 32000, 0.05), 0.5);
    return one_shot(NAME[G_CLAP], mix, 48, 32000);
}

// A struck tubular bell, played once: its ring cut short and faded, since the tracker's channel is
// needed again within a bar or two.
Sample bell() {
    const double rate = 32000;
    Signal ring = recording_at_rate(TUBULAR_C7, 1.4, rate);
    fade_out_tail(ring, size_t(0.5 * rate));
    const double base_rate = rate * std::pow(2.0, (G_BELL_VOICE.base_pitch - TUBULAR_C7.pitch) / 12.0);
    return one_shot(NAME[G_BELL], ring, 44, base_rate);
}

} // namespace

std::vector<Sample> gripnel_samples() {
    std::vector<Sample> samples(GRIPNEL_INSTRUMENTS);
    samples[G_KICK - 1] =
        one_shot(NAME[G_KICK], driven(drum_hit(KICK_POWER_2, 0.35, 22050, 0.05), 3.0), 52, 22050);
    samples[G_CLAP - 1] = clap();
    samples[G_SNARE - 1] = one_shot(NAME[G_SNARE], drum_hit(SNARE_1, 0.3, 32000, 0.08), 48, 32000);
    samples[G_HAT - 1] = one_shot(NAME[G_HAT], drum_hit(HAT_808_CLOSED, 0.12, 44100, 0.04), 63, 44100);
    samples[G_OPEN_HAT - 1] = one_shot(NAME[G_OPEN_HAT], drum_hit(HAT_808_OPEN, 0.5, 44100, 0.2), 31, 44100);
    samples[G_CRASH - 1] = one_shot(NAME[G_CRASH], drum_hit(CRASH_1, 2.2, 32000, 0.8), 26, 32000);
    samples[G_TOM - 1] = one_shot(NAME[G_TOM], drum_hit(TOM_LOW, 0.5, 22050, 0.1), 40, 22050);
    samples[G_SWEEP - 1] = one_shot(NAME[G_SWEEP], sweep_signal(22050, 3.5, 28), 30, 22050);
    samples[G_BASS - 1] = note(NAME[G_BASS], BASS_PICKED, 1.2, 11025, G_BASS_VOICE, 0.1, 0.3, 40);
    samples[G_LEAD - 1] = note(NAME[G_LEAD], EPIANO_F6, 1.4, 22050, G_LEAD_VOICE, 0.15, 0.4, LEAD_VOLUME);
    samples[G_PLUCK - 1] = note(NAME[G_PLUCK], NYLON_E5, 0.9, 22050, G_PLUCK_VOICE, 0.05, 0.15, 17);
    samples[G_PAD - 1] = note(NAME[G_PAD], STRINGS_A4, 1.8, 22050, G_PAD_VOICE, 0.3, 0.7, PAD_VOLUME);
    samples[G_BELL - 1] = bell();
    samples[G_CHOIR - 1] = note(NAME[G_CHOIR], CHOIR_AHH_A4, 1.8, 22050, G_CHOIR_VOICE, 0.3, 0.7, PAD_VOLUME);
    for (size_t i = 0; i < samples.size(); ++i) samples[i].file_name = FILE_NAME[i + 1];
    return samples;
}
