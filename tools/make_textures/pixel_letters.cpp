// The letters, '#' ink and '.' paper, top row first. Every letter's rows are as wide as each other; its
// drop is the number of its rows below the baseline (a descender, a tail).
#include "tools/make_textures/pixel_letters.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// One hand-drawn glyph. Alphabet and sign together form the key, since the same character, such as
// 'n', is drawn separately in several alphabets. The ink width is not stored: ink_columns measures
// it from the rows, so a drawing can be edited without updating a number beside it, but drop must
// be changed by hand whenever rows below the baseline are added or removed.
struct PixelLetter {
    PixelAlphabet alphabet;
    char sign;
    int drop;
    // A view of string literals, not an owning container. The array behind it lives as long as
    // LETTERS because the table is brace-initialised at namespace scope, so pointers into the
    // table stay valid for the whole run.
    std::initializer_list<const char*> rows;
};

// clang-format off
const PixelLetter LETTERS[] = {
    // Bold serif, large: Q u o n z e l.
    {PixelAlphabet::big_serif, 'Q', 2, {
        "......######......",
        "....###....###....",
        "...###......###...",
        "..####......####..",
        ".####........####.",
        ".####........####.",
        "####..........####",
        "####..........####",
        "####..........####",
        ".####........####.",
        ".####........####.",
        "..####......####..",
        "...###......###...",
        "....###....###....",
        "......########....",
        ".........#####....",
        "...........######.",
    }},
    {PixelAlphabet::big_serif, 'u', 0, {
        "####...####..",
        ".###....###..",
        ".###....###..",
        ".###....###..",
        ".###....###..",
        ".###....###..",
        ".###....###..",
        ".###...####..",
        ".####.#####..",
        "..#####.#####",
    }},
    {PixelAlphabet::big_serif, 'o', 0, {
        "....#####....",
        "..###...###..",
        ".###.....###.",
        "####.....####",
        "####.....####",
        "####.....####",
        "####.....####",
        ".###.....###.",
        "..###...###..",
        "....#####....",
    }},
    {PixelAlphabet::big_serif, 'n', 0, {
        "####.####....",
        ".#####..###..",
        ".###....###..",
        ".###....###..",
        ".###....###..",
        ".###....###..",
        ".###....###..",
        ".###....###..",
        ".###....###..",
        "#####..#####.",
    }},
    {PixelAlphabet::big_serif, 'z', 0, {
        "###########",
        "##.....####",
        "#.....####.",
        ".....####..",
        "....####...",
        "...####....",
        "..####.....",
        ".####.....#",
        "####.....##",
        "###########",
    }},
    {PixelAlphabet::big_serif, 'e', 0, {
        "....#####...",
        "..###...###.",
        ".###.....###",
        "###......###",
        "############",
        "###.........",
        "####........",
        ".####.....##",
        "..#########.",
        "....######..",
    }},
    {PixelAlphabet::big_serif, 'l', 0, {
        "####.", ".###.", ".###.", ".###.", ".###.", ".###.", ".###.", ".###.", ".###.",
        ".###.", ".###.", ".###.", ".###.", ".###.", ".###.", ".###.", "#####",
    }},

    // Tall condensed lower case: z i d e r v p s n t.
    {PixelAlphabet::tall_condensed, 'z', 0, {
        "######", "....##", "....##", "...##.", "...##.", "..###.",
        ".###..", ".##...", ".##...", "##....", "##....", "######",
    }},
    {PixelAlphabet::tall_condensed, 'i', 0, {
        "##", "##", "..", "..", "##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "##",
    }},
    {PixelAlphabet::tall_condensed, 'd', 0, {
        "....##", "....##", "....##", "....##", "....##", "....##", "....##", "....##", "....##",
        ".#####", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##",
        "##..##", "##..##", ".#####",
    }},
    {PixelAlphabet::tall_condensed, 'e', 0, {
        ".####.", "##..##", "##..##", "##..##", "##..##", "######",
        "##....", "##....", "##....", "##..##", "##..##", ".####.",
    }},
    {PixelAlphabet::tall_condensed, 'r', 0, {
        "##.##", "#####", "###..", "##...", "##...", "##...",
        "##...", "##...", "##...", "##...", "##...", "##...",
    }},
    {PixelAlphabet::tall_condensed, 'v', 0, {
        "##...##", "##...##", "##...##", "##...##", "##...##", ".##.##.",
        ".##.##.", ".##.##.", ".##.##.", "..###..", "..###..", "..###..",
    }},
    {PixelAlphabet::tall_condensed, 'p', 5, {
        "#####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##",
        "##..##", "##..##", "#####.", "##....", "##....", "##....", "##....", "##....",
    }},
    {PixelAlphabet::tall_condensed, 's', 0, {
        ".####.", "##..##", "##....", "###...", ".###..", "..###.",
        "...###", "....##", "....##", "##..##", "##..##", ".####.",
    }},
    {PixelAlphabet::tall_condensed, 'n', 0, {
        "#####.", "##..##", "##..##", "##..##", "##..##", "##..##",
        "##..##", "##..##", "##..##", "##..##", "##..##", "##..##",
    }},
    {PixelAlphabet::tall_condensed, 't', 0, {
        ".##..", ".##..", "#####", ".##..", ".##..", ".##..", ".##..",
        ".##..", ".##..", ".##..", ".##..", ".##..", ".##.#", "..###",
    }},

    // Bold serif: T a r n v i k.
    {PixelAlphabet::bold_serif, 'T', 0, {
        "################",
        "################",
        "##....####....##",
        "#.....####.....#",
        "......####......",
        "......####......",
        "......####......",
        "......####......",
        "......####......",
        "......####......",
        "......####......",
        "......####......",
        "......####......",
        "......####......",
        "....########....",
    }},
    {PixelAlphabet::bold_serif, 'a', 0, {
        "..#######..",
        ".###...###.",
        ".###...###.",
        ".......###.",
        "...#######.",
        ".####..###.",
        "###....###.",
        "###....###.",
        "####..####.",
        ".####.#####",
    }},
    {PixelAlphabet::bold_serif, 'r', 0, {
        "####..###",
        ".###.####",
        ".#####...",
        ".####....",
        ".###.....",
        ".###.....",
        ".###.....",
        ".###.....",
        ".###.....",
        "######...",
    }},
    {PixelAlphabet::bold_serif, 'n', 0, {
        "####.####...",
        ".#####..###.",
        ".###....###.",
        ".###....###.",
        ".###....###.",
        ".###....###.",
        ".###....###.",
        ".###....###.",
        ".###....###.",
        "#####..#####",
    }},
    {PixelAlphabet::bold_serif, 'v', 0, {
        "#####..####",
        ".###....##.",
        ".###....##.",
        "..###..##..",
        "..###..##..",
        "...###.##..",
        "...#####...",
        "....####...",
        "....###....",
        ".....#.....",
    }},
    {PixelAlphabet::bold_serif, 'i', 0, {
        ".###.", ".###.", ".....", ".....", "####.", ".###.", ".###.",
        ".###.", ".###.", ".###.", ".###.", ".###.", ".###.", "#####",
    }},
    {PixelAlphabet::bold_serif, 'k', 0, {
        "####........",
        ".###........",
        ".###........",
        ".###........",
        ".###..######",
        ".###...###..",
        ".###..###...",
        ".###.###....",
        ".#######....",
        ".########...",
        ".###..###...",
        ".###...###..",
        ".###....###.",
        "#####..#####",
    }},
};
// clang-format on

const PixelLetter* find_letter(PixelAlphabet alphabet, char sign) {
    // A linear scan in which the first match wins, so a second entry with the same alphabet and
    // sign would never be reached. The comparison is case-sensitive: 'T' is found in bold_serif,
    // 't' is not.
    for (const PixelLetter& letter : LETTERS)
        if (letter.alphabet == alphabet && letter.sign == sign) return &letter;
    // A space has no entry either, so set_pixel_word rejects a text with a space in it and sets
    // one word per call.
    return nullptr;
}

// The letter's inked columns: first and one past the last.
void ink_columns(const PixelLetter& letter, int& first, int& end) {
    // The first row stands for all of them, so a letter needs at least one row, and a shorter row
    // further down would be read past its end.
    const int width = int(std::strlen(*letter.rows.begin()));
    // Both results start at the opposite extreme, so the first ink pixel found replaces both. The
    // big_serif 'n' is drawn 13 columns wide, but its last column is paper throughout, which gives
    // first 0 and end 12.
    first = width;
    end = 0;
    for (const char* row : letter.rows)
        for (int u = 0; u < width; ++u)
            if (row[u] == '#') {
                if (u < first) first = u;
                if (u + 1 > end) end = u + 1;
            }
}

} // namespace

// Works in two passes: the first looks up every letter and adds up the width, the second draws. A
// missing letter or too wide a word is therefore refused before ink is touched. Pixels are only
// ever set to 1 and never cleared, so several words can share one canvas, and the caller has to
// supply it zeroed. An empty word succeeds and draws nothing.
bool set_pixel_word(PixelAlphabet alphabet, const char* word, int baseline, int gap,
                    std::array<uint8_t, LETTERS_SIDE * LETTERS_SIDE>& ink) {
    std::vector<const PixelLetter*> letters;
    int width = 0;
    for (const char* p = word; *p; ++p) {
        const PixelLetter* letter = find_letter(alphabet, *p);
        if (letter == nullptr) return false;
        int first = 0, end = 0;
        ink_columns(*letter, first, end);
        // The gap is counted between letters only, not after the last one, or the word would sit
        // left of centre. In tall_condensed with gap 2, "vi" measures 7 + 2 + 2 = 11.
        width += (end - first) + (p[1] ? gap : 0);
        letters.push_back(letter);
    }
    if (width > LETTERS_SIDE) return false;
    // An odd spare column goes to the right: for width 11, x is 53 / 2 = 26, so the word covers
    // columns 26 to 36 and leaves 26 free on the left and 27 on the right.
    int x = (LETTERS_SIDE - width) / 2;
    for (const PixelLetter* letter : letters) {
        int first = 0, end = 0;
        ink_columns(*letter, first, end);
        const int rows = int(letter->rows.size());
        // Puts the last row above the drop on the baseline. For the big_serif 'Q', with 17 rows
        // and drop 2, baseline 40 gives v = 40 + 2 - 17 + 1 = 26: the bowl ends at row 40 and the
        // tail fills rows 41 and 42.
        int v = baseline + letter->drop - rows + 1;
        for (const char* row : letter->rows) {
            // Height is checked row by row while drawing, so on this failure ink may already hold
            // earlier letters or the upper rows of this one. Columns need no such check, because
            // the width test above keeps them inside the canvas as long as gap is not negative.
            if (v < 0 || v >= LETTERS_SIDE) return false;
            for (int u = first; u < end; ++u)
                if (row[u] == '#') ink[size_t(v * LETTERS_SIDE + x + u - first)] = 1;
            ++v;
        }
        // Advances by the inked width, the same measure the first pass summed, so the drawn word
        // ends exactly where the centring assumed.
        x += end - first + gap;
    }
    return true;
}
