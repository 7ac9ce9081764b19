/*
 * Ties the kit's sound to the program's end through one stored module handle: start_music fills
 * it, and shut_down_show takes it back, so the kit is stopped once however often the shut-down
 * runs.
 */
#include "show/music.h"

#include "platform/platform.h"
#include "show/frame_clock.h"
#include "show/show_exit.h"

namespace {
// The module handle, kept from loading to the shut-down; written by the program's thread.
struct MusicState {
    KitModule* module = nullptr;
};
MusicState music;
} // namespace

void set_up_sound(bool menu_asked) {
    kit_set_defaults();
    kit_detect_device();
    if (menu_asked || kit_device_empty(kit_selected_device)) kit_setup_menu();
}

void start_music(const char* file, const KitPlayer& player) {
    uint16_t frame_period = 0;
    kit_measure_frame(&frame_period);
    kit_init();
    music.module = kit_load_module(file, &player, nullptr);
    kit_play_module(music.module, 0);
    kit_start_retrace_timer(frame_period, tick_callback, nullptr, nullptr);
    platform_at_exit(shut_down_show, true);
}

void shut_down_show() {
    leave_graphics_mode();
    if (!music.module) return;
    KitModule* const module = music.module;
    // Cleared before the kit calls, so that another entry while they run returns at the test above
    // instead of stopping the module twice.
    music.module = nullptr;
    kit_stop_module(module);
    kit_free_module(module);
    kit_stop_retrace_timer();
    kit_close();
}
