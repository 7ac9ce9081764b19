// Phrases: parsing the note text, placing notes with their expression, moving phrases in a scale.
#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "tools/make_data/music/arrange.h"

namespace {

// Parses note text into events of pitch, length and glide, and writes them down one channel with
// vibrato, fades and slides. A parsed phrase can go straight to place_phrase, or first through
// harmony_below to become a second voice with the same rhythm. A pitch of -1 stands for a rest at
// each stage. Malformed text throws during parsing, before any of that phrase reaches the grid.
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
    // The class is not wrapped, so an accidental can cross the octave: "Cb4" is 60 - 1 = 59.
    if (i < name.size() && name[i] == '#')
        ++pitch_class, ++i;
    else if (i < name.size() && name[i] == 'b')
        --pitch_class, ++i;
    if (i >= name.size() || !std::isdigit(uint8_t(name[i])))
        throw std::invalid_argument("no octave in " + name);
    // The added 1 puts C4 at 60.
    return (std::stoi(name.substr(i)) + 1) * 12 + pitch_class;
}

PhraseEvent parse_token(std::string token) {
    // Starts as a rest, so the name "r" needs no further work.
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
    // A start of 0 turns the effect off; k is 1 on the first row after the strike.
    const bool vibrato = style.vibrato_from > 0 && k >= style.vibrato_from;
    const bool fade = style.fade_from > 0 && k >= style.fade_from;
    // A cell holds one effect, so both together need the combined command. Its parameter is the
    // slide alone and the vibrato goes on with its last setting, so vibrato has to start before
    // the fade.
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
        // Instrument 0 lets the sounding sample continue towards the new pitch instead of starting
        // again.
        put_note(song, row, channel, note, 0);
        put_effect(song, row, channel, Effect::tone_portamento, style.glide);
        // Parameter 0 keeps the slide's last speed. These rows have their effect slot taken, so a
        // glided note gets no vibrato or fade.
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
            // A glide needs a note to slide from, so at the start or after a rest the note is
            // struck normally.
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
        // Each chord covers one bar and the last one holds for the rest, so chords must not be
        // empty. A note takes the chord of the bar it starts in.
        const Chord& chord = chords[std::min(size_t(row / ROWS_PER_BAR), chords.size() - 1)];
        // Counted before rests are skipped, or later notes would be matched to too early a chord.
        row += e.rows;
        if (e.pitch < 0) continue;
        // Takes the nearest chord tone at least 3 semitones down: A5 (81) over Dm fails at 78 and
        // settles on 77, F5. If none fits, the note keeps its pitch.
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
