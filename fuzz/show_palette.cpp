// The show palette: an 8-bit palette file read with load_palette8 gives 6-bit components, each its
// byte divided by 4; past a short file's end the palette's old components are divided as well.
#include "engine/display/palette8.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint8_t OLD = 0xFF;
    Palette6 palette;
    for (uint8_t& component : palette.component) component = OLD;
    load_palette8(fuzz_memory_file(data, size), palette);
    for (size_t i = 0; i < size_t(PALETTE6_BYTES); ++i) {
        const uint8_t source = i < size ? data[i] : OLD;
        fuzz_check(palette.component[i] <= 63, "a component beyond the DAC's 6 bits");
        fuzz_check(palette.component[i] == source / 4, "a component is not its byte divided by 4");
    }
    return 0;
}
