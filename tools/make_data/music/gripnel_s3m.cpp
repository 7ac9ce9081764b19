// The score of gripnel.s3m: 24 patterns of four bars at 135 beats per minute, about 171 seconds,
// then back to the first groove.
//
//   0-1 intro: a choir swells in, bell motif, hats; a snare roll and a sweep lead in
//   2-3 the groove: four-on-the-floor, off-beat bass, plucked arpeggios bouncing left and right
//   4-7 main theme, the second time with an echo panned from side to side
//   8-9 arpeggio section over a falling line of chords
//   10-13 second theme with glides, the second time with a second voice
//   14 break: no drums, choir and a slow solo;  15 build-up: roll, sweep, rising lead, a moment of silence
//   16-19 main theme in two voices, then with the bell's counter-melody
//   20-21 second theme again, in two voices;  22-23 outro: the groove thins out to choir and bell
#include "tools/make_data/music/compositions.h"
#include "tools/make_data/music/gripnel_parts.h"

namespace {

enum Channel {
    KICK_CH,
    SNARE_CH,
    HAT_CH,
    BASS_CH,
    LEAD_CH,
    ECHO_CH,
    PAD_CH,
    PAD_CH_2,
    PAD_CH_3,
    ARP_CH,
    FX_CH,
    CHANNELS
};

const std::vector<uint8_t> PANNING = {8, 8, 10, 8, 6, 10, 3, 8, 12, 5, 9};

const std::vector<DrumHit> KIT = {
    {'k', G_KICK, BASE_NOTE, NO_VOLUME},
    {'c', G_CLAP, BASE_NOTE, NO_VOLUME},
    {'s', G_SNARE, BASE_NOTE, NO_VOLUME},
    {'g', G_SNARE, BASE_NOTE, 24},
    {'h', G_HAT, BASE_NOTE, 36},
    {'H', G_HAT, BASE_NOTE, NO_VOLUME},
    {'o', G_OPEN_HAT, BASE_NOTE, NO_VOLUME},
    {'x', G_CRASH, BASE_NOTE, NO_VOLUME},
    {'t', G_TOM, 52, NO_VOLUME},
    {'u', G_TOM, 48, NO_VOLUME},
    {'v', G_TOM, 44, NO_VOLUME},
    {'w', G_SWEEP, BASE_NOTE, NO_VOLUME},
};

const char* const CHORDS_A = "Dm Bb F C";
const char* const CHORDS_A2 = "Dm Bb C A";
const char* const CHORDS_B = "Gm Dm Bb C";
const char* const CHORDS_B2 = "Gm Dm A A";
const char* const CHORDS_FALL = "Dm C Bb A";

const char* const THEME_1 = "A5:3 A5:3 G5:2 F5:3 F5:3 E5:2 | D5:3 D5:3 F5:2 G5:4 F5:4 | "
                            "A5:3 A5:3 G5:2 F5:3 F5:3 C6:2 | C6:4 Bb5:4 A5:4 G5:4";
const char* const THEME_2 = "A5:3 A5:3 G5:2 F5:3 F5:3 E5:2 | D5:3 D5:3 F5:2 Bb5:6 A5:2 | "
                            "G5:3 G5:3 A5:2 Bb5:3 A5:3 G5:2 | E5:4 A5:4 C#6:8";
const char* const SECOND_1 = "Bb5:6 A5:2 G5:4 D5:4 | F5:6 E5:2 D5:4 A4:4 | D5:2 F5:2 Bb5:8 A5:2 G5:2 | "
                             "G5:8 ~C6:4 Bb5:4";
const char* const SECOND_2 = "Bb5:6 A5:2 G5:4 D6:4 | D6:4 C6:4 A5:8 | C#6:6 B5:2 A5:4 E5:4 | A5:12 r:4";
const char* const SOLO = "F5:8 D5:8 | Bb4:12 C5:4 | D5:8 Bb4:4 G4:4 | D5:16";
const char* const RISE = "r:16 | r:16 | D5:4 F5:4 A5:4 D6:4 | ~E6:14 r:2";
const char* const BELL_A = "A5:6 F5:2 D5:8 | Bb5:6 F5:2 D5:8 | A5:6 F5:2 C5:8 | G5:6 E5:2 C5:8";
const char* const BELL_A2 = "A5:6 F5:2 D5:8 | Bb5:6 F5:2 D5:8 | G5:6 E5:2 C5:8 | E5:6 C#5:2 A4:8";
const char* const COUNTER_A = "F5:8 A5:8 | D5:8 F5:8 | C5:8 A5:8 | E5:8 G5:8";
const char* const COUNTER_A2 = "F5:8 A5:8 | D5:8 F5:8 | E5:8 G5:8 | C#5:8 E5:8";

const char* const ARP_FIGURE = "0212 3212 0212 4232";
const char* const FAST_FIGURE = "0234 3202 3454 3234";

constexpr int BASS_LOW = 33;  // A1
constexpr int PAD_LOW = 57;   // A3
constexpr int PLUCK_LOW = 62; // D4
constexpr int LEAD_LOW = 62;  // D4, the fast broken chords of the lead

PhraseStyle lead_style() {
    PhraseStyle style;
    style.vibrato_from = 4;
    style.vibrato = 0x53;
    style.glide = 0x0A;
    return style;
}

PhraseStyle echo_style(uint8_t volume) {
    PhraseStyle style = lead_style();
    style.volume = volume;
    return style;
}

PhraseStyle bell_style() {
    PhraseStyle style;
    style.cut_rests = false;
    return style;
}

void drums(Song& song, int bar, Channel channel, const char* pattern, int bars) {
    for (int b = 0; b < bars; ++b) place_drums(song, bar_row(bar + b), channel, pattern, KIT);
}

void hit(Song& song, int bar, Channel channel, const char* pattern) {
    place_drums(song, bar_row(bar), channel, pattern, KIT);
}

void phrase(Song& song, int bar, Channel channel, const Voice& voice, const char* text,
            const PhraseStyle& style) {
    place_phrase(song, bar_row(bar), channel, voice, parse_phrase(text), style);
}

// A second voice under the lead, on chord tones, a little quieter.
void harmony(Song& song, int bar, const char* text, const char* chords) {
    place_phrase(song, bar_row(bar), ECHO_CH, G_LEAD_VOICE,
                 harmony_below(parse_phrase(text), parse_chords(chords)), echo_style(LEAD_VOLUME * 4 / 7));
}

void pads(Song& song, int bar, const char* chords, uint8_t volume = NO_VOLUME) {
    place_held_chords(song, bar, PAD_CH, G_PAD_VOICE, parse_chords(chords), PAD_LOW, volume);
}

// The choir instead of the strings, for the intro, the break and the outro.
void choir(Song& song, int bar, const char* chords) {
    place_held_chords(song, bar, PAD_CH, G_CHOIR_VOICE, parse_chords(chords), PAD_LOW, NO_VOLUME);
}

// Four bars of the full groove: kick, clap, hats, bass and pads; with `fill` the fourth bar ends in a fill.
void groove(Song& song, int bar, const char* chords, const char* bass, bool fill) {
    drums(song, bar, KICK_CH, "k...k...k...k...", 3);
    hit(song, bar + 3, KICK_CH, fill ? "k...k...k...k.kk" : "k...k...k...k...");
    drums(song, bar, SNARE_CH, "....c.......c...", 3);
    hit(song, bar + 3, SNARE_CH, fill ? "....c.......sgss" : "....c.......c..c");
    drums(song, bar, HAT_CH, "hho.hho.hho.hho.", 4); // each open hat rings until the beat
    place_bass(song, bar, BASS_CH, G_BASS_VOICE, parse_chords(chords), bass, BASS_LOW);
    pads(song, bar, chords);
}

void crash(Song& song, int bar) {
    hit(song, bar, FX_CH, "x");
}

const char* const OFFBEAT_BASS = "^.R.^.R.^.R.^.RO";
const char* const ROLLING_BASS = "^RRR^RRR^RRR^ROO";

void intro(Song& song) {
    choir(song, 0, CHORDS_A);
    for (int channel = PAD_CH; channel <= PAD_CH_3; ++channel)
        ramp_volume(song, 0, channel, 32, 2, PAD_VOLUME);
    phrase(song, 0, ARP_CH, G_BELL_VOICE, BELL_A, bell_style());
    hit(song, 2, FX_CH, "w");

    choir(song, 4, CHORDS_A2);
    phrase(song, 4, ARP_CH, G_BELL_VOICE, BELL_A2, bell_style());
    drums(song, 4, HAT_CH, "..h...h...h...h.", 2);
    drums(song, 6, HAT_CH, "h.h.h.h.h.h.h.h.", 1);
    drums(song, 7, HAT_CH, "hhhhhhhhhhhhhhhh", 1);
    place_bass(song, 4, BASS_CH, G_BASS_VOICE, parse_chords(CHORDS_A2), "R...............", BASS_LOW);
    place_roll(song, bar_row(7), SNARE_CH, {'s', G_SNARE, BASE_NOTE, 0}, 1, 10, 50);
    hit(song, 6, FX_CH, "w");
}

void first_groove(Song& song) {
    crash(song, 8);
    groove(song, 8, CHORDS_A, OFFBEAT_BASS, false);
    groove(song, 12, CHORDS_A2, OFFBEAT_BASS, true);
    place_broken_chords(song, 8, ARP_CH, G_PLUCK_VOICE, parse_chords(CHORDS_A), ARP_FIGURE, PLUCK_LOW);
    place_broken_chords(song, 12, ARP_CH, G_PLUCK_VOICE, parse_chords(CHORDS_A2), ARP_FIGURE, PLUCK_LOW);
    pan_alternately(song, bar_row(8), 8 * ROWS_PER_BAR, ARP_CH, 3, 12);
}

// Main theme over eight bars; echo: the lead's echo three rows late, harmony: a second voice below.
enum class Second { none, echo, harmony };

void main_theme(Song& song, int bar, Second second, bool counter) {
    crash(song, bar);
    groove(song, bar, CHORDS_A, OFFBEAT_BASS, false);
    groove(song, bar + 4, CHORDS_A2, OFFBEAT_BASS, true);
    phrase(song, bar, LEAD_CH, G_LEAD_VOICE, THEME_1, lead_style());
    phrase(song, bar + 4, LEAD_CH, G_LEAD_VOICE, THEME_2, lead_style());
    if (second == Second::echo) {
        echo_channel(song, bar_row(bar), 8 * ROWS_PER_BAR, LEAD_CH, ECHO_CH, 3, LEAD_VOLUME * 3 / 7);
        pan_alternately(song, bar_row(bar), 8 * ROWS_PER_BAR, ECHO_CH, 2, 13);
    } else if (second == Second::harmony) {
        harmony(song, bar, THEME_1, CHORDS_A);
        harmony(song, bar + 4, THEME_2, CHORDS_A2);
    }
    if (counter) {
        phrase(song, bar, ARP_CH, G_BELL_VOICE, COUNTER_A, bell_style());
        phrase(song, bar + 4, ARP_CH, G_BELL_VOICE, COUNTER_A2, bell_style());
    } else {
        place_broken_chords(song, bar, ARP_CH, G_PLUCK_VOICE, parse_chords(CHORDS_A), ARP_FIGURE, PLUCK_LOW,
                            16);
        place_broken_chords(song, bar + 4, ARP_CH, G_PLUCK_VOICE, parse_chords(CHORDS_A2), ARP_FIGURE,
                            PLUCK_LOW, 16);
    }
}

// Fast broken chords on the lead with an echo, over a falling line of chords.
void arpeggio_section(Song& song, int bar) {
    crash(song, bar);
    for (int half = 0; half < 2; ++half) {
        const int b = bar + 4 * half;
        groove(song, b, CHORDS_FALL, ROLLING_BASS, half == 1);
        drums(song, b, SNARE_CH, "....s.......s...", 3); // a dry snare instead of the clap, for contrast
        drums(song, b, HAT_CH, "h.H.h.H.h.H.h.Ho", 4);
        place_broken_chords(song, b, LEAD_CH, G_PLUCK_VOICE, parse_chords(CHORDS_FALL), FAST_FIGURE,
                            LEAD_LOW);
    }
    echo_channel(song, bar_row(bar), 8 * ROWS_PER_BAR, LEAD_CH, ECHO_CH, 3, 18);
    pan_alternately(song, bar_row(bar), 8 * ROWS_PER_BAR, ECHO_CH, 1, 14);
    hit(song, bar + 7, FX_CH, "......t..t..u...");
}

void second_theme(Song& song, int bar, bool with_harmony) {
    crash(song, bar);
    groove(song, bar, CHORDS_B, ROLLING_BASS, false);
    groove(song, bar + 4, CHORDS_B2, ROLLING_BASS, true);
    PhraseStyle style = lead_style();
    phrase(song, bar, LEAD_CH, G_LEAD_VOICE, SECOND_1, style);
    phrase(song, bar + 4, LEAD_CH, G_LEAD_VOICE, SECOND_2, style);
    if (with_harmony) {
        harmony(song, bar, SECOND_1, CHORDS_B);
        harmony(song, bar + 4, SECOND_2, CHORDS_B2);
    }
    place_broken_chords(song, bar, ARP_CH, G_PLUCK_VOICE, parse_chords(CHORDS_B), "0.1.2.1.3.2.1.2.",
                        PLUCK_LOW, 18);
    place_broken_chords(song, bar + 4, ARP_CH, G_PLUCK_VOICE, parse_chords(CHORDS_B2), "0.1.2.1.3.2.1.2.",
                        PLUCK_LOW, 18);
}

void break_and_build(Song& song, int bar) {
    crash(song, bar);
    choir(song, bar, "Bb Bb Gm Gm");
    place_bass(song, bar, BASS_CH, G_BASS_VOICE, parse_chords("Bb Bb Gm Gm"), "R...............", BASS_LOW);
    PhraseStyle solo = lead_style();
    solo.vibrato = 0x54;
    solo.fade_from = 8;
    solo.fade = 0x01;
    phrase(song, bar, LEAD_CH, G_LEAD_VOICE, SOLO, solo);
    echo_channel(song, bar_row(bar), 4 * ROWS_PER_BAR, LEAD_CH, ECHO_CH, 6, LEAD_VOLUME / 3);
    phrase(song, bar, ARP_CH, G_BELL_VOICE, "r:8 D6:8 | r:8 F5:8 | r:8 D6:8 | r:8 Bb5:8", bell_style());

    const int build = bar + 4;
    const char* const chords = "Bb C Dm A";
    pads(song, build, chords);
    for (int channel = PAD_CH; channel <= PAD_CH_3; ++channel)
        ramp_volume(song, bar_row(build), channel, 62, PAD_VOLUME / 2, PAD_VOLUME * 2);
    place_bass(song, build, BASS_CH, G_BASS_VOICE, parse_chords(chords),
               "R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.RRRRRRRRRRRRRRRRRRRRRRRRRRRRRR^.", BASS_LOW);
    place_roll(song, bar_row(build), SNARE_CH, {'s', G_SNARE, BASE_NOTE, 0}, 4, 8, 56);
    drums(song, build, HAT_CH, "h.h.h.h.h.h.h.h.", 2);
    drums(song, build + 2, HAT_CH, "hhhhhhhhhhhhhhhh", 2);
    drums(song, build + 2, KICK_CH, "k...k...k...k...", 1);
    hit(song, build + 3, KICK_CH, "k.k.k.k.kkkkkk..");
    hit(song, build + 2, FX_CH, "w");
    phrase(song, build, LEAD_CH, G_LEAD_VOICE, RISE, lead_style());
    for (int channel = PAD_CH; channel <= ARP_CH; ++channel)
        put_note(song, bar_row(build + 4) - 2, channel, NOTE_OFF, 0);
}

void outro(Song& song, int bar) {
    crash(song, bar);
    drums(song, bar, KICK_CH, "k...k...k...k...", 3);
    drums(song, bar, HAT_CH, "..o...o...o...o.", 4);
    drums(song, bar + 4, HAT_CH, "..h...h...h...h.", 4);
    place_bass(song, bar, BASS_CH, G_BASS_VOICE, parse_chords(CHORDS_A), OFFBEAT_BASS, BASS_LOW);
    place_bass(song, bar + 4, BASS_CH, G_BASS_VOICE, parse_chords(CHORDS_A2), "R.......R.......", BASS_LOW);
    choir(song, bar, CHORDS_A);
    choir(song, bar + 4, CHORDS_A2);
    place_broken_chords(song, bar, ARP_CH, G_PLUCK_VOICE, parse_chords(CHORDS_A), ARP_FIGURE, PLUCK_LOW, 16);
    phrase(song, bar + 4, ARP_CH, G_BELL_VOICE, BELL_A2, bell_style());
    phrase(song, bar, LEAD_CH, G_LEAD_VOICE, "r:16 | r:16 | r:16 | r:16 | A4:16 | D5:16 | E5:16 | C#5:12 r:4",
           echo_style(LEAD_VOLUME * 2 / 5));
    hit(song, bar + 7, SNARE_CH, "........g.g.gsss");
}

} // namespace

Song compose_gripnel() {
    Song song;
    song.title = "gripnel";
    song.channels = CHANNELS;
    song.panning = PANNING;
    song.tempo = 135;
    song.master_volume = 72;
    song.samples = gripnel_samples();
    start_grid(song, 24);
    // Each pattern starts clean; what a section plays replaces the cut.
    for (int bar = 0; bar < 24 * BARS_PER_PATTERN; bar += BARS_PER_PATTERN)
        cut_channels(song, bar, {LEAD_CH, ECHO_CH, ARP_CH});
    intro(song);
    first_groove(song);
    main_theme(song, 16, Second::none, false);
    main_theme(song, 24, Second::echo, false);
    arpeggio_section(song, 32);
    second_theme(song, 40, false);
    second_theme(song, 48, true);
    break_and_build(song, 56);
    main_theme(song, 64, Second::harmony, false);
    main_theme(song, 72, Second::harmony, true);
    second_theme(song, 80, true);
    outro(song, 88);
    add_loop_jump(song, 2);
    breathe_hats(song, HAT_CH, G_HAT);
    return song;
}
