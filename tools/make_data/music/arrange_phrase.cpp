// Phrases: parsing the note text, placing notes with their expression, moving phrases in a scale.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tools/make_data/music/arrange.h"

namespace {

int pitch_class_of(char letter) {
    static constexpr int CLASSES[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (letter < 'A' || letter > 'G') throw std::invalid_argument(std::string("bad note letter ") + letter);
    return CLASSES[letter - 'A'];
}

// "C#5" -> 73, "Bb4" -> 70, "E5" -> 76.
int parse_pitch(const std::string& name) {
    if (name.empty()) throw std::invalid_argument("empty note");
    int pitch_class = pitch_class_of(name[0]);
    size_t i = 1;
    // The pitch class is deliberately not wrapped to 0..11, so an accidental can cross the octave:
    // "Cb4" gives 60 - 1 = 59, the B below.
    if (i < name.size() && name[i] == '#')
        ++pitch_class, ++i;
    else if (i < name.size() && name[i] == 'b')
        --pitch_class, ++i;
    if (i >= name.size() || !std::isdigit(uint8_t(name[i])))
        throw std::invalid_argument("no octave in " + name);
    return (std::stoi(name.substr(i)) + 1) * 12 + pitch_class;
}

PhraseEvent parse_token(std::string token) {
    // A token reads as an optional '~', a name, a colon and a length in rows. The pitch of -1
    // survives only for the rest "r" and is how the other functions recognise rests.
    PhraseEvent event{-1, 0, false};
    if (!token.empty() && token[0] == '~') {
        event.glide = true;
        token.erase(0, 1);
    }
    const size_t colon = token.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("no length in " + token);
    const std::string name = token.substr(0, colon);
    event.rows = std::stoi(token.substr(colon + 1));
    if (event.rows <= 0) throw std::invalid_argument("bad length in " + token);
    if (name != "r") event.pitch = parse_pitch(name);
    return event;
}

// The effect of the k-th row of a held note.
void put_held_row(Song& song, int row, int channel, int k, const PhraseStyle& style) {
    // A starting row of 0 switches the effect off. Otherwise k counts from the strike, so
    // vibrato_from = 4 leaves the strike and three more rows plain.
    const bool vibrato = style.vibrato_from > 0 && k >= style.vibrato_from;
    const bool fade = style.fade_from > 0 && k >= style.fade_from;
    if (vibrato && fade)
        put_effect(song, row, channel, Effect::vibrato_volume_slide, style.fade);
    else if (vibrato)
        put_effect(song, row, channel, Effect::vibrato, style.vibrato);
    else if (fade)
        put_effect(song, row, channel, Effect::volume_slide, style.fade);
}

void place_note(Song& song, int row, int channel, const Voice& voice, const PhraseEvent& event, bool glide,
                const PhraseStyle& style) {
    const uint8_t note = note_for(voice, event.pitch);
    if (glide) {
        // Without an instrument the sample is not started again; the note only names the pitch
        // that the portamento slides to.
        put_note(song, row, channel, note, 0);
        put_effect(song, row, channel, Effect::tone_portamento, style.glide);
        // Parameter 0 continues at the speed given on the first row. The slide has the note's
        // whole length to arrive, so a glided note gets no vibrato or fade.
        for (int k = 1; k < event.rows; ++k) put_effect(song, row + k, channel, Effect::tone_portamento, 0);
        return;
    }
    put_note(song, row, channel, note, voice.instrument, style.volume);
    for (int k = 1; k < event.rows; ++k) put_held_row(song, row + k, channel, k, style);
}

} // namespace

std::vector<PhraseEvent> parse_phrase(const std::string& text) {
    std::vector<PhraseEvent> events;
    std::istringstream words(text);
    for (std::string token; words >> token;)
        if (token != "|") events.push_back(parse_token(token));
    return events;
}

void place_phrase(Song& song, int row, int channel, const Voice& voice,
                  const std::vector<PhraseEvent>& events, const PhraseStyle& style) {
    bool sounding = false;
    for (const PhraseEvent& event : events) {
        if (event.pitch < 0) {
            if (style.cut_rests) put_note(song, row, channel, NOTE_OFF, 0);
            sounding = false;
        } else {
            // A glide needs a note to slide from, so one that opens the phrase or follows a rest
            // is struck normally. This holds even when cut_rests is off and the old note still
            // rings.
            place_note(song, row, channel, voice, event, event.glide && sounding, style);
            sounding = true;
        }
        row += event.rows;
    }
}

std::vector<PhraseEvent> harmony_below(const std::vector<PhraseEvent>& events,
                                       const std::vector<Chord>& chords) {
    std::vector<PhraseEvent> out = events;
    int row = 0;
    for (PhraseEvent& e : out) {
        // Chords count one per bar from the start of the phrase, and the last one serves any bars
        // beyond the list, which must not be empty. A note keeps the chord of the bar it begins
        // in.
        const Chord& chord = chords[std::min(size_t(row / ROWS_PER_BAR), chords.size() - 1)];
        row += e.rows;
        if (e.pitch < 0) continue;
        // Tries from a minor third down to a major sixth and takes the nearest chord tone. Under
        // D6 (86) on Dm, 83 and 82 do not belong, so 81, an A, is chosen.
        for (int down = 3; down <= 9; ++down) {
            const int pitch_class = (e.pitch - down) % 12;
            const bool in_chord = std::any_of(chord.intervals.begin(), chord.intervals.end(),
                                              [&](int i) { return (chord.root + i) % 12 == pitch_class; });
            if (in_chord) {
                e.pitch -= down;
                break;
            }
        }
    }
    return out;
}

namespace {

constexpr int HALF_BAR = ROWS_PER_BAR / 2;

bool chord_has(const Chord& chord, int pitch) {
    return std::any_of(chord.intervals.begin(), chord.intervals.end(),
                       [&](int i) { return (chord.root + i) % 12 == ((pitch % 12) + 12) % 12; });
}

// The melody's pitch at each row (-1 in its rests).
std::vector<int> sounding(const std::vector<PhraseEvent>& events) {
    std::vector<int> pitch;
    for (const PhraseEvent& e : events) pitch.insert(pitch.end(), size_t(e.rows), e.pitch);
    return pitch;
}

// The held tone for rows [from, to) of the melody, or -1 when none fits.
int held_tone(const std::vector<int>& melody, int from, int to, const Chord& chord, int previous) {
    int first = -1;
    for (int r = from; r < to && first < 0; ++r) first = melody[size_t(r)];
    if (first < 0) return -1;
    int best = -1;
    // Looks from 9 to 3 semitones below the first note that sounds in the span; the tone must then
    // suit every other note there.
    for (int p = first - 9; p <= first - 3; ++p) {
        if (!chord_has(chord, p)) continue;
        bool clashes = false;
        for (int r = from; r < to; ++r) {
            const int m = melody[size_t(r)];
            // Rejects a tone that the melody touches or crosses, and one that lies a semitone or a
            // major seventh below it, octaves included. Rests cannot clash.
            clashes = clashes || (m >= 0 && (m <= p || (m - p) % 12 == 1 || (m - p) % 12 == 11));
        }
        if (clashes) continue;
        // The tone nearest to the previous one wins, and on a tie the lower, as p rises and the
        // comparison is strict. For D5, D6, A5 (74, 86, 81) on Dm, both 65 and 69 fit; with
        // previous at 69, 69 is held.
        if (best < 0 || std::abs(p - previous) < std::abs(best - previous)) best = p;
    }
    return best;
}

} // namespace

std::vector<PhraseEvent> held_harmony(const std::vector<PhraseEvent>& events,
                                      const std::vector<Chord>& chords) {
    const std::vector<int> melody = sounding(events);
    // Start from the parallel voice, its notes and where each is struck ...
    std::vector<int> pitch(melody.size(), -1);
    std::vector<bool> struck(melody.size(), false);
    size_t at = 0;
    for (const PhraseEvent& e : harmony_below(events, chords))
        for (int k = 0; k < e.rows; ++k, ++at) pitch[at] = e.pitch, struck[at] = k == 0;
    // ... and hold a tone through each half bar where one fits.
    int previous = melody.empty() ? 0 : melody[0] - 5;
    for (int from = 0; from < int(melody.size()); from += HALF_BAR) {
        const int to = std::min(from + HALF_BAR, int(melody.size()));
        const Chord& chord = chords[std::min(size_t(from / ROWS_PER_BAR), chords.size() - 1)];
        const int tone = held_tone(melody, from, to, chord, previous);
        // The parallel voice stays in this half bar, and previous keeps the last tone that was
        // held.
        if (tone < 0) continue;
        // Covers the melody's rests in the half bar too, so the held tone sounds through them.
        for (int r = from; r < to; ++r) pitch[size_t(r)] = tone, struck[size_t(r)] = false;
        struck[size_t(from)] = from == 0 || pitch[size_t(from - 1)] != tone; // a common tone rings on
        previous = tone;
    }
    std::vector<PhraseEvent> out;
    for (size_t r = 0; r < pitch.size(); ++r) {
        // Joins the rows back into events. The change of pitch must be tested besides the strike:
        // where a held tone ends in the middle of a longer parallel note, that note resumes on a
        // row without a strike. The empty test comes first and protects the look back at r - 1.
        if (out.empty() || struck[r] || pitch[r] != pitch[r - 1])
            out.push_back({pitch[r], 1, false});
        else
            ++out.back().rows;
    }
    return out;
}
