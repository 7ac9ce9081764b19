#include "bench/bench_setup.h"

#include "engine/display/display.h"
#include "engine/geometry/trig_tables.h"
#include "platform/clock.h"

void prepare_engine() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    build_trig_tables();
    BackBuffer* buffer = allocate_back_buffer();
    WordPalette palette{};
    set_mode13(0, 0, "VEK42", palette, buffer);
    clock_set_machine_fps(0); // measure the engine, not the emulated machine's speed limit
}
