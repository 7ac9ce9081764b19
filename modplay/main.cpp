// modplay: plays tracker modules through the sound kit, from a terminal, one file after another.
//
// Usage: modplay [-c] [--info] [--subsong=N] [--gain=DB] [--repeat=N] FILE...
//
// It goes through the kit as the demos do: set-up (and the menu), frame measurement, kit start, play
// and the retrace timer, whose tick paces the key test and the status. Each file is loaded before the
// sound starts, so that a file that cannot be played is reported and passed over, and a run that
// plays nothing leaves no recording.
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/player_controls.h"
#include "modplay/arguments.h"
#include "modplay/info.h"
#include "modplay/playlist.h"
#include "modplay/status_line.h"
#include "modplay/status_screen.h"
#include "modplay/terminal_keys.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/programs.h"
#include "platform/terminal.h"
#include "platform/vga.h"

const ProgramInfo PROGRAM_INFO = {
    .name = "modplay",
    .usage = "[-c] [--info] [--subsong=N] [--gain=DB] [--repeat=N] FILE...",
    .summary = "plays MOD and S3M modules through the demos' sound kit",
    .about =
        "Plays each FILE (a ProTracker MOD or Scream Tracker 3 S3M module, told by its content) from its\n"
        "start to its end, every subsong in turn, on the sound device, with a status line on the\n"
        "terminal; a file that cannot be played is reported and passed over. It opens no window\n"
        "unless --window is given; --headless renders in virtual time (with --wav=FILE, as fast as\n"
        "the machine allows, several files one after another). -c opens the sound set-up menu first.\n"
        "\n"
        "Keys on the terminal: q or Esc stops; Space pauses and goes on; Left and Right go back and\n"
        "forward by one order; [ and ] (or Shift+Left and Shift+Right) by 10 seconds; n and p (or\n"
        "Ctrl+Right and Ctrl+Left) go to the next and previous file; + and - change the gain by\n"
        "1 dB; l makes the song loop, or play to its end again. Ctrl+Z stops it, fg goes on.",
    .exit_status = "0 after playing, 1 when a file could not be played (or read, with --info), 130 after\n"
                   "Ctrl+C (128 and the signal's number after another request to stop).",
    .shows_song_position = true,
    .options = MODPLAY_OPTIONS,
    .terminal_program = true,
};

namespace {

constexpr uint32_t STATUS_TICKS = 7; // ten status updates a second
constexpr double SEEK_SECONDS = 10;

// Advanced by the retrace timer's routine; read by the main loop.
std::atomic<uint32_t> tick_count{0};

void tick_callback() {
    tick_count.fetch_add(1);
}

// The run as the program's thread keeps it.
struct PlayerRun {
    ModplayArguments arguments;
    bool kit_started = false;
    bool any_played = false;
    bool any_failed = false;
    bool paused = false;
    bool looping = false;
    double gain_db = 0;
};

void start_kit(PlayerRun& run) {
    if (run.kit_started) return;
    uint16_t frame_period = 0;
    kit_measure_frame(&frame_period);
    kit_set_pacing(KitPacing::player); // a stall pauses the song; it goes on where it was
    kit_init();
    kit_start_retrace_timer(frame_period, tick_callback, nullptr, nullptr);
    run.kit_started = true;
}

std::string short_name(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The file's module, or nullptr after the kit's report of why it cannot be played.
KitModule* load_module(const std::string& file) {
    std::string report;
    if (KitModule* module = kit_load_module_by_content(file.c_str(), report)) return module;
    status_line_clear();
    console_write_error_text(report.c_str());
    return nullptr;
}

// Acts on one key; returns the outcome it ends the song with, or `ended` when it does not.
bool act_on_key(PlayerKey key, const KitModule* module, PlayerRun& run, SongOutcome& outcome) {
    switch (key) {
    case PlayerKey::quit:
        outcome = SongOutcome::quit;
        return true;
    case PlayerKey::next_file:
        outcome = SongOutcome::next_file;
        return true;
    case PlayerKey::previous_file:
        outcome = SongOutcome::previous_file;
        return true;
    case PlayerKey::pause:
        kit_pause_module(module, run.paused = !run.paused);
        break;
    case PlayerKey::back:
        kit_skip_orders(module, -1);
        break;
    case PlayerKey::forward:
        kit_skip_orders(module, 1);
        break;
    case PlayerKey::seek_back:
        kit_seek_seconds(module, -SEEK_SECONDS);
        break;
    case PlayerKey::seek_forward:
        kit_seek_seconds(module, SEEK_SECONDS);
        break;
    case PlayerKey::louder:
    case PlayerKey::softer:
        run.gain_db = gain_after_steps(run.gain_db, key == PlayerKey::louder ? 1 : -1, MODPLAY_GAIN_MIN_DB,
                                       MODPLAY_GAIN_MAX_DB);
        kit_set_gain(module, run.gain_db);
        break;
    case PlayerKey::toggle_loop:
        run.looping = !run.looping;
        kit_set_repeats(module, run.looping ? -1 : run.arguments.repeats);
        break;
    }
    return false;
}

void show_status(const KitModule* module, StatusView& view, const PlayerRun& run) {
    view.paused = run.paused;
    view.looping = run.looping || run.arguments.repeats < 0;
    view.gain_db = run.gain_db;
    std::vector<float> levels(size_t(view.info->channels));
    kit_channel_levels(module, levels.data(), int(levels.size()));
    status_line_show(view, levels);
    show_screen_status(view.file_name, status_text(view));
}

// Waits tick by tick until a key or a signal stops the song or it has ended.
SongOutcome play_until_end_or_key(const KitModule* module, StatusView& view, PlayerRun& run) {
    uint32_t seen = tick_count.load();
    for (;;) {
        clock_wait_change(tick_count, seen);
        seen = tick_count.load();
        if (key_pending() || stop_signal() != 0) return SongOutcome::quit;
        SongOutcome outcome = SongOutcome::ended;
        for (const PlayerKey key : read_terminal_keys())
            if (act_on_key(key, module, run, outcome)) return outcome;
        view.position = kit_module_position(module);
        if (view.position.ended) return SongOutcome::ended;
        if (seen % STATUS_TICKS == 0 || terminal_take_resize()) show_status(module, view, run);
    }
}

// Plays the file's subsongs (or the one asked for) in order.
SongOutcome play_file(const PlaylistPosition& at, PlayerRun& run) {
    const std::string& file = run.arguments.files[at.current];
    KitModule* module = load_module(file);
    if (!module) return SongOutcome::failed;
    const KitModuleInfo info = kit_module_info(module);
    StatusView view{at.current + 1, run.arguments.files.size(), short_name(file), &info};
    view.subsong_count = int(info.subsong_seconds.size());
    const int first = run.arguments.subsong > 0 ? run.arguments.subsong - 1 : 0;
    const int last = run.arguments.subsong > 0 ? first : view.subsong_count - 1;
    view.length_seconds = first < view.subsong_count ? info.subsong_seconds[size_t(first)] : 0;
    start_kit(run);
    status_line_begin_file(view);
    SongOutcome outcome = SongOutcome::ended;
    for (int subsong = first; subsong <= last && outcome == SongOutcome::ended; ++subsong) {
        view.subsong = subsong + 1;
        view.length_seconds = subsong < view.subsong_count ? info.subsong_seconds[size_t(subsong)] : 0;
        if (run.gain_db != 0) kit_set_gain(module, run.gain_db); // before the start: its first frame has it
        kit_play_subsong(module, subsong, run.looping ? -1 : run.arguments.repeats);
        run.paused = false;
        run.any_played = true;
        outcome = play_until_end_or_key(module, view, run);
    }
    kit_stop_module(module);
    kit_free_module(module);
    return outcome;
}

int play_files(PlayerRun& run) {
    kit_set_defaults();
    kit_detect_device();
    if (run.arguments.setup_menu || kit_device_empty(kit_selected_device)) kit_setup_menu();
    // The song's order and row are shown only on a terminal: a render without one may decode ahead.
    platform_set_song_position_shown(terminal_output_is_terminal());
    open_status_screen();
    status_line_open();
    open_terminal_keys();
    run.gain_db = run.arguments.gain_db;
    PlaylistPosition at;
    for (bool more = true; more;) {
        const SongOutcome outcome = play_file(at, run);
        run.any_failed = run.any_failed || outcome == SongOutcome::failed;
        more = playlist_advance(at, run.arguments.files.size(), outcome);
    }
    vga_set_mode(VIDEO_MODE_TEXT);
    kit_stop_retrace_timer();
    kit_close();
    status_line_close();
    // A run that never started a song leaves no recording of it.
    if (!run.any_played) platform_discard_sound_files();
    if (stop_signal() != 0) return 128 + stop_signal();
    return run.any_failed ? 1 : 0;
}

int program_main(int argc, char** argv) {
    PlayerRun run;
    if (!parse_modplay_arguments(argc, argv, run.arguments)) return 1;
    if (run.arguments.info) return print_module_info(run.arguments.files);
    return play_files(run);
}

} // namespace

extern const ProgramEntry MODPLAY_PROGRAM = {.info = PROGRAM_INFO, .run = program_main};
