// The sound kit: sound devices, tracker modules playing in the background, and the retrace timer.
//
// A program calls the kit from its own thread only, in this order:
//   kit_set_defaults, kit_detect_device, (kit_setup_menu), kit_measure_frame, kit_init,
//   kit_load_module, kit_play_module, kit_start_retrace_timer
// and to end:
//   kit_stop_module, kit_free_module, kit_stop_retrace_timer, kit_close.
// Every operation either succeeds or ends the program itself: it undoes what the kit had set up,
// switches to text mode 3, writes "Sound Kit Error: " and the message of its error code to standard
// error and exits with status 1. No operation returns a failure for the program to test.
//
// Music plays from kit_play_module to kit_stop_module with no further call, looping at the module's
// end. The retrace timer calls the program's routines once per display refresh, on the clock's
// interrupt thread (real time) or inside the program's waits (virtual time).
#pragma once

#include <cstddef>
#include <cstdint>

// The selected sound device: a row of the kit's output table and a device of it by name; empty (no
// output) until kit_detect_device or kit_setup_menu selects one.
struct KitSoundOutput;
constexpr size_t KIT_DEVICE_NAME_BYTES = 128;
struct KitDevice {
    const KitSoundOutput* output;
    char name[KIT_DEVICE_NAME_BYTES]; // the output's device name; empty for its default device
};
// Written by kit_set_defaults, kit_detect_device and kit_setup_menu; read by the program.
extern KitDevice kit_selected_device;
inline bool kit_device_empty(const KitDevice& device) {
    return device.output == nullptr;
}

// A player: which module format it accepts and how it checks a file's header before decoding it.
struct KitPlayer {
    const char* name;
    const char* format;                                     // the decoder's format name: "mod" or "s3m"
    bool (*header_valid)(const uint8_t* file, size_t size); // the player's own header rules
    // Rewrites header details that the decoder reads differently from the player (may be empty).
    void (*prepare_for_decoder)(uint8_t* file, size_t size);
    int32_t stereo_separation_percent; // 100: the format's own panning
};
// ProTracker-format modules: 31 instruments and a known tag at byte 1080.
extern const KitPlayer MOD_PLAYER;
// Scream Tracker 3 modules: "SCRM" at byte 44 and at least one order that is not 255.
extern const KitPlayer S3M_PLAYER;

// The module handle: a module loaded into the kit's memory.
struct KitModule;

// Resets the configuration: no device selected, every setting at its default.
void kit_set_defaults();
// Selects the first device present: the host's audio output, else the silent device.
void kit_detect_device();
// The interactive set-up on the terminal (device, mixing rate, mono/stereo, interpolation). Without a
// terminal on standard input it keeps the defaults and says so. Returns 0.
int kit_setup_menu();
// Measures one display frame, from one retrace start to the next, in the kit's timer unit (the
// 1.193182 MHz timer chip). Returns 0.
int kit_measure_frame(uint16_t* period);
// Opens the selected device and starts the sound output.
void kit_init();
// Reads the whole file into memory and decodes it with the player. `loading`, when given, is called
// once while the module loads.
KitModule* kit_load_module(const char* file, const KitPlayer* player, void (*loading)());
// Starts the module from its beginning; extra_channels (0 or more) are opened beside its own.
void kit_play_module(KitModule* module, int extra_channels);
// As kit_play_module, for one pass through the song (a player that ends with it): the song plays
// until the decoder has nothing more, its last 5 ms fading out, and is silence from there until
// kit_stop_module, so that nothing of the song's restart is heard.
void kit_play_module_once(KitModule* module, int extra_channels);
// From the next refresh on, calls before_retrace shortly before every vertical retrace, at_retrace at
// its start and after_retrace at its end (each may be empty). period: kit_measure_frame's value.
void kit_start_retrace_timer(uint16_t period, void (*before_retrace)(), void (*at_retrace)(),
                             void (*after_retrace)());
// Fades the module out and stops it.
void kit_stop_module(KitModule* module);
// Releases a module (stopping it first if it plays).
void kit_free_module(KitModule* module);
// Ends the retrace timer's calls: after it returns, no routine of it runs or will run.
void kit_stop_retrace_timer();
// Undoes kit_init: the sound output, its timers and the device.
void kit_close();

// Where a playing module is, for players that show it.
struct KitPosition {
    double seconds; // time played since kit_play_module
    int32_t order;  // current order and row
    int32_t order_count;
    int32_t row;
    bool first_end_reached; // the module has played for as long as one pass through it lasts
    bool ended;             // a song played once (or a given number of times) has given its last frame
};
KitPosition kit_module_position(const KitModule* module);
