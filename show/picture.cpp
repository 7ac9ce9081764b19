/*
 * Loads the picture behind an all-black palette, so that its pixels stay unseen until both
 * palettes have been read.
 */
#include "show/picture.h"

#include "engine/display/files.h"
#include "platform/vga.h"

ShowPalettes show_palettes;

void show_picture_in_first_palette() {
    fill_palette(show_palettes.a, 0, 0, 0);
    upload_palette(show_palettes.a);
    load_file("image.raw", vga_memory(), VGA_MEMORY_BYTES);
    load_file("pal1.pal", show_palettes.a.component, PALETTE6_BYTES);
    load_file("pal2.pal", show_palettes.b.component, PALETTE6_BYTES);
    upload_palette(show_palettes.a);
}
