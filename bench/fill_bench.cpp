// The three fills alone, on projected screen lists of the default plane and of a screen-filling one.
#include <benchmark/benchmark.h>

#include "bench/bench_setup.h"
#include "engine/display/display.h"
#include "engine/raster/fill_flat.h"
#include "engine/raster/fill_shaded.h"
#include "engine/raster/fill_textured.h"
#include "engine/scene/scene_textures.h"

namespace {

// The default plane at z 200: (96, 162) - (222, 36).
const int16_t flat_quad[5 * 2] = {96, 162, 222, 162, 222, 36, 96, 36, 96, 162};
// Each record is x, y and a third value that varies from corner to corner; the closing record
// repeats the first position but holds 11 there, not 5.
const int16_t shaded_quad[5 * 3] = {96, 162, 5, 222, 162, 42, 222, 36, 58, 96, 36, 21, 96, 162, 11};
const int16_t textured_screen[5 * 4] = {96, 162, 0,  64, 222, 162, 64, 64,  222, 36,
                                        64, 0,   96, 36, 0,   0,   96, 162, 0,   64};
const int16_t textured_view[5 * 5] = {-50, 49, 200, 0,   64,  49, 49, 200, 64, 64,  49, -50, 200,
                                      64,  0,  -50, -50, 200, 0,  0,  -50, 49, 200, 0,  64};
// The same plane at z 60, far larger than the screen.
const int16_t textured_screen_close[5 * 4] = {-53, 309, 0,   64,   370, 309, 64,  64,  370, -113,
                                              64,  0,   -53, -113, 0,   0,   -53, 309, 0,   64};
const int16_t textured_view_close[5 * 5] = {-50, 49, 60,  0,   64, 49, 49, 60,  64, 64, 49, -50, 60,
                                            64,  0,  -50, -50, 60, 0,  0,  -50, 49, 60, 0,  64};
// The step from the first view vertex to the second: x runs from -50 to 49, which is 99, while u
// goes from 0 to 64. axis_v spans y the same way, and since only z differs in the close plane,
// both quads share the axes.
const Vec3 axis_u = {99, 0, 0};
const Vec3 axis_v = {0, 99, 0};

void set_pixels_per_second(benchmark::State& state, int64_t pixels_per_fill) {
    state.counters["pixels_per_second"] =
        benchmark::Counter(double(state.iterations() * pixels_per_fill), benchmark::Counter::kIsRate);
}

void BM_FillFlat(benchmark::State& state) {
    // Called ahead of the loop so that the one-time set-up stays out of the measured time.
    prepare_engine();
    for (auto _ : state) {
        fill_flat(flat_quad, 4, 56);
        // Makes the pixel writes count as observed, so that the compiler can't drop them.
        benchmark::ClobberMemory();
    }
    // Both bounds count: columns 96..222 and rows 36..162 are 127 each.
    set_pixels_per_second(state, 127 * 127);
}
BENCHMARK(BM_FillFlat);

void BM_FillShaded(benchmark::State& state) {
    prepare_engine();
    for (auto _ : state) {
        fill_shaded(shaded_quad, 4);
        benchmark::ClobberMemory();
    }
    set_pixels_per_second(state, 127 * 127);
}
BENCHMARK(BM_FillShaded);

void BM_FillTextured(benchmark::State& state) {
    prepare_engine();
    for (auto _ : state) {
        fill_textured(textured_screen, 4, textured_view, axis_u, axis_v, scene_textures[0].texel, 6, 6);
        benchmark::ClobberMemory();
    }
    // One column fewer than the flat count: 222 - 96 = 126 columns, but 162 - 36 + 1 = 127 rows.
    set_pixels_per_second(state, 126 * 127);
}
BENCHMARK(BM_FillTextured);

void BM_FillTexturedFullScreen(benchmark::State& state) {
    prepare_engine();
    for (auto _ : state) {
        fill_textured(textured_screen_close, 4, textured_view_close, axis_u, axis_v, scene_textures[0].texel,
                      6, 6);
        benchmark::ClobberMemory();
    }
    // Counts only what lies on the screen, not the quad's full extent of -53..370 by -113..309,
    // and again leaves out one column of the 320.
    set_pixels_per_second(state, 319 * 200);
}
BENCHMARK(BM_FillTexturedFullScreen);

} // namespace
