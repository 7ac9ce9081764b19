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

// What each sample's base note sounds: a 128-sample cycle at 8363 Hz is C2, 64 samples C3, 32 C4.
constexpr Voice LIVE_BASS{BASS, 36};
constexpr Voice LIVE_PIANO{PIANO_LEAD, 60};
constexpr Voice LIVE_SAW{SAW_LEAD, 60};
constexpr Voice LIVE_PLUCK{PLUCK, 60};
constexpr Voice LIVE_MINOR_PAD{MINOR_PAD, 48};
constexpr Voice LIVE_MAJOR_PAD{MAJOR_PAD, 48};
