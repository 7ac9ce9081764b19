// The score of gripnel.s3m: 23 patterns, about 160 seconds, then from the top. It is cut to the
// show s3mdemo plays it under at 131 beats a minute, and 140 from the breakdown after the zoom's
// pause on: each section lasts as many rows as the show's phase beneath it (the intro's first chord
// held two rows longer, a bar of the dominant and a beat of snare added where the phases run long),
// so that every flight, the zoom, the scroller, the picture, the credits and the picture show begin
// on a downbeat within a few hundredths of a second, and the last hit lands as the sixth picture is
// complete; its chord dies away before the closing logo, where the show stops the music.
//
//   intro (131 bpm)     three bars: choir, the bell's motif, a roll          turn and tilts
//   flight 1            the groove: four to the floor, ghost notes, the pluck's figure
//   flight 2           the hook: the piano calls with an octave leap, the pluck answers
//   flight 3           the second theme, gliding, in two voices
//   zoom                a bar of toms into a hit that rings through the pause
//   scroller (140)      breakdown: choir and bell, no kick, rising at the end
//   picture             hook and second theme with the full band
//   credits             half time: the bell calls, the piano answers; a build
//   picture show        the climax: the hook in two voices with the bell's counter-line
//   end                 the last hit on D minor dying away, an outro of the motif and the hook
#include "tools/make_data/music/compositions.h"
#include "tools/make_data/music/gripnel_parts.h"

#include <iterator>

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
    {'g', G_SNARE, BASE_NOTE, 14}, // ghost notes around the back beat
    {'G', G_SNARE, BASE_NOTE, 24},
    {'h', G_HAT, BASE_NOTE, 22},
    {'i', G_HAT, BASE_NOTE, 31},
    {'H', G_HAT, BASE_NOTE, 40},
    {'o', G_OPEN_HAT, BASE_NOTE, NO_VOLUME},
    {'x', G_CRASH, BASE_NOTE, NO_VOLUME},
    {'t', G_TOM, 52, NO_VOLUME},
    {'u', G_TOM, 48, NO_VOLUME},
    {'v', G_TOM, 44, NO_VOLUME},
    {'w', G_SWEEP, BASE_NOTE, NO_VOLUME},
};

const char* const FOUR = "k...k...k...k...";
const char* const FOUR_PUSH = "k...k...k...k..k";
const char* const FOUR_SKIP = "k...k..kk...k...";
const char* const CLAP_FILL = "....c...g.g.sGss";
// The drummer's bars, played in turn through the song, so that no two neighbouring bars are the same:
// off-beat hats with soft (h), middle (i) and accented (H) strokes and an open hat only where a phrase
// turns; the clap's ghost notes move about, and now and then the kick skips or pushes.
const char* const HAT_BARS[8] = {"..H...H.h.H...H.", "h.H.i.H...H.h.Hi", "..H..hH...H.i.H.",
                                 "i.H.h.H.i.Hh..H.", "..H.i.H.h.H...Hh", "h.H...Hi..H.h.H.",
                                 "..Hh..H.i.H.h.Hi", "i.H...H.h.Hi..H."};
const char* const CLAP_BARS[8] = {"....c..g....c.g.", "..g.c.......c..G", "....c.....g.c...",
                                  "....c..g..g.c..g", "..g.c.......c.g.", "....c...g...c..G",
                                  "....c..g....c...", "..g.c.....g.c.gG"};
const char* const KICK_BARS[8] = {
    FOUR, FOUR, FOUR_SKIP, FOUR, FOUR, "k...k...k...k..k", FOUR, "k...k..kk...k..."};
const char* const HATS_TURN = "..H...H...H.h.o.";

// i - v - iv - VI, then to the dominant; the second theme from VI down to the dominant and home.
const char* const CHORDS_A = "Dm Am Gm Bb";
const char* const CHORDS_A2 = "Dm Am Gm A";
const char* const CHORDS_B = "Bb Gm A Dm";
const char* const CHORDS_B2 = "Bb Gm A A";
const char* const CALL_CHORDS = "Dm Am";

// The hook: the piano leaps an octave and falls back across the beat; the pluck answers in broken
// chords, and the second answer climbs to the top.
const char* const CALL_1 = "D5:2 D6:3 A5:3 F5:2 G5:2 A5:4 | r:2 E5:2 A5:3 C6:3 B5:2 A5:2 E5:2";
const char* const CALL_2 = "D5:2 D6:3 A5:3 F5:2 G5:2 A5:4 | r:2 C6:2 B5:3 A5:3 G5:2 E5:4";
const char* const ANSWER_1 = "G4:2 Bb4:2 D5:3 G5:3 F5:2 D5:2 Bb4:2 | F5:2 D5:2 Bb4:3 F5:3 D5:2 Bb4:4";
const char* const ANSWER_2 = "Bb4:2 D5:2 G5:3 Bb5:3 A5:2 G5:2 D5:2 | C#5:2 E5:2 A5:3 C#6:3 E6:6";
// The second theme: up a fourth, glide down, a leap of a sixth, a long fall home.
const char* const SECOND_1 = "F5:4 Bb5:4 ~A5:2 G5:2 F5:4 | D5:3 G5:3 Bb5:2 D6:6 C6:2 | "
                             "C#6:3 A5:3 E5:2 G5:4 ~F5:2 E5:2 | D5:6 F5:2 A5:8";
const char* const SECOND_2 = "F5:4 Bb5:4 ~A5:2 G5:2 F5:4 | D5:3 G5:3 Bb5:2 D6:4 Bb5:2 G5:2 | "
                             "E5:3 A5:3 C#6:2 E6:8 | ~D6:4 C#6:4 A5:8";
// The bell's motif, the hook's first gesture slowed down; and its counter-line for the climax.
const char* const MOTIF = "D5:2 D6:3 A5:3 F5:8 | D5:2 D6:3 Bb5:3 F5:8 | E5:2 E6:3 C#6:3 A5:8";
const char* const COUNTER_A = "F6:6 E6:2 D6:8 | E6:6 C6:2 A5:8 | D6:6 Bb5:2 G5:8 | F5:6 G5:2 Bb5:8";
const char* const COUNTER_A2 = "F6:6 E6:2 D6:8 | E6:6 C6:2 A5:8 | D6:6 Bb5:2 G5:8 | E5:6 A5:2 C#6:8";
// Half time: the bell asks over two bars, the piano answers over two.
const char* const BELL_ASK = "D6:4 A5:4 F5:6 G5:2 | F5:12 r:4";
const char* const PIANO_REPLY = "r:2 Bb4:2 D5:2 G5:6 F5:4 | E5:4 C#5:4 A4:8";
const char* const RISE = "D5:4 F5:4 Bb5:4 D6:4 | E5:4 G5:4 C6:4 E6:4 | C#6:4 ~E6:8 r:4";

const char* const ARP_FIGURE = "0.21.3.20.21.4.2";
const char* const PULSE_BASS = "R..R.OR..R.OR.5O";
const char* const OFF_BASS = "^.R.^.RO^.R.^R.O";

constexpr int BASS_LOW = 33;  // A1
constexpr int PAD_LOW = 57;   // A3
constexpr int PLUCK_LOW = 62; // D4

// The sections: first row and tempo. Each lasts as long as the show's phase under it.
struct Section {
    int row;
    uint8_t tempo;
};
constexpr Section INTRO{0, 131}, FLIGHT_1{50, 131}, FLIGHT_2{178, 131}, FLIGHT_3{305, 131}, ZOOM{433, 131},
    SCROLLER{457, 140}, PICTURE{553, 140}, CREDITS{813, 140}, SHOW{1004, 140}, END{1244, 140};
constexpr Section SECTIONS[] = {INTRO,    FLIGHT_1, FLIGHT_2, FLIGHT_3, ZOOM,
                                SCROLLER, PICTURE,  CREDITS,  SHOW,     END};
constexpr int PATTERNS = 23;

int bar(const Section& section, int k) {
    return section.row + bar_row(k);
}

PhraseStyle lead_style() {
    PhraseStyle style;
    style.vibrato_from = 4;
    style.vibrato = 0x53;
    style.glide = 0x0A;
    return style;
}

PhraseStyle quiet_style(uint8_t volume) {
    PhraseStyle style = lead_style();
    style.volume = volume;
    return style;
}

PhraseStyle struck_style(uint8_t volume = NO_VOLUME) {
    PhraseStyle style;
    style.volume = volume;
    style.cut_rests = false;
    return style;
}

void drums(Song& song, int row, Channel channel, const char* pattern, int bars) {
    for (int b = 0; b < bars; ++b) place_drums(song, row + bar_row(b), channel, pattern, KIT);
}

void hit(Song& song, int row, Channel channel, const char* pattern) {
    place_drums(song, row, channel, pattern, KIT);
}

void phrase(Song& song, int row, Channel channel, const Voice& voice, const char* text,
            const PhraseStyle& style) {
    place_phrase(song, row, channel, voice, parse_phrase(text), style);
}

// A second voice under the lead, a little quieter: held chord tones that move by small steps.
void harmony(Song& song, int row, const char* text, const char* chords) {
    place_phrase(song, row, ECHO_CH, G_LEAD_VOICE, held_harmony(parse_phrase(text), parse_chords(chords)),
                 quiet_style(LEAD_VOLUME * 4 / 7));
}

void echo(Song& song, int row, int bars) {
    echo_channel(song, row, bars * ROWS_PER_BAR, LEAD_CH, ECHO_CH, 3, LEAD_VOLUME * 3 / 7);
    pan_alternately(song, row, bars * ROWS_PER_BAR, ECHO_CH, 2, 13);
}

void strings(Song& song, int row, const char* chords, uint8_t volume = NO_VOLUME) {
    place_held_chords(song, row, PAD_CH, G_PAD_VOICE, parse_chords(chords), PAD_LOW, volume);
}

void choir(Song& song, int row, const char* chords) {
    place_held_chords(song, row, PAD_CH, G_CHOIR_VOICE, parse_chords(chords), PAD_LOW, NO_VOLUME);
}

void swell_pads(Song& song, int row, int rows, uint8_t from, uint8_t to) {
    for (int channel = PAD_CH; channel <= PAD_CH_3; ++channel)
        ramp_volume(song, row, channel, rows, from, to);
}

// Bars of the band, one per chord: kick, clap with its ghosts, hats, bass and strings; with `last`
// the last bar ends in a fill, otherwise it pushes into the next.
void band(Song& song, int row, const char* chord_names, const char* bass, bool last) {
    const std::vector<Chord> chords = parse_chords(chord_names);
    const int bars = int(chords.size());
    for (int b = 0; b < bars; ++b) {
        const int at = row + bar_row(b);
        const int turn = (at / ROWS_PER_BAR) % 8; // the drummer's place in his eight bars
        const bool final_bar = b == bars - 1;
        hit(song, at, KICK_CH, final_bar ? (last ? "k...k...k...k.kk" : FOUR_PUSH) : KICK_BARS[turn]);
        hit(song, at, SNARE_CH, final_bar && last ? CLAP_FILL : CLAP_BARS[turn]);
        hit(song, at, HAT_CH, final_bar ? HATS_TURN : HAT_BARS[turn]);
    }
    place_bass(song, row, BASS_CH, G_BASS_VOICE, chords, bass, BASS_LOW);
    strings(song, row, chord_names);
}

void crash(Song& song, int row) {
    hit(song, row, FX_CH, "x");
}

void figure(Song& song, int row, const char* chords, uint8_t volume = 18) {
    place_broken_chords(song, row, ARP_CH, G_PLUCK_VOICE, parse_chords(chords), ARP_FIGURE, PLUCK_LOW,
                        volume);
}

// Call and response over eight bars: the lead's two calls, the pluck's two answers; the lead and its
// second voice fall silent while the pluck answers.
void hook(Song& song, int row) {
    phrase(song, row, LEAD_CH, G_LEAD_VOICE, CALL_1, lead_style());
    phrase(song, row + bar_row(2), ARP_CH, G_PLUCK_VOICE, ANSWER_1, struck_style(30));
    phrase(song, row + bar_row(4), LEAD_CH, G_LEAD_VOICE, CALL_2, lead_style());
    phrase(song, row + bar_row(6), ARP_CH, G_PLUCK_VOICE, ANSWER_2, struck_style(30));
    cut_channels(song, row + bar_row(2), {LEAD_CH, ECHO_CH});
    cut_channels(song, row + bar_row(6), {LEAD_CH, ECHO_CH});
}

// The intro's first chord and the motif's first note are held two rows longer than a bar, so that
// the roll ends where the first flight begins.
void intro(Song& song) {
    const int row = bar(INTRO, 0);
    const int second = row + ROWS_PER_BAR + 2;
    choir(song, row, "Dm");
    choir(song, second, "Bb A");
    swell_pads(song, row, 26, 4, PAD_VOLUME);
    phrase(song, row, ARP_CH, G_BELL_VOICE,
           "D5:4 D6:3 A5:3 F5:8 | D5:2 D6:3 Bb5:3 F5:8 | E5:2 E6:3 C#6:3 A5:8", struck_style());
    place_bass(song, second, BASS_CH, G_BASS_VOICE, parse_chords("Bb A"), "R.......R.......", BASS_LOW);
    hit(song, second, FX_CH, "w");
    drums(song, second + ROWS_PER_BAR, HAT_CH, "..h...h...h.h.hh", 1);
    place_roll(song, second + ROWS_PER_BAR, SNARE_CH, {'s', G_SNARE, BASE_NOTE, NO_VOLUME}, 1, 8, 44);
}

void first_flight(Song& song) {
    const int row = bar(FLIGHT_1, 0);
    crash(song, row);
    band(song, row, CHORDS_A, PULSE_BASS, false);
    band(song, bar(FLIGHT_1, 4), CHORDS_A2, PULSE_BASS, true);
    figure(song, row, CHORDS_A);
    figure(song, bar(FLIGHT_1, 4), "Dm Am");
    pan_alternately(song, row, 6 * ROWS_PER_BAR, ARP_CH, 3, 12);
    // The hook's first call, on the bell, as a promise of what comes.
    phrase(song, bar(FLIGHT_1, 4), LEAD_CH, G_BELL_VOICE, CALL_1, struck_style(34));
    phrase(song, bar(FLIGHT_1, 6), ARP_CH, G_PLUCK_VOICE, ANSWER_2, struck_style(26));
}

void second_flight(Song& song) {
    const int row = bar(FLIGHT_2, 0);
    crash(song, row);
    band(song, row, CHORDS_A, OFF_BASS, false);
    band(song, bar(FLIGHT_2, 4), CHORDS_A2, OFF_BASS, true);
    hook(song, row);
    echo(song, row, 8);
}

void third_flight(Song& song) {
    const int row = bar(FLIGHT_3, 0);
    crash(song, row);
    band(song, row, CHORDS_B, PULSE_BASS, false);
    band(song, bar(FLIGHT_3, 4), CHORDS_B2, PULSE_BASS, true);
    phrase(song, row, LEAD_CH, G_LEAD_VOICE, SECOND_1, lead_style());
    phrase(song, bar(FLIGHT_3, 4), LEAD_CH, G_LEAD_VOICE, SECOND_2, lead_style());
    harmony(song, row, SECOND_1, CHORDS_B);
    harmony(song, bar(FLIGHT_3, 4), SECOND_2, CHORDS_B2);
    place_broken_chords(song, row, ARP_CH, G_PLUCK_VOICE, parse_chords(CHORDS_B), "0.1.2.1.3.2.1.2.",
                        PLUCK_LOW, 16);
    place_broken_chords(song, bar(FLIGHT_3, 4), ARP_CH, G_PLUCK_VOICE, parse_chords(CHORDS_B2),
                        "0.1.2.1.3.2.1.2.", PLUCK_LOW, 16);
}

// A bar of toms under the zoom, the hit as it ends, the ring through the pause.
void zoom(Song& song) {
    const int row = bar(ZOOM, 0);
    hit(song, row, KICK_CH, "k...k...k.k.kkkk");
    hit(song, row, SNARE_CH, "c...............");
    hit(song, row, FX_CH, "w.....t.t.u.u.vv");
    hit(song, row, HAT_CH, "..h...h...h.....");
    place_bass(song, row, BASS_CH, G_BASS_VOICE, parse_chords("A"), "R.R.R.R.O.O.O.O.", BASS_LOW);
    strings(song, row, "A");
    phrase(song, row, LEAD_CH, G_LEAD_VOICE, "A4:2 C#5:2 E5:2 A5:2 C#6:2 E6:6", lead_style());
    cut_channels(song, row, {ARP_CH, ECHO_CH});

    const int ring = row + ROWS_PER_BAR;
    crash(song, ring);
    hit(song, ring, KICK_CH, "k");
    cut_channels(song, ring, {SNARE_CH, HAT_CH});
    choir(song, ring, "Dm");
    place_bass(song, ring, BASS_CH, G_BASS_VOICE, parse_chords("Dm"), "R.......", BASS_LOW);
    phrase(song, ring, LEAD_CH, G_LEAD_VOICE, "D6:8", lead_style());
}

// Under the scroller: no kick, the choir and the bell, the piano's call far away; a build at the end.
void scroller(Song& song) {
    const int row = bar(SCROLLER, 0);
    const char* const chords = "Gm Gm Dm Dm Bb A";
    choir(song, row, chords);
    place_bass(song, row, BASS_CH, G_BASS_VOICE, parse_chords(chords), "R.......R...O...", BASS_LOW);
    phrase(song, row, ARP_CH, G_BELL_VOICE, "D6:6 Bb5:2 G5:8 | r:16 | F5:6 A5:2 D6:8 | r:16", struck_style());
    phrase(song, bar(SCROLLER, 1), LEAD_CH, G_LEAD_VOICE, "r:8 Bb5:4 G5:4 | r:16 | r:8 A5:4 F5:4 | r:16",
           quiet_style(LEAD_VOLUME * 2 / 3));
    echo_channel(song, row, 5 * ROWS_PER_BAR, LEAD_CH, ECHO_CH, 6, LEAD_VOLUME / 3);
    drums(song, bar(SCROLLER, 2), HAT_CH, "..h...h...h...h.", 3);
    drums(song, bar(SCROLLER, 4), KICK_CH, "k.......k.......", 1);
    hit(song, bar(SCROLLER, 5), KICK_CH, "k...k...k.k.kkkk");
    place_roll(song, bar(SCROLLER, 5), SNARE_CH, {'s', G_SNARE, BASE_NOTE, NO_VOLUME}, 1, 10, 50);
    hit(song, bar(SCROLLER, 4), FX_CH, "w");
    phrase(song, bar(SCROLLER, 5), LEAD_CH, G_LEAD_VOICE, "E5:4 A5:4 C#6:4 E6:4", lead_style());
}

// Under the picture and its fades: the hook with its second voice, then the second theme with the echo.
void picture(Song& song) {
    const int row = bar(PICTURE, 0);
    crash(song, row);
    band(song, row, CHORDS_A, OFF_BASS, false);
    band(song, bar(PICTURE, 4), CHORDS_A2, OFF_BASS, true);
    hook(song, row);
    harmony(song, row, CALL_1, CALL_CHORDS);
    harmony(song, bar(PICTURE, 4), CALL_2, CALL_CHORDS);
    const int second = bar(PICTURE, 8);
    crash(song, second);
    band(song, second, CHORDS_B, PULSE_BASS, false);
    band(song, bar(PICTURE, 12), CHORDS_B2, PULSE_BASS, true);
    phrase(song, second, LEAD_CH, G_LEAD_VOICE, SECOND_1, lead_style());
    phrase(song, bar(PICTURE, 12), LEAD_CH, G_LEAD_VOICE, SECOND_2, lead_style());
    echo(song, second, 8);
    figure(song, second, CHORDS_B, 14);
    figure(song, bar(PICTURE, 12), CHORDS_B2, 14);
    // The phase runs a beat past sixteen bars: the fill goes on for one more.
    hit(song, bar(PICTURE, 16), KICK_CH, "k.kk");
    hit(song, bar(PICTURE, 16), SNARE_CH, "s.sG");
}

// Under the credits: half time, the bell asking and the piano answering, a bar more on the dominant;
// then three bars rising, the last one a row short.
void credits(Song& song) {
    const int row = bar(CREDITS, 0);
    const char* const chords = "Dm Bb Gm A Dm Bb Gm A A";
    crash(song, row);
    cut_channels(song, row, {ECHO_CH}); // else the picture's last echo rings on under the credits
    strings(song, row, chords);
    drums(song, row, KICK_CH, "k.........k.....", 9);
    drums(song, row, SNARE_CH, "........c.....g.", 8);
    hit(song, bar(CREDITS, 8), SNARE_CH, "........c...gGGs");
    drums(song, row, HAT_CH, "h...h.H.h...h.H.", 9);
    place_bass(song, row, BASS_CH, G_BASS_VOICE, parse_chords(chords), "R.........R...O.", BASS_LOW);
    for (int k = 0; k < 8; k += 4) {
        phrase(song, bar(CREDITS, k), ARP_CH, G_BELL_VOICE, BELL_ASK, struck_style());
        phrase(song, bar(CREDITS, k + 2), LEAD_CH, G_LEAD_VOICE, PIANO_REPLY, lead_style());
        cut_channels(song, bar(CREDITS, k), {LEAD_CH});
    }
    phrase(song, bar(CREDITS, 8), ARP_CH, G_BELL_VOICE, "E6:4 C#6:4 A5:6 E5:2", struck_style());

    const int build = bar(CREDITS, 9);
    strings(song, build, "Bb C A");
    swell_pads(song, build, 46, PAD_VOLUME / 2, PAD_VOLUME * 3 / 2);
    place_bass(song, build, BASS_CH, G_BASS_VOICE, parse_chords("Bb C A"),
               "R.R.R.R.R.R.R.R. RRRRRRRRRRRRRRRR RRRRRRRRRRRR^...", BASS_LOW);
    drums(song, build, KICK_CH, FOUR, 2);
    hit(song, bar(CREDITS, 11), KICK_CH, "k.k.k.k.kkkk....");
    place_roll(song, build, SNARE_CH, {'s', G_SNARE, BASE_NOTE, NO_VOLUME}, 3, 8, 56);
    drums(song, build, HAT_CH, "h.h.h.h.h.h.h.h.", 2);
    cut_channels(song, bar(CREDITS, 11) + 12, {HAT_CH});
    hit(song, build, FX_CH, "w");
    cut_channels(song, build, {ARP_CH});
    phrase(song, build, LEAD_CH, G_LEAD_VOICE, RISE, lead_style());
    for (int channel = PAD_CH; channel <= PAD_CH_3; ++channel)
        put_note(song, bar(CREDITS, 11) + 12, channel, NOTE_OFF, 0);
}

// Under the picture show: everything, the hook in two voices and the bell's counter-line, crashes
// at every phrase; the last bar a fill and a breath before the final hit.
void climax(Song& song) {
    const int row = bar(SHOW, 0);
    for (int k : {0, 4, 8, 12}) crash(song, bar(SHOW, k));
    band(song, row, CHORDS_A, OFF_BASS, false);
    band(song, bar(SHOW, 4), CHORDS_A2, OFF_BASS, true);
    phrase(song, row, LEAD_CH, G_LEAD_VOICE, CALL_1, lead_style());
    phrase(song, bar(SHOW, 2), LEAD_CH, G_LEAD_VOICE, ANSWER_1, lead_style());
    phrase(song, bar(SHOW, 4), LEAD_CH, G_LEAD_VOICE, CALL_2, lead_style());
    phrase(song, bar(SHOW, 6), LEAD_CH, G_LEAD_VOICE, ANSWER_2, lead_style());
    harmony(song, row, CALL_1, CALL_CHORDS);
    harmony(song, bar(SHOW, 2), ANSWER_1, "Gm Bb");
    harmony(song, bar(SHOW, 4), CALL_2, CALL_CHORDS);
    harmony(song, bar(SHOW, 6), ANSWER_2, "Gm A");
    phrase(song, row, ARP_CH, G_BELL_VOICE, COUNTER_A, struck_style(30));
    phrase(song, bar(SHOW, 4), ARP_CH, G_BELL_VOICE, COUNTER_A2, struck_style(30));

    const int second = bar(SHOW, 8);
    band(song, second, CHORDS_B, PULSE_BASS, false);
    phrase(song, second, LEAD_CH, G_LEAD_VOICE, SECOND_1, lead_style());
    harmony(song, second, SECOND_1, CHORDS_B);
    figure(song, second, CHORDS_B, 16);

    const int last = bar(SHOW, 12);
    band(song, last, "Dm Am A", OFF_BASS, true);
    phrase(song, last, LEAD_CH, G_LEAD_VOICE, CALL_2, lead_style());
    harmony(song, last, CALL_2, CALL_CHORDS);
    figure(song, last, "Dm Am", 16);
    const int fill = bar(SHOW, 14);
    hit(song, fill, FX_CH, "w.....t.t.u.u.vv");
    hit(song, fill, SNARE_CH, "G...G...s.s.sGss"); // building from the back beat
    phrase(song, fill, LEAD_CH, G_LEAD_VOICE, "A4:2 C#5:2 E5:2 A5:2 C#6:2 E6:6", lead_style());
    phrase(song, fill, ECHO_CH, G_LEAD_VOICE, "E4:2 A4:2 C#5:2 E5:2 A5:2 C#6:6",
           quiet_style(LEAD_VOLUME * 3 / 7));
    // Under the toms the kick keeps only the first two beats, so that the fill speaks.
    for (int r = fill + 8; r < fill + ROWS_PER_BAR; ++r) put_note(song, r, KICK_CH, NO_NOTE, 0);
    cut_channels(song, fill, {ARP_CH});
    place_arpeggio(song, fill, ARP_CH, G_PLUCK_VOICE, parse_chords("A"), 1, PLUCK_LOW, 20);
    rest_all(song, fill + 14, 2); // the breath before the hit
}

// The last hit on D minor as the sixth picture is complete; its chord dies away before the logo stops
// the music. For the player, the choir then fades under the bell's motif, and the song begins again.
void ending(Song& song) {
    const int row = bar(END, 0);
    crash(song, row);
    hit(song, row, KICK_CH, "k");
    cut_channels(song, row, {SNARE_CH, HAT_CH, ARP_CH, ECHO_CH});
    place_held_chords(song, row, PAD_CH, G_CHOIR_VOICE, parse_chords("Dm"), PAD_LOW, PAD_VOLUME * 3 / 2);
    place_phrase(song, row, ARP_CH, G_PAD_VOICE, parse_phrase("D5:32"), quiet_style(PAD_VOLUME * 3 / 2));
    place_bass(song, row, BASS_CH, G_BASS_VOICE, parse_chords("Dm"), "R...............", BASS_LOW, 48);
    phrase(song, row, LEAD_CH, G_LEAD_VOICE, "D6:28 r:4", lead_style());
    phrase(song, row, ECHO_CH, G_LEAD_VOICE, "A5:28 r:4", quiet_style(LEAD_VOLUME * 4 / 7));
    fade_all(song, row + 1, 24, 0x01, 2);
    const int outro = bar(END, 2);
    choir(song, outro, "Dm Bb A Dm");
    place_bass(song, outro, BASS_CH, G_BASS_VOICE, parse_chords("Dm Bb A Dm"), "R...............", BASS_LOW);
    phrase(song, outro, ARP_CH, G_BELL_VOICE, MOTIF, struck_style(30));
    const int late = bar(END, 6);
    choir(song, late, "Dm Am Gm A Dm");
    place_bass(song, late, BASS_CH, G_BASS_VOICE, parse_chords("Dm Am Gm A"), "R.......R.......", BASS_LOW);
    phrase(song, late, LEAD_CH, G_LEAD_VOICE, CALL_1, quiet_style(LEAD_VOLUME / 2));
    phrase(song, bar(END, 8), ARP_CH, G_PLUCK_VOICE, ANSWER_2, struck_style(20));
    swell_pads(song, bar(END, 10), PATTERNS * ROWS_PER_PATTERN - bar(END, 10), PAD_VOLUME, 0);
    cut_channels(song, bar(END, 11), {BASS_CH, LEAD_CH});
}

} // namespace

Song compose_gripnel() {
    Song song;
    song.title = "gripnel";
    song.channels = CHANNELS;
    song.panning = PANNING;
    song.tempo = INTRO.tempo;
    song.master_volume = 80;
    song.samples = gripnel_samples();
    start_grid(song, PATTERNS);
    // Each section is written over what the one before let ring past its end.
    void (*const parts[])(Song&) = {intro,    first_flight, second_flight, third_flight, zoom,
                                    scroller, picture,      credits,       climax,       ending};
    for (size_t k = 0; k < std::size(parts); ++k) {
        clear_rows_from(song, SECTIONS[k].row);
        parts[k](song);
    }
    uint8_t tempo = 0;
    for (const Section& s : SECTIONS)
        if (s.tempo != tempo) set_tempo(song, s.row, tempo = s.tempo);
    add_loop_jump(song, 0);
    return song;
}
