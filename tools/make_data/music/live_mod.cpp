// The score of live.mod: 13 patterns of four bars, about 100 seconds, then back to the second
// pattern. Channel 1 kick, snare and toms; 2 the lead (and the pads where it rests); 3 bass; 4 the
// hats, or in the sections without them pads, arpeggios or the lead's echo. With the drums on two
// channels, no hat cuts the kick's ring.
//
//   0 intro: pads, long bass notes, a hint of the tune            7 variation, second half
//   1 the groove starts                                           8 break: half-time, slow solo, pads
//   2-3 main theme                                                9 build-up: snare roll, fast arpeggio
//   4-5 main theme, varied, over plucked arpeggios                10-11 main theme with echo
//   6 variation: new chords, saw lead, gliding notes              12 outro, fading, back to 1
#include "tools/make_data/music/compositions.h"
#include "tools/make_data/music/live_parts.h"

namespace {

// Left, right, right, left: the drums and hats on the left, lead and bass on the right.
constexpr int DRUMS = 0, LEAD = 1, BASS_CH = 2, HATS = 3;

const std::vector<DrumHit> KIT = {
    {'k', KICK, 60, NO_VOLUME},
    {'s', SNARE, 60, NO_VOLUME},
    {'g', SNARE, 60, 22},
    {'h', HAT, 71, 22},
    {'H', HAT, 71, NO_VOLUME},
    {'o', OPEN_HAT, 71, NO_VOLUME},
    {'x', KICK_CRASH, 71, NO_VOLUME},
    {'t', TOM, 62, NO_VOLUME},
    {'u', TOM, 58, NO_VOLUME},
    {'v', TOM, 55, NO_VOLUME},
};

const char* const BEAT = "k...s...k.k.s...";
const char* const BEAT_PUSH = "k...s...k..ks...";
const char* const FILL_SNARE = "k...s...k.s.ssgs";
const char* const FILL_TOMS = "k...s...t.tuu.vv";
const char* const HAT_EIGHTHS = "h.H.h.H.h.H.h.Ho";
const char* const HAT_SIXTEENTHS = "hhHhhhHhhhHhhhHo";

const char* const THEME_1 = "E5:3 E5:3 D5:2 C5:4 A4:4 | F5:3 F5:3 E5:2 C5:4 A4:4 | "
                            "G5:3 E5:3 C5:2 D5:2 E5:2 G5:4 | D5:10 r:2 B4:2 D5:2";
const char* const THEME_2 = "E5:3 E5:3 D5:2 C5:4 A4:4 | F5:3 G5:3 A5:2 G5:4 F5:4 | "
                            "E5:3 D5:3 B4:2 G5:4 D5:4 | E5:4 G#5:4 B5:8";
const char* const THEME_1_VARIED = "E5:3 E5:3 D5:2 C5:2 D5:2 E5:2 C5:2 | F5:3 F5:3 E5:2 C5:2 A4:2 C5:4 | "
                                   "G5:3 A5:3 G5:2 E5:4 C5:4 | D5:6 E5:2 D5:4 B4:4";
const char* const THEME_2_VARIED = "E5:3 E5:3 D5:2 C5:4 A4:4 | F5:3 G5:3 A5:2 G5:2 F5:2 C5:2 F5:2 | "
                                   "G5:3 F5:3 D5:2 B4:4 G4:4 | G#4:4 B4:4 E5:4 G#5:4";
const char* const VARIATION_1 = "A5:6 G5:2 F5:4 D5:4 | B4:2 D5:2 G5:8 F5:2 G5:2 | "
                                "E5:6 D5:2 C5:4 G5:4 | A5:12 ~E5:4";
const char* const VARIATION_2 = "F5:6 E5:2 C5:4 A4:4 | D5:6 E5:2 G5:4 B5:4 | B5:6 A5:2 G#5:8 | E5:16";
const char* const SOLO = "E5:8 D5:4 C5:4 | A4:16 | C5:8 B4:4 A4:4 | F4:12 r:4";
const char* const RISE = "r:16 | r:16 | E4:4 G#4:4 B4:4 D5:4 | E5:8 ~B5:8";
const char* const TEASER = "r:16 | r:16 | G4:4 C5:4 E5:8 | D5:16";
const char* const CLOSING = "E5:8 D5:8 | C5:8 A4:8 | G4:8 C5:8 | B4:12 r:4";

const char* const MAIN = "Am F C G";
const char* const TURN = "Am F G E";

constexpr int BASS_LOW = 28;  // E1: bass roots from E1 up to D#2
constexpr int PAD_LOW = 53;   // F3
constexpr int PLUCK_LOW = 57; // A3

PhraseStyle lead_style() {
    PhraseStyle style;
    style.vibrato_from = 4;
    style.vibrato = 0x53;
    style.glide = 0x08;
    return style;
}

PhraseStyle fading_style() {
    PhraseStyle style = lead_style();
    style.vibrato = 0x54;
    style.fade_from = 8;
    style.fade = 0x01;
    return style;
}

// Bars of the kick and snare channel; with `crash` the first beat is the kick with the crash, which
// rings until the snare.
void drum_bars(Song& song, int bar, std::initializer_list<const char*> bars, bool crash) {
    const int first = bar;
    for (const char* pattern : bars) place_drums(song, bar_row(bar++), DRUMS, pattern, KIT);
    if (crash) place_drums(song, bar_row(first), DRUMS, "x", KIT);
}

void hat_bars(Song& song, int bar, int bars, const char* pattern) {
    for (int b = 0; b < bars; ++b) place_drums(song, bar_row(bar + b), HATS, pattern, KIT);
}

void lead(Song& song, int bar, const Voice& voice, const char* text, const PhraseStyle& style) {
    place_phrase(song, bar_row(bar), LEAD, voice, parse_phrase(text), style);
}

void intro(Song& song) {
    place_chord_samples(song, 0, HATS, LIVE_MINOR_PAD, LIVE_MAJOR_PAD, parse_chords(MAIN), PAD_LOW);
    place_bass(song, 0, BASS_CH, LIVE_BASS, parse_chords(MAIN), "R...............", BASS_LOW);
    place_drums(song, bar_row(2), DRUMS, "h...h...h...h.h.h.h.h.h.h.h.hHHH", KIT);
    lead(song, 0, LIVE_PIANO, TEASER, fading_style());

    place_chord_samples(song, 4, LEAD, LIVE_MINOR_PAD, LIVE_MAJOR_PAD, parse_chords(TURN), PAD_LOW);
    place_bass(song, 4, BASS_CH, LIVE_BASS, parse_chords(TURN), "R.O.R.O.R.O.R.O.", BASS_LOW);
    drum_bars(song, 4, {BEAT, BEAT, BEAT, FILL_SNARE}, true);
    hat_bars(song, 4, 4, HAT_EIGHTHS);
}

// Eight bars of the theme; the second voice on the hat channel is the hats, plucked arpeggios or the
// lead's echo.
enum class Second { hats, arpeggios, echo };

void main_theme(Song& song, int bar, const char* first, const char* second, Second with) {
    place_bass(song, bar, BASS_CH, LIVE_BASS, parse_chords(MAIN), "R.O.R.O.R.O.R.O.", BASS_LOW);
    place_bass(song, bar + 4, BASS_CH, LIVE_BASS, parse_chords(TURN), "R.O.R.O.R.ORO.5.", BASS_LOW);
    drum_bars(song, bar, {BEAT, BEAT, BEAT, BEAT_PUSH}, true);
    drum_bars(song, bar + 4, {BEAT, BEAT, BEAT_PUSH, with == Second::echo ? FILL_TOMS : FILL_SNARE}, true);
    lead(song, bar, LIVE_PIANO, first, lead_style());
    lead(song, bar + 4, LIVE_PIANO, second, lead_style());
    if (with == Second::echo) {
        echo_channel(song, bar_row(bar), 8 * ROWS_PER_BAR, LEAD, HATS, 3, 18);
    } else if (with == Second::arpeggios) {
        place_arpeggio(song, bar, HATS, LIVE_PLUCK, parse_chords(MAIN), 2, PLUCK_LOW);
        place_arpeggio(song, bar + 4, HATS, LIVE_PLUCK, parse_chords(TURN), 2, PLUCK_LOW);
    } else {
        hat_bars(song, bar, 7, HAT_SIXTEENTHS);
        hat_bars(song, bar + 7, 1, HAT_EIGHTHS);
    }
}

void variation(Song& song, int bar) {
    const auto first = parse_chords("Dm G C Am"), second = parse_chords("F G E E");
    place_bass(song, bar, BASS_CH, LIVE_BASS, first, "R..R..O.R..R..O.", BASS_LOW);
    place_bass(song, bar + 4, BASS_CH, LIVE_BASS, second,
               "R..R..O.R..R..O.R..R..O.R..R..O.R..R..O.R.O.R.O.R.O.R.O.R.O.RROO", BASS_LOW);
    drum_bars(song, bar, {BEAT_PUSH, BEAT_PUSH, BEAT_PUSH, BEAT_PUSH}, true);
    drum_bars(song, bar + 4, {BEAT_PUSH, BEAT_PUSH, BEAT, FILL_TOMS}, false);
    hat_bars(song, bar, 8, HAT_EIGHTHS);
    PhraseStyle style = lead_style();
    style.vibrato = 0x43;
    lead(song, bar, LIVE_SAW, VARIATION_1, style);
    lead(song, bar + 4, LIVE_SAW, VARIATION_2, style);
}

void break_and_build(Song& song, int bar) {
    const auto calm = parse_chords("Am Am F F"), build = parse_chords("Dm Dm E E");
    // The choir swells in on a volume slide over the first bar.
    place_chord_samples(song, bar, HATS, LIVE_MINOR_PAD, LIVE_MAJOR_PAD, calm, PAD_LOW);
    song.rows[size_t(bar_row(bar))][HATS].volume = 4;
    for (int row = bar_row(bar) + 1; row < bar_row(bar + 1); row += 2)
        put_effect(song, row, HATS, Effect::volume_slide, 0x01 << 4);
    place_bass(song, bar, BASS_CH, LIVE_BASS, calm, "R.......O.......", BASS_LOW);
    for (int row = bar_row(bar + 4) - 4; row < bar_row(bar + 4); ++row) // the bass dives into the build-up
        put_effect(song, row, BASS_CH, Effect::slide_down, 0x08);
    drum_bars(song, bar, {"x...o...k...o...", "k...o...k...o...", "k...o...k...o...", "k...o...k...o.k."},
              false);
    lead(song, bar, LIVE_PIANO, SOLO, fading_style());

    place_arpeggio(song, bar + 4, HATS, LIVE_PLUCK, build, 1, PLUCK_LOW);
    place_bass(song, bar + 4, BASS_CH, LIVE_BASS, build,
               "R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.RRRRRRRRRRRRRRRRRRRRRRRRRRRR^^^^", BASS_LOW);
    place_roll(song, bar_row(bar + 4), DRUMS, {'s', SNARE, 60, NO_VOLUME}, 4, 12, 64);
    lead(song, bar + 4, LIVE_PIANO, RISE, lead_style());
}

// The last bars fade on volume slides while the kick keeps time.
void outro(Song& song, int bar) {
    place_chord_samples(song, bar, HATS, LIVE_MINOR_PAD, LIVE_MAJOR_PAD, parse_chords(MAIN), PAD_LOW);
    for (int row = bar_row(bar + 2) + 1; row < bar_row(bar + 4); row += 2)
        if (song.rows[size_t(row)][HATS].note == NO_NOTE)
            put_effect(song, row, HATS, Effect::volume_slide, 0x01);
    place_bass(song, bar, BASS_CH, LIVE_BASS, parse_chords(MAIN), "R.......O...R...", BASS_LOW);
    drum_bars(song, bar, {BEAT, BEAT, "k.......k.......", "k.......s.s.ssss"}, true);
    lead(song, bar, LIVE_PIANO, CLOSING, fading_style());
}

} // namespace

Song compose_live() {
    Song song;
    song.title = "live";
    song.channels = 4;
    song.samples = live_samples();
    start_grid(song, 13);
    // Each pattern starts clean; what a section plays replaces the cut.
    for (int bar = 0; bar < 13 * BARS_PER_PATTERN; bar += BARS_PER_PATTERN)
        cut_channels(song, bar, {HATS, LEAD});
    intro(song);
    main_theme(song, 8, THEME_1, THEME_2, Second::hats);
    main_theme(song, 16, THEME_1_VARIED, THEME_2_VARIED, Second::arpeggios);
    variation(song, 24);
    break_and_build(song, 32);
    main_theme(song, 40, THEME_1, THEME_2, Second::echo);
    outro(song, 48);
    breathe_hats(song, HATS, HAT);
    add_loop_jump(song, 1);
    return song;
}
