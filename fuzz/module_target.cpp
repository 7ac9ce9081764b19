// A module file through the kit's loading path: the file read by its layout (read_module_file), then
// kit_load_module_bytes (header rules, decoder, layout). A loaded module plays a few hundred frames
// through the mixer; then the kit's shut-down empties its module list and the mixer for the next input.
#include "fuzz/module_target.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "kit/errors.h"
#include "kit/lifecycle.h"
#include "kit/mixer.h"
#include "kit/module.h"
#include "kit/module_extent.h"
#include "kit/module_file.h"

namespace {

// Two renders of 512 frames at 8000 a second play 1024 frames, 0.128 seconds, of each loaded
// module.
constexpr int32_t RATE = 8000;
constexpr size_t FRAMES = 512;
constexpr int RENDERS = 2;

// The callback takes no argument, so its count lives here; fuzz_module zeroes it before each load
// because one process runs many inputs.
int loading_calls = 0;
void count_loading() {
    ++loading_calls;
}

bool is_refusal(int status) {
    return status == KIT_ERROR_INVALID_MODULE || status == KIT_ERROR_UNEXPECTED_END_OF_FILE ||
           status == KIT_ERROR_OUT_OF_MEMORY;
}

void check_layout(const KitPlayer& player, const std::vector<uint8_t>& file, const KitModuleLoad& load) {
    const ModuleExtent extent = std::strcmp(player.format, "mod") == 0 ? mod_extent(file.data(), file.size())
                                                                       : s3m_extent(file.data(), file.size());
    fuzz_check(file.size() >= extent.required, "a module cut inside its header or patterns was loaded");
    // first_sample is an offset, so equality still means no sample byte: with first_sample 2000, a
    // file of 2000 bytes is a finding and one of 2001 passes.
    fuzz_check(extent.first_sample == NO_SAMPLE_DATA || file.size() > extent.first_sample,
               "a module without a byte of its samples was loaded");
    // Comparing first keeps the unsigned subtraction from wrapping: whole 5000 and a file of 4200
    // give 800, a file of 6000 gives 0.
    const uint64_t missing = file.size() < extent.whole ? extent.whole - file.size() : 0;
    fuzz_check(load.missing_bytes == missing, "the missing bytes are not those of the layout");
}

void play(KitModule* module) {
    float out[FRAMES * 2];
    mixer_start(module, RATE, MIXER_LOOP_FOREVER);
    for (int i = 0; i < RENDERS; ++i) {
        mixer_render(out, FRAMES, 2);
        for (float sample : out)
            fuzz_check(std::isfinite(sample), "the mixer rendered a sample that is no number");
    }
    const KitPosition position = kit_module_position(module);
    fuzz_check(position.seconds >= 0, "the position went back");
}

} // namespace

void fuzz_module(const uint8_t* data, size_t size, const KitPlayer& player) {
    std::vector<uint8_t> bytes;
    fuzz_check(read_module_file(fuzz_memory_file(data, size), player.format, bytes) == KIT_OK,
               "the file did not read");
    // The reader may return fewer bytes than the input has, so only those are compared; the empty
    // test keeps a null data() of an empty vector out of memcmp.
    fuzz_check(bytes.size() <= size && (bytes.empty() || std::memcmp(bytes.data(), data, bytes.size()) == 0),
               "the file read other bytes");
    const bool header_valid = player.header_valid(bytes.data(), bytes.size());
    loading_calls = 0;
    KitModuleLoad load{};
    const int status = kit_load_module_bytes(bytes, &player, count_loading, load);
    fuzz_check(status == KIT_OK || is_refusal(status), "the loader gave an error no file can cause");
    // A valid header must bring exactly one call even when a later step refuses the module, and a
    // refused header none.
    fuzz_check(loading_calls == (header_valid ? 1 : 0),
               "the loading routine was called a wrong number of times");
    if (!header_valid) fuzz_check(status == KIT_ERROR_INVALID_MODULE, "a header the rules refuse was loaded");
    // Checked both ways: a success must be in the list, and a refusal must not leave its module
    // there.
    fuzz_check((status == KIT_OK) == module_is_loaded(load.module),
               "the module list disagrees with the status");
    if (status == KIT_OK) {
        check_layout(player, bytes, load); // as the loader left them for the decoder
        play(load.module);
    }
    kit_shut_down_quietly();
    fuzz_check(!module_is_loaded(load.module) && !mixer_plays_any(), "the shut-down left a module behind");
}
