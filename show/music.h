// The music demos' sound: the kit's set-up, the module with the retrace timer that drives the frame
// clock, and the shut-down that stops them, in the order the kit expects.
#pragma once

#include "kit/kit.h"

// kit_set_defaults and kit_detect_device; then kit_setup_menu when menu_asked or when no device was
// selected (its answer is not examined).
void set_up_sound(bool menu_asked);
// In the display mode the show uses: kit_measure_frame, kit_init, kit_load_module of the file with the
// player, kit_play_module with no extra channels and kit_start_retrace_timer with tick_callback as the
// only routine. Then registers shut_down_show for every end of the program, also a failure's. A kit
// failure ends the program inside the kit with its message.
void start_music(const char* file, const KitPlayer& player);

// The shut-down of a music demo, written once: leave_graphics_mode (unless the program has left
// graphics mode already, as s3mdemo does to write its logo), then kit_stop_module, kit_free_module,
// kit_stop_retrace_timer and kit_close. Runs at the normal end, at abort_demo and before the message
// of a failed file read.
void shut_down_show();
