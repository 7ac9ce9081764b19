// Grid access, chords, drums, bass lines, arpeggios and held chords.
#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "tools/make_data/music/arrange.h"

namespace {

// Row and channel may be negative or past the end of the grid. The writers that ask here skip such
// cells silently, so a pattern or phrase may run over the edge of the song.
bool inside(const Song& song, int row, int channel) {
    return row >= 0 && row < int(song.rows.size()) && channel >= 0 && channel < song.channels;
}

// Reads a root letter, an optional accidental and a chord suffix; an unknown letter or suffix
// throws. A flat adds 11 modulo 12 instead of subtracting 1, so the root stays in 0..11: "Bb"
// gives (11 + 11) % 12 = 10, and "Cb" gives 11.
Chord parse_chord(const std::string& name) {
    static constexpr int CLASSES[7] = {9, 11, 0, 2, 4, 5, 7};
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad chord " + name);
    Chord chord{CLASSES[name[0] - 'A'], {}};
    size_t i = 1;
    if (i < name.size() && name[i] == '#')
        chord.root = (chord.root + 1) % 12, ++i;
    else if (i < name.size() && name[i] == 'b')
        chord.root = (chord.root + 11) % 12, ++i;
    const std::string kind = name.substr(i);
    if (kind.empty())
        chord.intervals = {0, 4, 7};
    else if (kind == "m")
        chord.intervals = {0, 3, 7};
    else if (kind == "7")
        chord.intervals = {0, 4, 7, 10};
    else if (kind == "m7")
        chord.intervals = {0, 3, 7, 10};
    else if (kind == "maj7")
        chord.intervals = {0, 4, 7, 11};
    else if (kind == "sus4")
        chord.intervals = {0, 5, 7};
    else
        throw std::invalid_argument("bad chord " + name);
    return chord;
}

// Spaces and bar lines only help the reader of a pattern. Once they are gone, a character's index
// is its row offset.
std::string without_spaces(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '|') out += c;
    return out;
}

// The chord's tones stacked upwards from the root: root, third, fifth, octave, ...
int stacked_tone(const Chord& chord, int root_pitch, int index) {
    // Each full pass through the intervals adds an octave. For a minor triad {0, 3, 7}, index 4
    // gives 12 * 1 + 3 = 15 semitones above the root. With a four-tone chord, index 3 is the
    // seventh and the octave comes at index 4.
    const int size = int(chord.intervals.size());
    return root_pitch + 12 * (index / size) + chord.intervals[size_t(index % size)];
}

} // namespace

uint8_t note_for(const Voice& voice, int pitch) {
    // The voice's base pitch lands on BASE_NOTE and other pitches keep their distance from it. The
    // result must lie in 0..119, otherwise the score is rejected rather than wrapped into a byte.
    const int note = pitch - voice.base_pitch + BASE_NOTE;
    if (note < 0 || note >= 120)
        throw std::invalid_argument("pitch " + std::to_string(pitch) + " out of range");
    return uint8_t(note);
}

// Leaves the effect and its parameter alone, as put_effect leaves the note, instrument and volume,
// so the two can be called for one cell in either order.
void put_note(Song& song, int row, int channel, uint8_t note, uint8_t instrument, uint8_t volume) {
    if (!inside(song, row, channel)) return;
    Cell& cell = song.rows[size_t(row)][size_t(channel)];
    cell.note = note;
    cell.instrument = instrument;
    cell.volume = volume;
}

void put_effect(Song& song, int row, int channel, Effect effect, uint8_t param) {
    if (!inside(song, row, channel)) return;
    Cell& cell = song.rows[size_t(row)][size_t(channel)];
    cell.effect = effect;
    cell.param = param;
}

std::vector<Chord> parse_chords(const std::string& text) {
    std::vector<Chord> chords;
    std::istringstream words(text);
    for (std::string name; words >> name;)
        if (name != "|") chords.push_back(parse_chord(name));
    return chords;
}

int pitch_at_or_above(int pitch_class, int low) {
    // Goes down to the C at or below low, then up to the pitch class, which must be in 0..11. For
    // class 2 and low 33 this is 33 - 9 + 2 = 26, below low, so the next line makes it 38. The
    // second modulo keeps the remainder positive for a negative low.
    int pitch = low - ((low % 12) + 12) % 12 + pitch_class;
    if (pitch < low) pitch += 12;
    return pitch;
}

void place_drums(Song& song, int row, int channel, const std::string& pattern,
                 const std::vector<DrumHit>& kit) {
    for (char symbol : without_spaces(pattern)) {
        // A dot leaves the cell as it is, so it does not erase what an earlier call put there.
        if (symbol != '.') {
            const auto hit =
                std::find_if(kit.begin(), kit.end(), [&](const DrumHit& h) { return h.symbol == symbol; });
            if (hit == kit.end()) throw std::invalid_argument(std::string("no drum for ") + symbol);
            put_note(song, row, channel, hit->note, hit->instrument, hit->volume);
        }
        ++row;
    }
}

void breathe_hats(Song& song, int channel, uint8_t instrument) {
    // Per sixteenth of the bar, in 1/16: beat, sixteenth, off-beat eighth, sixteenth.
    static constexpr int ACCENT[4] = {13, 9, 16, 10};
    // Instrument numbers start at 1 while the samples are indexed from 0, so instrument must be at
    // least 1.
    const uint8_t own = song.samples[size_t(instrument - 1)].volume;
    for (size_t row = 0; row < song.rows.size(); ++row) {
        Cell& cell = song.rows[row][size_t(channel)];
        if (cell.instrument != instrument || cell.note == NO_NOTE || cell.note == NOTE_OFF) continue;
        // A stroke without its own volume would sound at the sample's default, so the scaling
        // starts from that. The result is written back as an explicit volume, and a second run
        // over the same channel would therefore scale it again.
        const int base = cell.volume == NO_VOLUME ? own : cell.volume;
        const int in_two_bars = int(row % size_t(2 * ROWS_PER_BAR));
        const int swell = 28 + 4 * in_two_bars / (2 * ROWS_PER_BAR - 1); // 28..32, in 1/32
        // A stroke of volume 40 on row 0 becomes 40 * 13 * 28 / 512 = 28, and on the off-beat row
        // 2 it becomes 40 * 16 * 28 / 512 = 35.
        const int volume = base * ACCENT[row % 4] * swell / (16 * 32);
        cell.volume = uint8_t(std::clamp(volume, 4, 64));
    }
}

// A roll that gets denser bar by bar and louder row by row. It needs at least one bar, because the
// closing loop counts back four rows from the end.
void place_roll(Song& song, int row, int channel, const DrumHit& hit, int bars, uint8_t low, uint8_t high) {
    const int rows = bars * ROWS_PER_BAR;
    for (int k = 0; k < rows; ++k) {
        // Hits fall every 4 rows in the first bar, every 2 in the second and on every row from the
        // third on. The maximum keeps the step at 1 once the shift reaches zero, which would break
        // the modulo below.
        const int step = std::max(1, 4 >> (k / ROWS_PER_BAR));
        if (k % step != 0) continue;
        // Runs linearly from low on the first row to high on the last. For three bars from 8 to
        // 56, row 24 gets 8 + 48 * 24 / 47 = 32.
        const int volume = low + (high - low) * k / std::max(1, rows - 1);
        put_note(song, row + k, channel, hit.note, hit.instrument, uint8_t(volume));
    }
    // The last four rows are written over the roll's own hits, one hit on each row with a
    // retrigger, whatever the step was.
    for (int k = rows - 4; k < rows; ++k) {
        put_note(song, row + k, channel, hit.note, hit.instrument);
        put_effect(song, row + k, channel, Effect::retrigger, 3);
    }
}

void place_bass(Song& song, int first_row, int channel, const Voice& voice, const std::vector<Chord>& chords,
                const std::string& rhythm, int low, uint8_t volume) {
    const std::string steps = without_spaces(rhythm);
    for (size_t b = 0; b < chords.size(); ++b) {
        const Chord& chord = chords[b];
        const int root = pitch_at_or_above(chord.root, low);
        for (int k = 0; k < ROWS_PER_BAR; ++k) {
            // The rhythm runs on across the bars and wraps at its end: 8 steps repeat twice in a
            // bar, while 48 steps give three bars a pattern of their own. It must contain at least
            // one step.
            const char step = steps[(b * ROWS_PER_BAR + size_t(k)) % steps.size()];
            const int row = first_row + bar_row(int(b)) + k;
            // Stays -1 for rests and note-offs, so the test after the switch places a note only
            // for the pitched steps.
            int pitch = -1;
            switch (step) {
            case 'R':
                pitch = root;
                break;
            case 'O':
                pitch = root + 12;
                break;
            case '5':
                pitch = root + 7;
                break;
            case '3':
                // Follows the chord: 3 semitones in a minor chord, 4 in a major one, 5 in a sus4.
                // The steps '5' and 'b' are fixed distances from the root whatever the chord is.
                pitch = root + chord.intervals[1];
                break;
            case 'b':
                pitch = root + 10;
                break;
            case '^':
                put_note(song, row, channel, NOTE_OFF, 0);
                break;
            case '.':
                break;
            default:
                throw std::invalid_argument(std::string("bad bass step ") + step);
            }
            if (pitch >= 0) put_note(song, row, channel, note_for(voice, pitch), voice.instrument, volume);
        }
    }
}

void place_arpeggio(Song& song, int first_row, int channel, const Voice& voice,
                    const std::vector<Chord>& chords, int every, int low, uint8_t volume) {
    for (size_t b = 0; b < chords.size(); ++b) {
        const Chord& chord = chords[b];
        const int root = pitch_at_or_above(chord.root, low);
        // The effect takes two semitone offsets, one in each half of the byte: a minor triad gives
        // 0x37, a major one 0x47. The fourth tone of a seventh chord has no room and is left out.
        const uint8_t param = uint8_t(chord.intervals[1] << 4 | chord.intervals[2]);
        for (int k = 0; k < ROWS_PER_BAR; ++k) {
            const int row = first_row + bar_row(int(b)) + k;
            if (k % every == 0) put_note(song, row, channel, note_for(voice, root), voice.instrument, volume);
            // A tracker effect acts only on its own row, so it is repeated on the rows between
            // strikes too; otherwise the held note would fall back to its bare root.
            put_effect(song, row, channel, Effect::arpeggio, param);
        }
    }
}

void place_broken_chords(Song& song, int first_row, int channel, const Voice& voice,
                         const std::vector<Chord>& chords, const std::string& figure, int low,
                         uint8_t volume) {
    const std::string steps = without_spaces(figure);
    for (size_t b = 0; b < chords.size(); ++b) {
        const int root = pitch_at_or_above(chords[b].root, low);
        for (int k = 0; k < ROWS_PER_BAR; ++k) {
            // Unlike the bass rhythm, the figure starts again with each bar, so steps beyond one
            // bar's length are not reached. Characters other than '^' and digits count as rests
            // and do not throw.
            const char step = steps[size_t(k) % steps.size()];
            const int row = first_row + bar_row(int(b)) + k;
            if (step == '^')
                put_note(song, row, channel, NOTE_OFF, 0);
            else if (step >= '0' && step <= '9')
                put_note(song, row, channel, note_for(voice, stacked_tone(chords[b], root, step - '0')),
                         voice.instrument, volume);
        }
    }
}

void place_held_chords(Song& song, int first_row, int first_channel, const Voice& voice,
                       const std::vector<Chord>& chords, int low, uint8_t volume) {
    // No real tone equals -1, so the first chord of a call strikes all three channels, even if an
    // earlier call left the same tones ringing there.
    std::vector<int> previous(3, -1);
    for (size_t b = 0; b < chords.size(); ++b) {
        std::vector<int> intervals = chords[b].intervals;
        if (intervals.size() > 3) intervals.erase(intervals.begin() + 2); // keep root, third and seventh
        std::vector<int> tones;
        for (int interval : intervals)
            tones.push_back(pitch_at_or_above((chords[b].root + interval) % 12, low));
        // Every tone lies within the octave from low upwards, and sorting gives each channel the
        // tone of its rank, which keeps the moves small. From low 57, Dm becomes 57, 62, 65 and Bb
        // becomes 58, 62, 65, so only the first channel is struck again.
        std::sort(tones.begin(), tones.end());
        for (size_t v = 0; v < 3; ++v) {
            if (tones[v] == previous[v]) continue;
            put_note(song, first_row + bar_row(int(b)), first_channel + int(v), note_for(voice, tones[v]),
                     voice.instrument, volume);
            previous[v] = tones[v];
        }
    }
}

void place_chord_samples(Song& song, int first_row, int channel, const Voice& minor, const Voice& major,
                         const std::vector<Chord>& chords, int low, uint8_t volume) {
    for (size_t b = 0; b < chords.size(); ++b) {
        // The third decides which voice plays: only a chord with interval 3 takes the minor one,
        // so a sus4 goes to the major voice.
        const Voice& voice = chords[b].intervals[1] == 3 ? minor : major;
        const int root = pitch_at_or_above(chords[b].root, low);
        put_note(song, first_row + bar_row(int(b)), channel, note_for(voice, root), voice.instrument, volume);
    }
}

// Sets a volume on every row of the range, with or without a note, replacing volumes already
// there; place the notes first. Both ends are reached, and a single row gets just the starting
// value.
void ramp_volume(Song& song, int row, int channel, int rows, uint8_t from, uint8_t to) {
    for (int k = 0; k < rows; ++k)
        if (inside(song, row + k, channel))
            song.rows[size_t(row + k)][size_t(channel)].volume =
                uint8_t(from + (int(to) - int(from)) * k / std::max(1, rows - 1));
}

void echo_channel(Song& song, int row, int rows, int from, int to, int delay, uint8_t volume) {
    // Stops early enough that no echo lands past the section. The first delay rows of the target
    // channel are left untouched.
    for (int k = 0; k + delay < rows; ++k) {
        if (!inside(song, row + k, from) || !inside(song, row + k + delay, to)) continue;
        Cell copy = song.rows[size_t(row + k)][size_t(from)];
        // A note without an instrument is a glide target, not a strike. It gets no volume, so the
        // echo does not jump in level in the middle of a glide.
        const bool struck = copy.note != NO_NOTE && copy.note != NOTE_OFF && copy.instrument != 0;
        copy.volume = struck ? volume : NO_VOLUME;
        // The whole cell is copied, effects and empty cells included, so whatever stood in the
        // target channel is replaced.
        song.rows[size_t(row + k + delay)][size_t(to)] = copy;
    }
}

void pan_alternately(Song& song, int row, int rows, int channel, uint8_t left, uint8_t right) {
    bool to_left = true;
    for (int k = 0; k < rows; ++k) {
        if (!inside(song, row + k, channel)) continue;
        Cell& cell = song.rows[size_t(row + k)][size_t(channel)];
        // Works on notes already in place and never displaces another effect. The side changes
        // only after a note has really been panned, so skipped notes do not upset the alternation.
        if (cell.note == NO_NOTE || cell.note == NOTE_OFF || cell.effect != Effect::none) continue;
        cell.effect = Effect::panning;
        cell.param = to_left ? left : right;
        to_left = !to_left;
    }
}

void cut_channels(Song& song, int row, const std::vector<int>& channels) {
    for (int channel : channels) put_note(song, row, channel, NOTE_OFF, 0);
}

void rest_all(Song& song, int row, int rows) {
    for (int channel = 0; channel < song.channels; ++channel) {
        put_note(song, row, channel, NOTE_OFF, 0);
        put_effect(song, row, channel, Effect::none, 0);
        // The rows after the note-off are emptied completely, since a leftover note would break
        // the silence.
        for (int k = 1; k < rows; ++k)
            if (inside(song, row + k, channel)) song.rows[size_t(row + k)][size_t(channel)] = Cell{};
    }
}

void clear_rows_from(Song& song, int row) {
    // A negative row would turn into a huge unsigned index and clear nothing, so it is raised to
    // 0.
    for (size_t r = size_t(std::max(row, 0)); r < song.rows.size(); ++r)
        for (Cell& cell : song.rows[r]) cell = Cell{};
}

void fade_all(Song& song, int row, int rows, uint8_t param, int every) {
    for (int channel = 0; channel < song.channels; ++channel)
        for (int k = 0; k < rows; k += std::max(every, 1)) {
            if (!inside(song, row + k, channel)) continue;
            Cell& cell = song.rows[size_t(row + k)][size_t(channel)];
            if (cell.note != NO_NOTE || cell.volume != NO_VOLUME) continue;
            if (cell.effect == Effect::none || cell.effect == Effect::volume_slide)
                cell.effect = Effect::volume_slide;
            else if (cell.effect == Effect::vibrato || cell.effect == Effect::vibrato_volume_slide)
                cell.effect = Effect::vibrato_volume_slide;
            else
                continue;
            cell.param = param;
        }
}

namespace {

// The first channel of the row whose effect column is free (in a MOD the volume takes that column too).
Cell* free_effect_column(Song& song, int row) {
    if (row < 0 || row >= int(song.rows.size())) return nullptr;
    for (Cell& cell : song.rows[size_t(row)])
        if (cell.effect == Effect::none && cell.volume == NO_VOLUME && cell.note != NOTE_OFF) return &cell;
    return nullptr;
}

} // namespace

bool add_loop_jump(Song& song, int order) {
    // An empty grid asks for row -1, which yields no cell, so the result is false just as when the
    // last row is full.
    Cell* cell = free_effect_column(song, int(song.rows.size()) - 1);
    if (!cell) return false;
    cell->effect = Effect::position_jump;
    cell->param = uint8_t(order);
    return true;
}

void set_tempo(Song& song, int row, uint8_t tempo) {
    // Tempo applies to the whole song, so any channel can carry it. Call this after the notes and
    // effects are placed: the search sees only what is already there, and a later effect could
    // overwrite the tempo.
    Cell* cell = free_effect_column(song, row);
    if (!cell)
        throw std::invalid_argument("no free effect column for the tempo at row " + std::to_string(row));
    cell->effect = Effect::tempo;
    cell->param = tempo;
}
