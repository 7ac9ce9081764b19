// intro's credits turn, run in this process so that its texture can be looked at.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/display/display.h"
#include "engine/geometry/trig_tables.h"
#include "engine/scene/scene_textures.h"
#include "intro/intro_scene.h"
#include "intro/intro_timeline.h"

using namespace intro; // the program's own pieces under test

namespace {

TEST(IntroCredits, TheLastLineClearsTheCreditsRowsOfItsOwnTexture3) {
    allocate_back_buffer();
    WordPalette palette{};
    set_mode13(0, 0, "VEK42", palette, drawing_target());
    build_trig_tables();
    use_intro_scene();
    run_credits_turn(palette);
    for (int v = 10; v <= 15; ++v)
        for (int u = 4; u <= 59; ++u) ASSERT_EQ(intro_texture3().texel[64 * v + u], 0) << u << "," << v;
    // Outside the seven cells the picture of texture 3 is untouched, and the engine's own copy as well.
    EXPECT_EQ(std::memcmp(intro_texture3().texel, scene_textures[3].texel, 64 * 10), 0);
    EXPECT_EQ(std::memcmp(intro_texture3().texel + 64 * 16, scene_textures[3].texel + 64 * 16, 64 * 48), 0);
    EXPECT_EQ(intro_record(3)->texture, &intro_texture3());
}

} // namespace
