/*
 * Checks the drawing surface from pixel writes to the emulated video memory, then the frame timing
 * and the event loop. Pixels go into one back buffer shared by the tests, set_mode13 loads the
 * colours, and present_frame copies the buffer to the screen. Buffer, clock and machine speed
 * outlive a test, so each one sets the state it depends on.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/display/display.h"
#include "platform/clock.h"
#include "platform/internal/keyboard_buffer.h"
#include "platform/keyboard.h"
#include "platform/vga.h"

namespace {

// Allocated on the first call and then reused, so a test finds the bytes an earlier one left and
// must fill or clear the buffer first.
BackBuffer* back_buffer() {
    static BackBuffer* buffer = allocate_back_buffer();
    return buffer;
}

TEST(Surface, PutPixelWritesOnlyInsideTheScreen) {
    BackBuffer* buffer = back_buffer();
    std::memset(buffer, 7, BACK_BUFFER_BYTES);
    put_pixel({319, 199}, 42);
    EXPECT_EQ(buffer[BACK_BUFFER_BYTES - 1], 42);
    // Without a bounds check x = 320 in row 0 would land on offset 320, the first pixel of row 1,
    // where the loop below would find the 99.
    for (ScreenPoint outside :
         {ScreenPoint{320, 0}, ScreenPoint{-1, 0}, ScreenPoint{0, 200}, ScreenPoint{0, -1}})
        put_pixel(outside, 99);
    for (int i = 0; i < BACK_BUFFER_BYTES - 1; ++i) ASSERT_EQ(buffer[i], 7) << i;
}

TEST(Surface, FillWordsStoresNothingForZeroOrNegativeCounts) {
    uint16_t words[4] = {1, 2, 3, 4};
    fill_words(words, 0, 0xABCD);
    fill_words(words, -5, 0xABCD);
    EXPECT_EQ(words[0], 1);
    fill_words(words, 3, 0xABCD);
    EXPECT_EQ(words[2], 0xABCD);
    EXPECT_EQ(words[3], 4);
}

TEST(Surface, ClearAndPresentCoverAllBytes) {
    BackBuffer* buffer = back_buffer();
    std::memset(buffer, 5, BACK_BUFFER_BYTES);
    clear_back_buffer();
    for (int i = 0; i < BACK_BUFFER_BYTES; ++i) ASSERT_EQ(buffer[i], 0) << i;

    WordPalette palette{};
    set_mode13(0, 0, "VEK42", palette, buffer);
    buffer[0] = 1;
    buffer[BACK_BUFFER_BYTES - 1] = 2;
    present_frame();
    EXPECT_EQ(vga_memory()[0], 1);
    EXPECT_EQ(vga_memory()[BACK_BUFFER_BYTES - 1], 2);
    // The buffer holds only 0, 1 and 2, so a 9 left on the screen marks a byte the copy skipped.
    std::memset(vga_memory(), 9, VGA_MEMORY_BYTES);
    present_frame(); // nothing drawn since: still a full copy
    EXPECT_EQ(std::memcmp(vga_memory(), buffer, BACK_BUFFER_BYTES), 0);
}

TEST(Surface, SetMode13SetsAllColoursFromTheLowBytes) {
    WordPalette palette{};
    // The high bytes 0x12 and 0x7F are filler that must not reach the DAC; the low bytes stay
    // within its 0..63.
    for (int i = 0; i < 256; ++i)
        palette.entry[i] = {int16_t(0x1200 + i % 64), int16_t(i / 4), int16_t(0x7F00 | 63)};
    EXPECT_EQ(set_mode13(0, 0, "VEK42", palette, back_buffer()), 1);
    EXPECT_EQ(vga_current_mode(), VIDEO_MODE_13H);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(vga_dac()[3 * i], i % 64);
        EXPECT_EQ(vga_dac()[3 * i + 1], i / 4);
        EXPECT_EQ(vga_dac()[3 * i + 2], 63);
    }
}

TEST(Surface, WaitRetraceDuringARetraceReturnsAtTheStartOfTheNextOne) {
    const int64_t k = clock_refresh_count() + 3;
    clock_wait_until(refresh_start(k) + 10); // inside retrace k
    ASSERT_TRUE(vga_in_retrace());
    wait_retrace();
    EXPECT_EQ(clock_now(), refresh_start(k + 1));
    clock_wait_until(refresh_start(k + 1) + REFRESH_PERIOD / 2); // between retraces
    EXPECT_FALSE(vga_in_retrace());
    wait_retrace();
    EXPECT_EQ(clock_now(), refresh_start(k + 2));
}

TEST(Surface, PresentFrameKeepsTheEmulatedMachineSpeed) {
    WordPalette palette{};
    set_mode13(0, 0, "VEK42", palette, back_buffer());
    clock_set_machine_fps(REFRESH_HZ);
    present_frame();
    const MachineTime first = clock_now();
    present_frame();
    EXPECT_EQ(clock_now() - first, REFRESH_PERIOD);
    // At a rate of 0 presenting takes no emulated time, so two more frames leave the clock one
    // period after first.
    clock_set_machine_fps(0);
    present_frame();
    present_frame();
    EXPECT_EQ(clock_now() - first, REFRESH_PERIOD);
    clock_set_machine_fps(REFRESH_HZ);
}

} // namespace

namespace {

// The event loop, fed by the scripted key: the key routine gets the code, the idle routine runs
// after every key test, and stop_event_loop ends the loop after the idle routine that is running.
struct EventLoopLog {
    int idle_calls = 0;
    int key_code = -1;
};
EventLoopLog event_loop_log;

// The key routine runs before this one in the same pass, so the pass that reads the key also ends
// the loop: calls 1 to 5 see -1, call 6 sees the code.
void idle_one_refresh() {
    ++event_loop_log.idle_calls;
    wait_retrace();
    if (event_loop_log.key_code >= 0) stop_event_loop();
}
void record_key(uint16_t code) {
    event_loop_log.key_code = code;
}

TEST(EventLoop, PassesTheKeyReadAndStopsAfterTheIdleRoutine) {
    keyboard_script_key_at(clock_refresh_count() + 5);
    run_event_loop(idle_one_refresh, record_key);
    EXPECT_EQ(event_loop_log.key_code, ' ');
    EXPECT_EQ(event_loop_log.idle_calls, 6); // five refreshes without a key, then the one with it
    EXPECT_FALSE(key_pending());             // the console read took the key
}

} // namespace
