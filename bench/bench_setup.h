// The engine as a program has it after start-up: tables built, back buffer presented, no frame pacing.
#pragma once

// Idempotent; every benchmark calls it first.
void prepare_engine();
