// modplay: plays a tracker module through the sound kit until the module's first end or a key.
//
// Usage: modplay [-c] FILE   (FILE: NAME.mod or NAME.s3m; -c opens the sound set-up menu first)
//
// It goes through the kit as the demos do: set-up (and the menu), mode 13h, frame measurement,
// kit start, load, play and the retrace timer, whose tick paces the key test and the status.
#include <atomic>
#include <string>

#include "kit/errors.h"
#include "kit/kit.h"
#include "kit/player_controls.h"
#include "modplay/arguments.h"
#include "modplay/status_screen.h"
#include "modplay/terminal_keys.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/programs.h"
#include "platform/vga.h"

const ProgramInfo PROGRAM_INFO = {
    .name = "modplay",
    .usage = "[-c] FILE",
    .summary = "plays a MOD or S3M module through the demos' sound kit",
    .about = "Plays FILE (NAME.mod or NAME.s3m) from its start to its first end, or until a key, through\n"
             "the sound kit of the shows, with a status line. -c opens the sound set-up menu first.\n"
             "On the terminal: q or Esc stops, Space pauses and goes on, Left and Right go back and\n"
             "forward by one order.",
    .exit_status = "0 after the module or a key has ended the playing, 1 after a failure, 130 after Ctrl+C\n"
                   "(128 and the signal's number after another request to stop).",
    .shows_song_position = true,
};

namespace {

constexpr uint32_t STATUS_TICKS = 7; // ten status updates a second

// Advanced by the retrace timer's routine; read by the main loop.
std::atomic<uint32_t> tick_count{0};

void tick_callback() {
    tick_count.fetch_add(1);
}

// The module, or nullptr after the kit's report of why it cannot be played.
KitModule* load_module(const ModplayArguments& arguments) {
    KitModule* module = nullptr;
    std::string report;
    if (kit_try_load_module(arguments.file, arguments.player, module, report) == KIT_OK) return module;
    vga_set_mode(VIDEO_MODE_TEXT);
    console_write_error_text(report.c_str());
    return nullptr;
}

void start_music(KitModule* module) {
    uint16_t frame_period = 0;
    kit_measure_frame(&frame_period);
    kit_init();
    kit_play_module_once(module, 0); // the end of the song is the end of the program
    kit_start_retrace_timer(frame_period, tick_callback, nullptr, nullptr);
}

// Acts on the terminal's keys; false when one of them stops the playing.
bool follow_terminal_keys(const KitModule* module, bool& paused) {
    for (const PlayerKey key : read_terminal_keys()) {
        if (key == PlayerKey::quit) return false;
        if (key == PlayerKey::pause) kit_pause_module(module, paused = !paused);
        if (key == PlayerKey::back) kit_skip_orders(module, -1);
        if (key == PlayerKey::forward) kit_skip_orders(module, 1);
    }
    return true;
}

// Waits tick by tick until a key or a signal stops the playing or the module has played through once.
void play_until_end_or_key(const KitModule* module) {
    const KitModuleInfo info = kit_module_info(module);
    bool paused = false;
    uint32_t seen = tick_count.load();
    for (;;) {
        clock_wait_change(tick_count, seen);
        seen = tick_count.load();
        if (key_pending() || stop_signal() != 0 || !follow_terminal_keys(module, paused)) return;
        const KitPosition position = kit_module_position(module);
        if (position.ended) return;
        if (seen % STATUS_TICKS == 0) show_status(info, position, paused);
    }
}

int program_main(int argc, char** argv) {
    ModplayArguments arguments{};
    if (!parse_modplay_arguments(argc, argv, arguments)) return 1;
    kit_set_defaults();
    kit_detect_device();
    if (arguments.setup_menu || kit_device_empty(kit_selected_device)) kit_setup_menu();
    open_status_screen(arguments.file);
    // A file that cannot be played is known before the sound starts: the run leaves no recording.
    KitModule* module = load_module(arguments);
    if (!module) {
        platform_discard_sound_files();
        return 1;
    }
    open_terminal_keys();
    start_music(module);
    play_until_end_or_key(module);
    vga_set_mode(VIDEO_MODE_TEXT);
    kit_stop_module(module);
    kit_free_module(module);
    kit_stop_retrace_timer();
    kit_close();
    close_status_line();
    return stop_signal() != 0 ? 128 + stop_signal() : 0;
}

} // namespace

extern const ProgramEntry MODPLAY_PROGRAM = {.info = PROGRAM_INFO, .run = program_main};
