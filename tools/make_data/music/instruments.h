// Physical and FM models that give the instruments the attack, decay and body of recorded sounds:
// a plucked string (Karplus-Strong), an FM electric piano, a struck bell, and vowel formants for
// choir pads.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/make_data/music/tones.h"

// A string plucked with a burst of filtered noise: a delay line of one period, fed back through a
// gentle low-pass, so the tone starts bright and mellows as it dies away. The last period is the
// loop, so a held note rings on quietly instead of stopping.
struct PluckShape {
    int period = 64;         // samples: the pitch at the playing rate is rate / period
    double rate = 8363.0;    // playing rate at the base note
    double length = 1.0;     // seconds
    double ring = 0.5;       // seconds for the level to fall to 1/e
    double smoothing = 0.5;  // 0..1: how much each period is low-passed (higher: duller sooner)
    double brightness = 0.5; // 0..1: the pick's share of high noise against a soft thumb
    int pick = 5;            // the pick position as 1/pick of the string, which takes out harmonics
    uint32_t seed = 1;
};
LoopedSignal plucked_string(const PluckShape& shape);

// Two operators at 1:1 with a falling index, the tone's bark, and a short 14:1 "tine" at the attack;
// the last cycle loops.
struct PianoShape {
    int cycle = 64; // samples per period at the base note
    double rate = 8363.0;
    double length = 1.4;
    double index_start = 2.2;
    double index_end = 0.25;
    double index_decay = 0.25;
    double amp_decay = 0.9;
    double tine = 0.6;
};
LoopedSignal fm_piano(const PianoShape& shape);

// The gain of a sung "ah" at a frequency in Hz (formants near 800, 1150 and 2900 Hz).
double ah_vowel(double hz);

// One partial of a struck bell: its frequency as a ratio to the named pitch, its level at the strike
// and the seconds it takes to fall to 1/e.
struct BellPartial {
    double ratio;
    double gain;
    double decay;
};

// A bell that plays once: its partials, each with its own decay, over a few milliseconds of
// band-passed noise for the strike, so that it has the hit and the long inharmonic ring of a real one.
struct StruckBellShape {
    double cycle = 64; // samples per period of the named pitch at the timing rate
    double rate = 8363.0;
    double length = 1.6;
    double strike = 0.3; // level of the strike's noise against the partials
    double strike_decay = 0.004;
    uint32_t seed = 1;
};
Signal struck_bell(const StruckBellShape& shape, const std::vector<BellPartial>& partials);
