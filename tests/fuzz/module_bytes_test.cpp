// kit_load_module_bytes, the loader on bytes in memory under kit_load_module: its error codes, the
// missing bytes it reports, and a module list that the kit's shut-down empties for the next load.
#include <gtest/gtest.h>

#include "kit/errors.h"
#include "kit/lifecycle.h"
#include "kit/module.h"
#include "tests/kit/module_fixtures.h"

namespace {

using fixtures::Bytes;

// Takes its bytes by value, so the caller's fixture keeps its length; a smaller size drops the
// tail.
Bytes resized(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes with_unknown_tag() {
    Bytes bytes = fixtures::make_mod();
    // The four-character format tag of a MOD file starts at offset 1080, so one changed letter
    // there makes the format unknown.
    bytes[1080] = 'X';
    return bytes;
}

// A global, because the loading callback takes no argument that could carry a counter.
int loading_calls = 0;
void count_loading() {
    ++loading_calls;
}

// One input and what the loader must report for it. The callback count is 0 when the file is
// refused at the start and 1 once loading has begun, even if it then fails, as with the file cut
// to 2000 bytes. A last sample that is 4 bytes short still loads, with those 4 reported as
// missing.
struct BytesCase {
    const char* name;
    Bytes bytes;
    const KitPlayer* player;
    int status;
    int loading_calls;
    uint64_t missing;
};

class ModuleBytes : public ::testing::TestWithParam<BytesCase> {
  protected:
    void TearDown() override { kit_shut_down_quietly(); }
};

TEST_P(ModuleBytes, GivesTheLoadersCodeKeepsOnlyLoaded) {
    const BytesCase& c = GetParam();
    Bytes bytes = c.bytes;
    // The counter is shared by all cases and would otherwise carry over.
    loading_calls = 0;
    KitModuleLoad load{};
    EXPECT_EQ(kit_load_module_bytes(bytes, c.player, count_loading, load), c.status);
    EXPECT_EQ(loading_calls, c.loading_calls);
    EXPECT_EQ(load.missing_bytes, c.missing);
    EXPECT_EQ(module_is_loaded(load.module), c.status == KIT_OK);
    EXPECT_EQ(load.module != nullptr, c.status == KIT_OK);
    kit_shut_down_quietly();
    // The old pointer is asked about again: shut-down must have taken the module off the list.
    EXPECT_FALSE(module_is_loaded(load.module));
}

INSTANTIATE_TEST_SUITE_P(
    , ModuleBytes,
    ::testing::Values(
        BytesCase{"no_player", fixtures::make_mod(), nullptr, KIT_ERROR_INVALID_ARGUMENTS, 0, 0},
        BytesCase{"header_refused", with_unknown_tag(), &MOD_PLAYER, KIT_ERROR_INVALID_MODULE, 0, 0},
        BytesCase{"other_players_format", fixtures::make_s3m(), &MOD_PLAYER, KIT_ERROR_INVALID_MODULE, 0, 0},
        BytesCase{"cut_inside_the_patterns", resized(fixtures::make_mod(), 2000), &MOD_PLAYER,
                  KIT_ERROR_UNEXPECTED_END_OF_FILE, 1, 0},
        BytesCase{"last_sample_short", resized(fixtures::make_mod(), fixtures::make_mod().size() - 4),
                  &MOD_PLAYER, KIT_OK, 1, 4},
        BytesCase{"whole_mod", fixtures::make_mod(), &MOD_PLAYER, KIT_OK, 1, 0},
        BytesCase{"whole_s3m", fixtures::make_s3m(), &S3M_PLAYER, KIT_OK, 1, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
