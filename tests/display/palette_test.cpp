/*
 * Checks palette uploads and fades against the emulated DAC and the refresh clock. The tests
 * compare vga_dac() with the palette that was sent, and use differences of clock_refresh_count()
 * to count the retraces a call takes. The step tests call prepare_fade once and then fade_step
 * repeatedly, because FadeWork carries the displayed colours and the accumulators from one step to
 * the next; the last test runs a whole timed fade through fade_palette.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/display/palette.h"
#include "platform/clock.h"
#include "platform/vga.h"

namespace {

// A snapshot of the DAC taken by a timer just after a refresh begins.
struct DacSnapshot {
    uint8_t dac[768];
};
void take_snapshot(void* context) {
    std::memcpy(static_cast<DacSnapshot*>(context)->dac, vga_dac(), 768);
}

TEST(Palette, UploadWritesOneHalfPerRetrace) {
    Palette6 zero{}, lit{};
    fill_palette(lit, 10, 20, 30);
    // Gives the DAC a known black start, so the half not yet written reads as 0 in the snapshot.
    upload_palette(zero);
    DacSnapshot between{};
    const int64_t start = clock_refresh_count();
    // The first half arrives at the start of refresh start + 1; look just after it.
    const int timer =
        clock_add_timer(refresh_start(start + 1) + 100, REFRESH_PERIOD * 1000, take_snapshot, &between);
    upload_palette(lit);
    // The timer repeats after 1000 refreshes and the upload takes two, so one snapshot was taken.
    // It holds the address of a local and has to be gone before the test returns.
    clock_remove_timer(timer);
    EXPECT_EQ(clock_refresh_count(), start + 2);
    EXPECT_EQ(between.dac[0], 10);
    // Byte 383 is the blue of entry 127 (3 * 127 + 2), the last byte of the first half.
    EXPECT_EQ(between.dac[383], 30);
    EXPECT_EQ(between.dac[384], 0); // entry 128 waits for the second retrace
    EXPECT_EQ(std::memcmp(vga_dac(), lit.component, 768), 0);
}

TEST(Palette, FillWithZeroDarkensEveryColour) {
    Palette6 p;
    std::memset(p.component, 33, 768);
    fill_palette(p, 0, 0, 0);
    upload_palette(p);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(vga_dac()[i], 0);
}

TEST(Palette, CopyPaletteCopiesSourceToDestination) {
    Palette6 a, b{};
    for (int i = 0; i < 768; ++i) a.component[i] = uint8_t(i % 64);
    copy_palette(a, b);
    EXPECT_EQ(std::memcmp(a.component, b.component, 768), 0);
}

// The three reference components: 0 -> 63, 0 -> 1, 10 -> 5.
struct FadeCase {
    uint8_t from, to;
};

TEST(Fade, ComponentsFollowTheAccumulatorRule) {
    const FadeCase cases[] = {{0, 63}, {0, 1}, {10, 5}, {63, 0}, {20, 20}};
    FadeWork work{};
    FadeDifference difference{};
    for (int i = 0; i < 5; ++i) {
        work.displayed.component[i] = cases[i].from;
        // The difference array goes into prepare_fade holding the target components.
        difference.difference[i] = int8_t(cases[i].to);
    }
    prepare_fade(work, difference);
    for (int step = 1; step <= FADE_STEPS; ++step) {
        fade_step(work, difference);
        for (int i = 0; i < 5; ++i) {
            const int d = cases[i].to - cases[i].from;
            // The distance covered is rounded down before the sign is applied, so rising and
            // falling components behave alike. For 10 to 5, step 12 gives 60 / 63 = 0 and step 13
            // gives 65 / 63 = 1, hence 9.
            const int expected = cases[i].from + (d >= 0 ? 1 : -1) * (std::abs(d) * step / 63);
            ASSERT_EQ(work.displayed.component[i], expected) << "case " << i << " step " << step;
        }
    }
    // Over the whole fade each distance is added 63 times, a multiple of 63, so no remainder is
    // left.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(work.accumulator[i], 0);
}

TEST(Fade, ReferenceStepsAtWhichComponentsChange) {
    FadeWork work{};
    FadeDifference difference{};
    work.displayed.component[0] = 0, difference.difference[0] = 1;
    work.displayed.component[1] = 10, difference.difference[1] = 5;
    prepare_fade(work, difference);
    for (int step = 1; step <= 63; ++step) {
        fade_step(work, difference);
        EXPECT_EQ(work.displayed.component[0], step < 63 ? 0 : 1) << step;
        if (step <= 13) {
            EXPECT_EQ(work.displayed.component[1], step < 13 ? 10 : 9) << step;
        }
    }
    EXPECT_EQ(work.displayed.component[1], 5);
}

TEST(Fade, TakesOneHundredTwentySixRetracesAndLeavesTheTarget) {
    Palette6 source, target;
    for (int i = 0; i < 768; ++i) {
        source.component[i] = uint8_t(i % 64);
        target.component[i] = uint8_t(63 - i % 64);
    }
    const Palette6 source_copy = source, target_copy = target;
    const int64_t start = clock_refresh_count();
    fade_palette(source, target);
    // Each of the 63 steps uploads a palette, and an upload takes two retraces.
    EXPECT_EQ(clock_refresh_count() - start, 126);
    EXPECT_EQ(std::memcmp(vga_dac(), target.component, 768), 0);
    EXPECT_EQ(std::memcmp(source.component, source_copy.component, 768), 0);
    EXPECT_EQ(std::memcmp(target.component, target_copy.component, 768), 0);

    const int64_t again = clock_refresh_count();
    fade_palette(target, target); // identical palettes still take the whole fade
    EXPECT_EQ(clock_refresh_count() - again, 126);
}

} // namespace
