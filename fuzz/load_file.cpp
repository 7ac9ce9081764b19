// load_file with its callers' sizes: 64000 bytes of a raw picture into video memory, 768 of a palette.
// Any regular file reads without ending the program: its first bytes are copied, and the bytes past a
// short file's end keep what the destination held.
#include <cstring>
#include <vector>

#include "engine/display/files.h"
#include "engine/display/palette.h"
#include "fuzz/fuzz_support.h"
#include "platform/vga.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xA5;

void check_load(const char* path, const uint8_t* data, size_t size, uint16_t count) {
    // Room beyond count shows a write past the size the caller gave.
    std::vector<uint8_t> destination(size_t(count) + 64, UNTOUCHED);
    fuzz_check(load_file(path, destination.data(), count) == 0, "load_file returned an error");
    const size_t copied = size < count ? size : count;
    fuzz_check(std::memcmp(destination.data(), data, copied) == 0, "load_file copied other bytes");
    for (size_t i = copied; i < destination.size(); ++i)
        fuzz_check(destination[i] == UNTOUCHED, "load_file wrote past the file's bytes or the count");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* path = fuzz_memory_file(data, size);
    check_load(path, data, size, VGA_MEMORY_BYTES);
    check_load(path, data, size, PALETTE6_BYTES);
    return 0;
}
