// modplay's command line: [-c] FILE, and the player that FILE's extension names.
#pragma once

#include "kit/kit.h"

struct ModplayArguments {
    bool setup_menu; // "-c": the sound set-up menu before playing
    const char* file;
    const KitPlayer* player; // ".mod": the MOD player, ".s3m": the S3M player
};

// False (after writing the usage to standard error) when the arguments are not [-c] FILE with a
// known extension.
bool parse_modplay_arguments(int argc, char** argv, ModplayArguments& arguments);
