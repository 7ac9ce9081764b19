// What a module player asks of the kit beyond the shows' operations: the module's description and
// the controls of its playing (pause, a step of one order back or forward).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit.h"

struct KitModuleInfo {
    std::string title;  // as the file names it (may be empty)
    std::string format; // "MOD", "S3M"
    int channels = 0;
    double duration_seconds = 0;         // one pass through the song (its first subsong)
    std::vector<double> subsong_seconds; // one pass through each subsong
    std::string format_name;             // "ProTracker", "Scream Tracker 3"
    std::string tracker;                 // the tracker that wrote it, where the file says
    int orders = 0;
    int patterns = 0;
    std::vector<std::string> sample_names;
    std::vector<std::string> instrument_names;
    std::string message;
};
// Asked before the module plays (its subsongs are looked at one by one): a playing module's is empty.
KitModuleInfo kit_module_info(const KitModule* module);

// kit_load_module for a player that goes on when a file cannot be played: KIT_OK and the module, or
// the error code with nothing loaded and `report` set to what kit_load_module would have written
// ("Sound Kit Error: " and the message, then the line that names the file and the reason).
int kit_try_load_module(const char* file, const KitPlayer* player, KitModule*& module, std::string& report);

// The player for a file by its content, the kit's header rules: the S3M player for "SCRM" at byte
// 44, the MOD player for a known tag at byte 1080. nullptr for a module of another kind, whose
// kind `kind` then names ("an XM module"), or for any other file ("not a module"); a file that cannot
// be read gets the MOD player, whose loading says why.
const KitPlayer* kit_player_for_file(const char* file, std::string& kind);

// Loads the file with the player its content names (kit_player_for_file): the module, or nullptr
// with `report` set as kit_try_load_module sets it (for a file of no player's: "Invalid module file"
// and a line saying what it is).
KitModule* kit_load_module_by_content(const char* file, std::string& report);

// Plays the module's subsong (0 for the first), ending after `repeats` more passes (0: one pass,
// -1: never), with silence after its end. Otherwise as kit_play_module.
void kit_play_subsong(KitModule* module, int32_t subsong, int32_t repeats);

// For the playing module; nothing for another.
void kit_pause_module(const KitModule* module, bool paused);
void kit_skip_orders(const KitModule* module, int delta);
void kit_seek_seconds(const KitModule* module, double seconds);
// The gain of the module's decoder, in decibels (0: the kit's level); also before it plays.
void kit_set_gain(const KitModule* module, double decibel);
// From now on the playing song repeats `repeats` more times (-1: for ever).
void kit_set_repeats(const KitModule* module, int32_t repeats);
// The level of each channel (0 to 1) into levels, `count` of them.
void kit_channel_levels(const KitModule* module, float* levels, int count);

// How the music keeps time on a device of its own (the host's audio output). A show's music follows
// the machine's clock, as it followed the sound card's interrupt beside the timer chip: what a stall of
// the program or the machine, or a device that starts late, makes it miss is dropped, never played
// late. A player's song keeps its own time: a stall or Ctrl+Z pauses it, and it goes on where it was.
enum class KitPacing : uint8_t { machine, player };
// Before kit_play_module; the machine's pacing unless a program chooses the player's.
void kit_set_pacing(KitPacing pacing);
