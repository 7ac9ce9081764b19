// Instrument numbers and voices of live.mod, shared by its samples and its score.
#pragma once

#include "tools/make_data/music/arrange.h"

enum LiveInstrument : uint8_t {
    KICK = 1,
    SNARE,
    HAT,
    OPEN_HAT,
    KICK_CRASH,
    TOM,
    BASS,
    PIANO_LEAD,
    SAW_LEAD,
    PLUCK,
    MINOR_PAD,
    MAJOR_PAD,
    LIVE_INSTRUMENTS = MAJOR_PAD
};

// What each sample's base note sounds; the chord samples sound their root (A minor, C major).
constexpr Voice LIVE_BASS{BASS, 36};
constexpr Voice LIVE_PIANO{PIANO_LEAD, 60};
constexpr Voice LIVE_SAW{SAW_LEAD, 60};
constexpr Voice LIVE_PLUCK{PLUCK, 60};
constexpr Voice LIVE_MINOR_PAD{MINOR_PAD, 57};
constexpr Voice LIVE_MAJOR_PAD{MAJOR_PAD, 60};
