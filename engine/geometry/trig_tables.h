// Fixed-point conversion and the sine and cosine tables that every rotation reads.
#pragma once

#include <cstdint>

#include "engine/geometry/fixed14.h"

// Steps per radian: close to, but not exactly, 128 / pi, so 256 steps span slightly more than a turn.
constexpr double STEPS_PER_RADIAN = 40.7436642;
constexpr int TRIG_TABLE_SIZE = 256;

// Entry k holds the sine (cosine) of step k. Zero until build_trig_tables runs at start-up, constant
// afterwards; written only by build_trig_tables.
extern Fixed14 SineTable[TRIG_TABLE_SIZE];
extern Fixed14 CosineTable[TRIG_TABLE_SIZE];

// The first 14 binary fraction digits of |x| with the sign of x; the integer part is never looked at,
// so every |x| >= 1 - 2^-14 gives +-16383.
Fixed14 to_fixed14(float x);
void build_trig_tables();
// The table entries as 16-bit values; index 0..255.
int16_t sine16(uint16_t index);
int16_t cosine16(uint16_t index);
