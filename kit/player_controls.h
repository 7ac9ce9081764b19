// What a module player asks of the kit beyond the shows' operations: the module's description and
// the controls of its playing (pause, a step of one order back or forward).
#pragma once

#include <cstdint>
#include <string>

#include "kit/kit.h"

struct KitModuleInfo {
    std::string title;  // as the file names it (may be empty)
    std::string format; // "MOD", "S3M"
    int channels;
    double duration_seconds; // one pass through the song
};
KitModuleInfo kit_module_info(const KitModule* module);

// kit_load_module for a player that goes on when a file cannot be played: KIT_OK and the module, or
// the error code with nothing loaded and `report` set to what kit_load_module would have written
// ("Sound Kit Error: " and the message, then the line that names the file and the reason).
int kit_try_load_module(const char* file, const KitPlayer* player, KitModule*& module, std::string& report);

// For the playing module; nothing for another.
void kit_pause_module(const KitModule* module, bool paused);
void kit_skip_orders(const KitModule* module, int delta);

// How the music keeps time on a device of its own (the host's audio output). A show's music follows
// the machine's clock, as it followed the sound card's interrupt beside the timer chip: what a stall of
// the program or the machine, or a device that starts late, makes it miss is dropped, never played
// late. A player's song keeps its own time: a stall or Ctrl+Z pauses it, and it goes on where it was.
enum class KitPacing : uint8_t { machine, player };
// Before kit_play_module; the machine's pacing unless a program chooses the player's.
void kit_set_pacing(KitPacing pacing);
