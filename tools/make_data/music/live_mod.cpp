// The score of live.mod: 13 patterns, about 95 seconds, then from the top. It is cut to the show
// moddemo plays it under at one tempo, 125, and 132 from the hook on: each section lasts as many rows
// as the show's phase beneath it (a longer ring in the intro and the breakdown, a held row after a
// flight's fill, a longer breath before the last hit), so that the picture, the credits, the pause
// before the turn, each flight and the final zoom begin on a downbeat within a few hundredths of a
// second, and the last hit lands where the zoom ends. The hit dies away within the second the show
// waits before it stops the music, so that the stop is not heard. Channel 1 kick, snare and toms; 2 the lead,
// the piano calling and the pluck answering; 3 bass; 4 the hats, or in the sections without them pads,
// arpeggios or the lead's echo, the hats between an arpeggio's notes. With the drums on two channels,
// no hat cuts the kick's ring.
//
//   intro (125 bpm)  ten rows and four bars: choir, the call of the hook  under the scroller
//   groove           five bars: breakbeat with ghost notes, pluck riff   under the picture
//   hook (132)       ten bars: piano calls, pluck answers; a stop         under the credits
//   breakdown        eleven rows of the stop's ring, three bars rising   pause, turn, tilts
//   flights          eight bars each: the saw's second theme, the hook with its echo,
//                    and the climax, the saw calling and the arpeggio answering
//   zoom             one bar of toms and a rising run, then the last hit on A minor; an outro
#include "tools/make_data/music/compositions.h"
#include "tools/make_data/music/live_parts.h"

#include <iterator>

namespace {

// Left, right, right, left: the drums and hats on the left, lead and bass on the right.
constexpr int DRUMS = 0, LEAD = 1, BASS_CH = 2, HATS = 3;

const std::vector<DrumHit> KIT = {
    {'k', KICK, 60, NO_VOLUME},
    {'s', SNARE, 60, NO_VOLUME},
    {'g', SNARE, 60, 14}, // ghost notes between the back beats
    {'G', SNARE, 60, 26},
    {'h', HAT, 71, 26},
    {'H', HAT, 71, NO_VOLUME},
    {'o', OPEN_HAT, 71, NO_VOLUME},
    {'x', KICK_CRASH, 71, NO_VOLUME},
    {'t', TOM, 62, NO_VOLUME},
    {'u', TOM, 58, NO_VOLUME},
    {'v', TOM, 55, NO_VOLUME},
};

// A broken beat: the second kick of the bar moves about, ghost snares lean into the back beats.
const char* const BREAK_A = "k...s..gk.k.s..g";
const char* const BREAK_B = "k..gs...k..ks.g.";
const char* const BREAK_C = "k.g.s..k..k.s.gG";
const char* const BREAK_D = "k..gs..gk...s.gk";
const char* const BREAK_E = "k.k.s..g..k.s..g";
const char* const DRIVE = "k.k.s..gk.k.s.gk";
const char* const FILL_SNARE = "k...s..gs.ssGsss";
const char* const FILL_TOMS = "k...s.g.t.tuu.vv";
const char* const HAT_A = "h.hHh.Hhh.hHh.Ho";
const char* const HAT_B = "h.H.hhH.h.H.hhHo";

// The hook: the piano calls over two bars, with a leap up and a syncopated fall; the pluck answers
// in the call's own rhythm a step lower. Its chords walk down by fourths, then turn to the dominant.
const char* const HOOK = "Am Dm G C";
const char* const HOOK_TURN = "F Dm E E";
const char* const CALL_1 = "A4:3 E5:3 A5:2 G5:3 E5:3 D5:2 | F5:3 A5:3 F5:2 D5:4 r:2 C5:2";
const char* const ANSWER_1 = "D5:3 G5:3 B5:2 A5:3 G5:3 D5:2 | E5:3 G5:3 E5:2 C5:4 r:4";
const char* const CALL_2 = "C5:3 F5:3 A5:2 C5:3 A5:3 G5:2 | F5:3 D5:3 A4:2 F5:4 r:2 E5:2";
const char* const ANSWER_2 = "G#4:3 B4:3 E5:2 G#5:3 E5:3 B4:2 | E5:3 G#5:3 B5:2 G#5:4 r:4";
// The climax's call holds its last note where the arpeggio answers underneath.
const char* const HELD_CALL_1 = "A4:3 E5:3 A5:2 G5:3 E5:3 D5:2 | F5:3 A5:3 F5:2 D5:8 | G5:16 | E5:12 r:4";
const char* const HELD_CALL_2 =
    "C5:3 F5:3 A5:2 C5:3 A5:3 G5:2 | F5:3 D5:3 A4:2 F5:8 | E5:8 G#5:8 | B5:12 r:4";

// The saw's second theme: a sixth up and down again, over a Neapolitan turn.
const char* const SECOND_CHORDS = "Dm Am Bb E";
const char* const SECOND_1 = "D5:3 A5:5 G5:2 F5:2 E5:2 D5:2 | C5:3 E5:3 A5:6 ~G5:2 E5:2 | "
                             "F5:3 D5:3 Bb4:2 D5:2 F5:2 Bb5:4 | G#5:6 B5:2 ~E5:8";
const char* const SECOND_2 = "D5:3 A5:5 G5:2 F5:2 E5:2 D5:2 | C5:3 E5:3 A5:4 C5:2 E5:2 A5:2 | "
                             "Bb5:3 A5:3 F5:2 D5:4 Bb4:4 | B4:4 D5:4 G#5:4 B5:4";

const char* const BREAKDOWN_CHORDS = "Dm F E";
const char* const BREAKDOWN_LEAD = "A5:8 F5:4 D5:4 | C5:6 A4:2 C5:4 F5:4 | E5:4 G#5:4 B5:8";
const char* const TEASER = "r:10 | A4:3 E5:3 A5:2 G5:3 E5:3 D5:2 | F5:3 A5:3 F5:2 D5:8 | r:16 | r:16";
const char* const RUN = "E4:2 G#4:2 B4:2 E5:2 G#5:2 B5:6";
const char* const LAST = "A5:28 r:4";

// A riff of chord tones (digits, as for broken chords), syncopated across the beat.
const char* const RIFF = "0..2..3.1..2.3.1";

const char* const BASS_A = "R..R..O..R.5O.b.";
const char* const BASS_B = "R.^RR.O.^.R.O5.R";
const char* const BASS_DRIVE = "R.O.R.O5OR.O.RbO";

constexpr int BASS_LOW = 28;  // E1: bass roots from E1 up to D#2
constexpr int PAD_LOW = 53;   // F3
constexpr int PLUCK_LOW = 57; // A3

// The sections: first row and tempo. Each lasts as long as the show's phase under it.
struct Section {
    int row;
    uint8_t tempo;
};
constexpr Section INTRO{0, 125}, GROOVE{74, 125}, HOOK_SECTION{154, 132}, BREAKDOWN{314, 132},
    FLIGHT_1{373, 132}, FLIGHT_2{502, 132}, FLIGHT_3{630, 132}, ZOOM{759, 132}, END{777, 132};
constexpr Section SECTIONS[] = {INTRO,    GROOVE,   HOOK_SECTION, BREAKDOWN, FLIGHT_1,
                                FLIGHT_2, FLIGHT_3, ZOOM,         END};
constexpr int PATTERNS = 13;

int bar(const Section& section, int k) {
    return section.row + bar_row(k);
}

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

PhraseStyle answer_style() {
    PhraseStyle style;
    style.volume = 56;
    return style;
}

void drum_bars(Song& song, int row, std::initializer_list<const char*> bars) {
    for (const char* pattern : bars) {
        place_drums(song, row, DRUMS, pattern, KIT);
        row += ROWS_PER_BAR;
    }
}

void crash(Song& song, int row) {
    place_drums(song, row, DRUMS, "x", KIT);
}

void hat_bars(Song& song, int row, int bars, const char* pattern) {
    for (int b = 0; b < bars; ++b) place_drums(song, row + bar_row(b), HATS, pattern, KIT);
}

// Where the pluck's broken chords or arpeggio take the fourth channel, the hats keep time on the rows
// between its notes: each stroke cuts the pluck's short tail, and the arpeggio stops for it, so the
// hats never drop out under a figure. A row where the pluck strikes a note keeps it.
const char* const HATS_BETWEEN = ".h.h.H.h.h.h.H.h";

void hats_between(Song& song, int row, int bars) {
    for (int r = row; r < row + bars * ROWS_PER_BAR; ++r) {
        const char symbol = HATS_BETWEEN[size_t((r - row) % ROWS_PER_BAR)];
        Cell& cell = song.rows[size_t(r)][HATS];
        if (symbol == '.' || (cell.note != NO_NOTE && cell.effect != Effect::arpeggio)) continue;
        cell = {};
        place_drums(song, r, HATS, std::string(1, symbol), KIT);
    }
}

void phrase(Song& song, int row, int channel, const Voice& voice, const char* text,
            const PhraseStyle& style) {
    place_phrase(song, row, channel, voice, parse_phrase(text), style);
}

void intro(Song& song) {
    const int first = bar(INTRO, 0) + 10; // after ten rows of choir
    place_chord_samples(song, bar(INTRO, 0), HATS, LIVE_MINOR_PAD, LIVE_MAJOR_PAD, parse_chords("Am"),
                        PAD_LOW);
    place_chord_samples(song, first + bar_row(1), HATS, LIVE_MINOR_PAD, LIVE_MAJOR_PAD,
                        parse_chords("Dm G C"), PAD_LOW);
    place_bass(song, bar(INTRO, 0), BASS_CH, LIVE_BASS, parse_chords("Am"), "R.......", BASS_LOW);
    place_bass(song, first, BASS_CH, LIVE_BASS, parse_chords(HOOK), "R.......R.....5.", BASS_LOW);
    phrase(song, bar(INTRO, 0), LEAD, LIVE_PIANO, TEASER, fading_style());
    place_drums(song, first + bar_row(2), DRUMS, "h...h...h..gh.h.h.h.h.h.hhs.sGgs", KIT);
}

// Under the picture: the beat and the pluck's riff alone, then a bar of toms.
void groove(Song& song) {
    const auto chords = parse_chords("Am Dm Am E E");
    drum_bars(song, bar(GROOVE, 0), {BREAK_A, BREAK_B, BREAK_A, BREAK_C, FILL_TOMS});
    crash(song, bar(GROOVE, 0));
    hat_bars(song, bar(GROOVE, 0), 4, HAT_A);
    hat_bars(song, bar(GROOVE, 4), 1, HAT_B); // the hats ride through the toms' bar
    place_bass(song, bar(GROOVE, 0), BASS_CH, LIVE_BASS, chords, BASS_A, BASS_LOW);
    place_broken_chords(song, bar(GROOVE, 0), LEAD, LIVE_PLUCK, chords, RIFF, PLUCK_LOW, 56);
}

// Under the hook's eight bars, after their drums: a crash at each half and the bass on its chords.
void hook_frame(Song& song, int row, const char* first_bass, const char* second_bass) {
    crash(song, row);
    crash(song, row + bar_row(4));
    place_bass(song, row, BASS_CH, LIVE_BASS, parse_chords(HOOK), first_bass, BASS_LOW);
    place_bass(song, row + bar_row(4), BASS_CH, LIVE_BASS, parse_chords(HOOK_TURN), second_bass, BASS_LOW);
}

// The hook over eight bars: the piano's calls and the pluck's answers on the lead channel.
void hook(Song& song, int row, const Voice& caller) {
    phrase(song, row, LEAD, caller, CALL_1, lead_style());
    phrase(song, row + bar_row(2), LEAD, LIVE_PLUCK, ANSWER_1, answer_style());
    phrase(song, row + bar_row(4), LEAD, caller, CALL_2, lead_style());
    phrase(song, row + bar_row(6), LEAD, LIVE_PLUCK, ANSWER_2, answer_style());
}

void hook_section(Song& song) {
    const int row = bar(HOOK_SECTION, 0);
    drum_bars(song, row, {BREAK_A, BREAK_B, BREAK_A, BREAK_C, BREAK_A, BREAK_B, BREAK_A, FILL_SNARE});
    drum_bars(song, bar(HOOK_SECTION, 8), {BREAK_B, "k..gs...k.s.ssGs"});
    hook_frame(song, row, BASS_A, BASS_B);
    hat_bars(song, row, 7, HAT_A);
    hat_bars(song, bar(HOOK_SECTION, 7), 1, HAT_B);
    hat_bars(song, bar(HOOK_SECTION, 8), 2, HAT_B);
    place_bass(song, bar(HOOK_SECTION, 8), BASS_CH, LIVE_BASS, parse_chords("Am E"),
               "R..R..O..R.5O.b.R.R.R.R.R.RRRRRR", BASS_LOW);
    hook(song, row, LIVE_PIANO);
    phrase(song, bar(HOOK_SECTION, 8), LEAD, LIVE_PIANO, "A5:12 G5:2 E5:2 | G#5:8 B5:8", lead_style());
}

// The stop rings under the pause; the tune comes back half-time and rises into the first flight.
void breakdown(Song& song) {
    const int row = bar(BREAKDOWN, 0);
    const int first = row + 11;
    crash(song, row);
    place_bass(song, row, BASS_CH, LIVE_BASS, parse_chords("Am"), "R.......", BASS_LOW);
    place_chord_samples(song, first, HATS, LIVE_MINOR_PAD, LIVE_MAJOR_PAD, parse_chords(BREAKDOWN_CHORDS),
                        PAD_LOW);
    place_bass(song, first, BASS_CH, LIVE_BASS, parse_chords(BREAKDOWN_CHORDS),
               "R.......O...R...R.......O..5O...", BASS_LOW);
    place_bass(song, first + bar_row(2), BASS_CH, LIVE_BASS, parse_chords("E"), "R.R.R.R.RRRRRRRR", BASS_LOW);
    cut_channels(song, row, {LEAD});
    phrase(song, first, LEAD, LIVE_PIANO, BREAKDOWN_LEAD, fading_style());
    drum_bars(song, first, {"k.......s......g", "k.....k.s...k..g"});
    place_roll(song, first + bar_row(2), DRUMS, {'s', SNARE, 60, NO_VOLUME}, 1, 16, 60);
}

void second_theme(Song& song) {
    const int row = bar(FLIGHT_1, 0);
    drum_bars(song, row, {BREAK_C, BREAK_E, BREAK_C, BREAK_D, BREAK_C, BREAK_B, BREAK_E, FILL_TOMS});
    crash(song, row);
    hat_bars(song, row, 7, HAT_B);
    hat_bars(song, bar(FLIGHT_1, 7), 1, HAT_A);
    place_bass(song, row, BASS_CH, LIVE_BASS, parse_chords(SECOND_CHORDS), BASS_B, BASS_LOW);
    place_bass(song, bar(FLIGHT_1, 4), BASS_CH, LIVE_BASS, parse_chords(SECOND_CHORDS), BASS_A, BASS_LOW);
    PhraseStyle style = lead_style();
    style.vibrato = 0x43;
    phrase(song, row, LEAD, LIVE_SAW, SECOND_1, style);
    phrase(song, bar(FLIGHT_1, 4), LEAD, LIVE_SAW, SECOND_2, style);
}

// The hook again, the lead's echo bouncing on the fourth channel.
void hook_with_echo(Song& song) {
    const int row = bar(FLIGHT_2, 0);
    drum_bars(song, row, {BREAK_D, BREAK_B, BREAK_E, BREAK_C, BREAK_D, BREAK_E, BREAK_C, FILL_SNARE});
    hook_frame(song, row, BASS_A, BASS_B);
    hook(song, row, LIVE_PIANO);
    echo_channel(song, row, 8 * ROWS_PER_BAR, LEAD, HATS, 3, 24);
}

// The climax: the saw calls and holds, the arpeggio answers underneath, the drums drive.
void climax(Song& song) {
    const int row = bar(FLIGHT_3, 0);
    drum_bars(song, row, {DRIVE, BREAK_B, DRIVE, BREAK_C, DRIVE, BREAK_B, DRIVE, FILL_TOMS});
    hook_frame(song, row, BASS_DRIVE, BASS_DRIVE);
    PhraseStyle style = lead_style();
    style.vibrato = 0x44;
    phrase(song, row, LEAD, LIVE_SAW, HELD_CALL_1, style);
    phrase(song, bar(FLIGHT_3, 4), LEAD, LIVE_SAW, HELD_CALL_2, style);
    hat_bars(song, row, 2, HAT_A);
    place_broken_chords(song, bar(FLIGHT_3, 2), HATS, LIVE_PLUCK, parse_chords("G C"), "0.1.2.3.2.3.4.3.",
                        PLUCK_LOW, 48);
    hat_bars(song, bar(FLIGHT_3, 4), 2, HAT_A);
    place_broken_chords(song, bar(FLIGHT_3, 6), HATS, LIVE_PLUCK, parse_chords("E E"), "0.1.2.3.2.3.4.3.",
                        PLUCK_LOW, 48);
    hats_between(song, bar(FLIGHT_3, 2), 2);
    hats_between(song, bar(FLIGHT_3, 6), 2);
}

// A bar of toms and a rising run under the zoom, a breath; the last hit on A minor where it ends,
// falling silent within the second before the show stops the music; then the hook's call once
// more, softly, before the song starts again.
void ending(Song& song) {
    const int zoom = bar(ZOOM, 0);
    place_drums(song, zoom, DRUMS, "k.t.t.u.u.vvss..", KIT);
    put_effect(song, zoom + 13, DRUMS, Effect::retrigger, 3);
    place_arpeggio(song, zoom, HATS, LIVE_PLUCK, parse_chords("E"), 2, PLUCK_LOW);
    hats_between(song, zoom, 1);
    place_bass(song, zoom, BASS_CH, LIVE_BASS, parse_chords("E"), "R.R.R.R.O.O.O.O.", BASS_LOW);
    phrase(song, zoom, LEAD, LIVE_SAW, RUN, lead_style());
    rest_all(song, zoom + 14, 4); // the breath before the hit

    const int hit = bar(END, 0);
    crash(song, hit);
    place_bass(song, hit, BASS_CH, LIVE_BASS, parse_chords("Am"), "R...............", BASS_LOW, 64);
    place_chord_samples(song, hit, HATS, LIVE_MINOR_PAD, LIVE_MAJOR_PAD, parse_chords("Am"), PAD_LOW, 64);
    PhraseStyle held = lead_style();
    held.vibrato = 0x44;
    phrase(song, hit, LEAD, LIVE_SAW, "A5:12 r:4", held);
    fade_all(song, hit + 1, 8, 0x02);

    const int outro = hit + ROWS_PER_BAR;
    place_chord_samples(song, outro, HATS, LIVE_MINOR_PAD, LIVE_MAJOR_PAD, parse_chords("F Am"), PAD_LOW);
    phrase(song, outro, LEAD, LIVE_PIANO, "A4:3 E5:3 A5:2 G5:3 E5:3 D5:2 | E5:12 r:4", fading_style());
    place_bass(song, outro, BASS_CH, LIVE_BASS, parse_chords("F Am"), "R.......O.......", BASS_LOW);
    for (int r = outro + bar_row(1) + 1; r < outro + bar_row(2); r += 2)
        if (song.rows[size_t(r)][HATS].note == NO_NOTE) put_effect(song, r, HATS, Effect::volume_slide, 0x02);
}

} // namespace

Song compose_live() {
    Song song;
    song.title = "live";
    song.channels = 4;
    song.samples = live_samples();
    start_grid(song, PATTERNS);
    // Each section is written over what the one before let ring past its end.
    void (*const parts[])(Song&) = {intro,        groove,         hook_section, breakdown,
                                    second_theme, hook_with_echo, climax,       ending};
    for (size_t k = 0; k < std::size(parts); ++k) {
        clear_rows_from(song, SECTIONS[k].row);
        parts[k](song);
    }
    breathe_hats(song, HATS, HAT);
    uint8_t tempo = 0;
    for (const Section& s : SECTIONS)
        if (s.tempo != tempo) set_tempo(song, s.row, tempo = s.tempo);
    add_loop_jump(song, 0);
    return song;
}
