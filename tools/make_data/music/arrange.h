// Helpers that write musical material into a song's grid: phrases written as text, chords, drum
// patterns, bass lines, arpeggios and swells. Pitches are concert pitches as MIDI numbers (60 is
// middle C); a Voice knows which note number of its sample sounds which pitch.
#pragma once

#include <string>
#include <vector>

#include "tools/make_data/music/song.h"

constexpr int ROWS_PER_BAR = 16; // sixteenth notes in 4/4
constexpr int BARS_PER_PATTERN = ROWS_PER_PATTERN / ROWS_PER_BAR;

inline int bar_row(int bar) {
    return bar * ROWS_PER_BAR;
}

struct Voice {
    uint8_t instrument;
    int base_pitch; // the pitch that BASE_NOTE sounds
};

uint8_t note_for(const Voice& voice, int pitch);

// Writes note (or NOTE_OFF), instrument and volume into a cell; rows outside the grid are ignored.
void put_note(Song& song, int row, int channel, uint8_t note, uint8_t instrument, uint8_t volume = NO_VOLUME);
// Sets the effect of a cell; rows outside the grid are ignored.
void put_effect(Song& song, int row, int channel, Effect effect, uint8_t param);

// A phrase: tokens "NOTE:ROWS" such as "E5:3" "C#5:2" "Bb4:4", "r:4" for a rest and a leading '~' for a
// glide (tone portamento) from the previous note; '|' may separate bars.
struct PhraseEvent {
    int pitch; // -1: rest
    int rows;
    bool glide;
};
std::vector<PhraseEvent> parse_phrase(const std::string& text);

struct PhraseStyle {
    uint8_t volume = NO_VOLUME; // written on each note
    int vibrato_from = 0;       // rows after a note's start at which vibrato begins (0: never)
    uint8_t vibrato = 0x34;
    int fade_from = 0; // rows after a note's start at which it begins to fade (0: never)
    uint8_t fade = 0x01;
    uint8_t glide = 0x18; // tone portamento speed
    bool cut_rests = true;
};
void place_phrase(Song& song, int row, int channel, const Voice& voice,
                  const std::vector<PhraseEvent>& events, const PhraseStyle& style);

// Chords: "Am F C G", one per bar; suffixes m, 7, m7, maj7, sus4.
struct Chord {
    int root; // pitch class 0..11
    std::vector<int> intervals;
};
std::vector<Chord> parse_chords(const std::string& text);
// The lowest pitch of the pitch class at or above low.
int pitch_at_or_above(int pitch_class, int low);

// A second voice under a phrase that starts on a bar line: each note moves down to the nearest tone,
// 3 to 9 semitones below, of the chord of the bar it starts in, so that it always agrees with the
// chords (a plain diatonic third would clash where the melody has a passing note).
std::vector<PhraseEvent> harmony_below(const std::vector<PhraseEvent>& events,
                                       const std::vector<Chord>& chords);

// A second voice that moves as a part of its own: one note each half bar, a tone of the bar's chord 3 to
// 9 semitones under the melody there, the one nearest the voice's last note (a common tone is held,
// others move by the smallest step), never a semitone under a melody note of that half bar; where no
// tone fits, it follows the melody as harmony_below does.
std::vector<PhraseEvent> held_harmony(const std::vector<PhraseEvent>& events,
                                      const std::vector<Chord>& chords);

// Drum pattern: one character per row ('.' nothing, ' ' and '|' ignored), each symbol one hit.
struct DrumHit {
    char symbol;
    uint8_t instrument;
    uint8_t note;
    uint8_t volume;
};
void place_drums(Song& song, int row, int channel, const std::string& pattern,
                 const std::vector<DrumHit>& kit);
// Closed hats as a drummer plays them, over the whole song: the off-beat eighths accented, the beats a
// little softer, the sixteenths between them soft, and every two bars swelling towards their end, instead
// of one fixed volume. Scales the volume each hit of the instrument on the channel has (or its sample's).
void breathe_hats(Song& song, int channel, uint8_t instrument);
// A drum roll: density doubling each bar (every 4 rows, 2, 1 ...) with the volume rising from low to
// high, and a last beat of retriggered hits, two to a row, at the sample's own volume.
void place_roll(Song& song, int row, int channel, const DrumHit& hit, int bars, uint8_t low, uint8_t high);

// The helpers below that take chords play one chord per bar, the first bar starting at first_row.

// Bass line over chords (one per bar): a 16-character rhythm per bar, 'R' root, 'O' root an octave
// up, '5' fifth, '3' third, 'b' seventh below the octave, '^' cut, '.' nothing. The root is the
// lowest of its class at or above low.
void place_bass(Song& song, int first_row, int channel, const Voice& voice, const std::vector<Chord>& chords,
                const std::string& rhythm, int low, uint8_t volume = NO_VOLUME);

// Chord as a tracker arpeggio: the root retriggered every `every` rows, the arpeggio effect on every row.
void place_arpeggio(Song& song, int first_row, int channel, const Voice& voice,
                    const std::vector<Chord>& chords, int every, int low, uint8_t volume = NO_VOLUME);

// Broken chords: per row a digit picks a tone of the chord stacked upwards from its root (0 root,
// 1 third, 2 fifth, 3 octave, ...), '.' nothing, '^' cut; the figure repeats for every bar.
void place_broken_chords(Song& song, int first_row, int channel, const Voice& voice,
                         const std::vector<Chord>& chords, const std::string& figure, int low,
                         uint8_t volume = NO_VOLUME);

// Held chords on consecutive channels, one tone each, every tone placed in [low, low + 12) so that
// the voices move by small steps; a tone that stays is not struck again.
void place_held_chords(Song& song, int first_row, int first_channel, const Voice& voice,
                       const std::vector<Chord>& chords, int low, uint8_t volume = NO_VOLUME);

// A chord sample per bar: minor chords use `minor`, the others `major`, at the root in [low, low + 12).
void place_chord_samples(Song& song, int first_row, int channel, const Voice& minor, const Voice& major,
                         const std::vector<Chord>& chords, int low, uint8_t volume = NO_VOLUME);

// Sets the channel volume on every row of [row, row + rows), moving evenly from `from` to `to`
// (a swell or a fade that ends exactly where it should, unlike a volume slide).
void ramp_volume(Song& song, int row, int channel, int rows, uint8_t from, uint8_t to);

// The tracker echo: copies rows [row, row + rows) of channel `from` onto channel `to`, `delay` rows
// later and with every struck note at `volume`; nothing is written past row + rows.
void echo_channel(Song& song, int row, int rows, int from, int to, int delay, uint8_t volume);

// Tracker stereo: each struck note of the channel in [row, row + rows) whose effect column is free is
// panned, turn about, to `left` and to `right` (0..15), so that an echo or a figure bounces across.
void pan_alternately(Song& song, int row, int rows, int channel, uint8_t left, uint8_t right);

// Stops whatever the channels still play, at the row; material placed afterwards on that row
// replaces the cut.
void cut_channels(Song& song, int row, const std::vector<int>& channels);

// A general pause: every channel stops at the row and stays silent for `rows` rows, whatever was
// placed there before (the breath before a last hit).
void rest_all(Song& song, int row, int rows);

// Empties every cell from the row to the end of the grid, so that a section written there replaces
// whatever the one before let run past its end.
void clear_rows_from(Song& song, int row);

// Fades every channel to silence: a volume slide of `param` (0y: down by y a tick) on every `every`th
// of the rows, joined to the vibrato a held note has there; struck notes and volumes are left.
void fade_all(Song& song, int row, int rows, uint8_t param, int every = 1);

// Puts a jump to the order into the last row, in the first channel with a free effect column.
bool add_loop_jump(Song& song, int order);

// Sets the tempo from the row on, in the first channel with a free effect column (none: an error).
void set_tempo(Song& song, int row, uint8_t tempo);
