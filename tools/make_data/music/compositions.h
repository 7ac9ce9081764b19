// The two pieces of the data set, composed as data.
#pragma once

#include <vector>

#include "tools/make_data/music/song.h"

// live.mod: 4 channels, A minor, 125 then 132 beats per minute, timed to moddemo.
std::vector<Sample> live_samples();
Song compose_live();

// gripnel.s3m: 11 channels, D minor, 131 then 140 beats per minute, timed to s3mdemo.
std::vector<Sample> gripnel_samples();
Song compose_gripnel();
