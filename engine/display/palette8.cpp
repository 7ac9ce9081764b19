// 8-bit palette files for the 6-bit DAC.
#include "engine/display/palette8.h"

#include "engine/display/files.h"

void palette6_from_8bit(Palette6& palette) {
    // The division truncates, so 255 gives 63 and 3 gives 0; a second call would divide again.
    for (uint8_t& component : palette.component) component = uint8_t(component / 4);
}

void load_palette8(const char* file_name, Palette6& palette) {
    load_file(file_name, palette.component, PALETTE6_BYTES);
    palette6_from_8bit(palette);
}
