// Whole frames through render_frame, against the floor of a bare clear and present.
#include <benchmark/benchmark.h>

#include "bench/bench_setup.h"
#include "engine/display/display.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"

namespace {

void set_frames_per_second(benchmark::State& state) {
    // kIsRate divides the count by the measured time, so this has to run after the loop, when
    // iterations() is the full total.
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void run_frames(benchmark::State& state, const SceneState& scene) {
    prepare_engine();
    // Replaces the whole scene once before timing, so no benchmark inherits the pose of the one
    // before; it is not reset between frames.
    scene_state = scene;
    for (auto _ : state) {
        render_frame();
        // Reads one pixel, row 100, column 100 (100 * 320 + 100), so that the drawn frame counts
        // as used.
        benchmark::DoNotOptimize(drawing_target()[32100]);
    }
    set_frames_per_second(state);
}

void BM_ClearAndPresent(benchmark::State& state) {
    prepare_engine();
    for (auto _ : state) {
        clear_back_buffer();
        present_frame();
        benchmark::ClobberMemory();
    }
    set_frames_per_second(state);
}
BENCHMARK(BM_ClearAndPresent);

void BM_RenderFrameTexturedDefault(benchmark::State& state) {
    run_frames(state, {0, 0, 0, 0, 0, 200, 0, &textured_records[0]});
}
BENCHMARK(BM_RenderFrameTexturedDefault);

void BM_RenderFrameTexturedClose(benchmark::State& state) {
    // The plane at z 60 covers the whole screen.
    run_frames(state, {0, 0, 0, 0, 0, 60, 0, &textured_records[0]});
}
BENCHMARK(BM_RenderFrameTexturedClose);

void BM_RenderFrameTexturedTurned(benchmark::State& state) {
    // A flight-like frame: turned in all three angles, with the debug overlay.
    run_frames(state, {40, 200, 30, 0, 20, 120, 1, &textured_records[2]});
}
BENCHMARK(BM_RenderFrameTexturedTurned);

void BM_RenderFrameTexturedNearClipped(benchmark::State& state) {
    // With 256 steps to a turn, 32 is an eighth: an edge 50 from the centre swings about 35 in
    // depth, so from z 30 one side reaches about z -5, beyond the near plane at 10.
    run_frames(state, {0, 32, 0, 0, 0, 30, 0, &textured_records[1]});
}
BENCHMARK(BM_RenderFrameTexturedNearClipped);

void BM_RenderFrameFlat(benchmark::State& state) {
    // Same pose as the default textured frame, so the two differ only in the record drawn.
    run_frames(state, {0, 0, 0, 0, 0, 200, 0, &flat_record});
}
BENCHMARK(BM_RenderFrameFlat);

void BM_RenderFrameShaded(benchmark::State& state) {
    run_frames(state, {0, 0, 0, 0, 0, 200, 0, &shaded_record});
}
BENCHMARK(BM_RenderFrameShaded);

void BM_RenderFrameFlatClose(benchmark::State& state) {
    run_frames(state, {0, 0, 0, 0, 0, 60, 0, &flat_record});
}
BENCHMARK(BM_RenderFrameFlatClose);

} // namespace
