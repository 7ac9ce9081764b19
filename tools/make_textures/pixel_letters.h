// Lettering drawn pixel by pixel for the 64 x 64 textures: three small alphabets and the signs' large one,
// each letter a hand-placed bitmap, set on a baseline with even gaps between the letters' ink.
#pragma once

#include <array>
#include <cstdint>

constexpr int LETTERS_SIDE = 64;

enum class PixelAlphabet {
    big_serif,      // bold serif, capitals 15 rows, x-height 10, ascenders 17
    tall_condensed, // condensed sans lower case, x-height 12, ascenders 21, descenders 5
    bold_serif,     // bold serif, capitals 15 rows, x-height 10, ascenders 14
    sign, // the signs' large bold serif: x-height 16, descenders 7; '!' is the struck-through equals
};

// Sets ink[64 * v + u] for the pixels of the word, its letters gap columns apart, the last row of its
// x-height (the baseline) at row baseline, centred across the 64 columns (the margins differ by at
// most one). Returns false when the alphabet lacks a letter of the word or the word does not fit.
bool set_pixel_word(PixelAlphabet alphabet, const char* word, int baseline, int gap,
                    std::array<uint8_t, LETTERS_SIDE * LETTERS_SIDE>& ink);
