// The program table: one row for each program of the tree, defined at the end of the program's
// main.cpp. A binary links the rows of the programs it holds: a program of its own its one row
// (platform/internal/main.cpp.in), the browser build the three shows' (web/shows_main.cpp).
#pragma once

#include "platform/platform.h"

extern const ProgramEntry INTRO_PROGRAM;
extern const ProgramEntry MODDEMO_PROGRAM;
extern const ProgramEntry S3MDEMO_PROGRAM;
extern const ProgramEntry MODPLAY_PROGRAM;
extern const ProgramEntry TESTPATTERN_PROGRAM;
extern const ProgramEntry PLANETOUR_PROGRAM;
