// Instrument numbers and voices of gripnel.s3m, shared by its samples and its score.
#pragma once

#include "tools/make_data/music/arrange.h"

enum GripnelInstrument : uint8_t {
    G_KICK = 1,
    G_CLAP,
    G_SNARE,
    G_HAT,
    G_OPEN_HAT,
    G_CRASH,
    G_TOM,
    G_SWEEP,
    G_BASS,
    G_LEAD,
    G_PLUCK,
    G_PAD,
    G_BELL,
    G_CHOIR,
    GRIPNEL_INSTRUMENTS = G_CHOIR
};

// The pads' (strings' and choir's) default volume, also the level the swells start from and return to.
constexpr uint8_t PAD_VOLUME = 34;

// The lead's default volume; its echoes and second voices are set against it. A near-sine electric
// piano carries more power per peak than a stack of saws, so it sits lower than the other tones.
constexpr uint8_t LEAD_VOLUME = 46;

// Pitched samples are given the rate at which their base note sounds the pitch named here (C4 = 60,
// or C3 = 48 for the bass, whose 256-sample cycle would need too high a rate for C4).
constexpr Voice G_BASS_VOICE{G_BASS, 48};
constexpr Voice G_LEAD_VOICE{G_LEAD, 60};
constexpr Voice G_PLUCK_VOICE{G_PLUCK, 60};
constexpr Voice G_PAD_VOICE{G_PAD, 60};
constexpr Voice G_BELL_VOICE{G_BELL, 60};
constexpr Voice G_CHOIR_VOICE{G_CHOIR, 60};
