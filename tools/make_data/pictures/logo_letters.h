// The title logo's letters, drawn as outlines: straight strokes with exact edges, corners cut at 45
// degrees and a thin slit across the whole word, leaning forward. Every edge is one straight line, so
// its pixels step evenly instead of wobbling.
#pragma once

#include "tools/make_data/pictures/canvas.h"

struct LogoStyle {
    int height;    // rows of the letters
    int gap;       // columns between letters
    int lean16;    // columns of lean per row of height, in 1/16
    int slit_top;  // first row of the slit, counted from the top of the letters (-1: none)
    int slit_rows; // its height
};

// Width in pixels of the word (letters V, E, K, 4, 2, and spaces), lean included.
int logo_word_width(const LogoStyle& style, const char* word);
// Sets the coverage of the word's pixels to 255, the top of the letters at row top, centred on
// column centre_x. Letters it does not know are left out as spaces.
void draw_logo_word(const LogoStyle& style, const char* word, int centre_x, int top, Coverage& mask);
