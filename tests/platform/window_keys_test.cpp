// The window's size and its hotkeys, with the test pattern on a private X server that has no window
// manager: the default scale is the largest that fits the desktop, a larger --scale is reduced with a
// note, Alt+Enter covers the desktop and comes back to the window's own size with the picture whole,
// and Ctrl+F5 writes the frame on screen as the capture writes it; every pixel of the window, in a
// window and covering the desktop, is the screen pixel that nearest-neighbour scaling puts there.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>

#include "tests/support/png_reader.h"
#include "tests/support/subprocess.h"
#include "tests/support/window_program.h"
#include "tests/support/xvfb.h"

namespace {

const std::string TESTPATTERN = std::string(DEMO_BIN_DIR) + "/testpattern";
constexpr int DESKTOP_WIDTH = 1280; // the private server's screen
constexpr int DESKTOP_HEIGHT = 1024;

// The fade there and back: one palette upload a step. After the last the pattern holds still.
constexpr size_t FADE_UPLOADS = 126;

// The window's place and size once it is not `before` any more (the key that changes it was taken).
WindowGeometry changed_window(const std::string& display, const WindowGeometry& before) {
    WindowGeometry now;
    wait_for_screen([&] {
        now = find_window(display, "testpattern");
        return now.width != before.width || now.height != before.height || now.x != before.x ||
               now.y != before.y;
    });
    return now;
}

// The white patch of the pattern (colour 255), sampled where it falls in a 4:3 picture of the given
// place and size.
bool white_patch_is_white(const Screenshot& shot, const WindowGeometry& picture) {
    const double x = 64 + 15 * 12 + 5, y = 4 + 15 * 12 + 5; // in 320 x 200
    const uint8_t* c = shot.at(picture.x + int((x + 0.5) * picture.width / 320),
                               picture.y + int((y + 0.5) * picture.height / 200));
    return c[0] == 255 && c[1] == 255 && c[2] == 255;
}

struct ScaleCase {
    const char* name;
    std::vector<std::string> options;
    int width, height;
    bool note;
};

const ScaleCase SCALE_CASES[] = {
    {"default_fits_the_desktop", {}, 1280, 960, false},
    {"asked_scale_that_fits", {"--scale=2"}, 640, 480, false},
    {"asked_scale_too_big", {"--scale=9"}, 1280, 960, true},
};

class WindowScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScale, IsTheLargestWholeScaleThatFits) {
    const ScaleCase& c = GetParam();
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, false)) GTEST_SKIP() << why;
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--clock=real", "8"});
    WindowProgram pattern(server, TESTPATTERN, arguments);
    const WindowGeometry window = pattern.wait_for_window();
    pattern.stop(); // the size is all this test looks at
    EXPECT_EQ(window.width, c.width);
    EXPECT_EQ(window.height, c.height);
    if (c.note)
        EXPECT_EQ(pattern.err(),
                  "testpattern: --scale=9 does not fit the desktop; the window has scale 4 (1280 x 960)\n");
    else
        EXPECT_EQ(pattern.err(), "");
}

INSTANTIATE_TEST_SUITE_P(, WindowScale, testing::ValuesIn(SCALE_CASES),
                         [](const testing::TestParamInfo<ScaleCase>& test_case) {
                             return std::string(test_case.param.name);
                         });

TEST(WindowKeys, AltEnterCoversTheDesktopAndComesBackWhole) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    WindowProgram pattern(server, TESTPATTERN, {"--clock=real", "--scale=2", "8"});
    const WindowGeometry window = pattern.wait_for_window();
    ASSERT_EQ(window.width, 640);
    ASSERT_TRUE(pattern.wait_for_event("palette", "source=upload", FADE_UPLOADS)); // past the fades
    pattern.press("alt+Return");
    const WindowGeometry full = changed_window(server.display(), window);
    // 1280 x 1024 shows the 4:3 picture as 1280 x 960, with bars of 32 lines above and below.
    Screenshot full_shot;
    const bool full_whole = wait_for_screen([&] {
        return take_screenshot(server.display(), full_shot) &&
               white_patch_is_white(full_shot, {0, 32, 1280, 960});
    });
    pattern.press("alt+Return");
    const WindowGeometry back = changed_window(server.display(), full);
    Screenshot back_shot;
    const bool back_whole = wait_for_screen([&] {
        return take_screenshot(server.display(), back_shot) && white_patch_is_white(back_shot, back);
    });
    EXPECT_TRUE(pattern.running()); // neither press ended the program
    pattern.stop();

    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    EXPECT_EQ(full.width, DESKTOP_WIDTH);
    EXPECT_EQ(full.height, DESKTOP_HEIGHT);
    EXPECT_TRUE(full_whole);
    EXPECT_EQ(back.x, window.x);
    EXPECT_EQ(back.y, window.y);
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 480);
    EXPECT_TRUE(back_whole);
}

TEST(WindowKeys, CtrlF5WritesTheCapturedFrameOfThatRefresh) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    const std::string dir = make_temp_dir("window-screenshot");
    const std::string shots = dir + "/shots", capture = dir + "/capture";
    std::filesystem::create_directory(shots);
    WindowProgram pattern(
        server, TESTPATTERN,
        {"--clock=real", "--scale=2", "--capture=" + capture, "--screenshot-dir=" + shots, "0.2"});
    ASSERT_GT(pattern.wait_for_window().width, 0);
    // Inside the fade: every frame differs.
    ASSERT_TRUE(pattern.wait_for_event("palette", "source=upload", FADE_UPLOADS / 4));
    pattern.press("ctrl+F5");
    EXPECT_TRUE(pattern.running()); // the show never saw the key
    EXPECT_EQ(pattern.wait_for_exit(30), 0);
    const std::string err = pattern.err();
    std::smatch match;
    ASSERT_TRUE(std::regex_match(err, match,
                                 std::regex("testpattern: screenshot (.*/testpattern-([0-9]{6})\\.png)\n")))
        << err;
    EXPECT_EQ(match[1].str(), shots + "/testpattern-" + match[2].str() + ".png");
    const std::string shot = read_file(match[1].str());
    ASSERT_FALSE(shot.empty());
    EXPECT_TRUE(shot == read_file(capture + "/frame-" + match[2].str() + ".png")) << match[2].str();
    std::filesystem::remove_all(dir);
}

struct PictureCase {
    const char* name;
    std::vector<std::string> keys; // pressed before the screenshot
    WindowGeometry picture;        // where the picture lies on the desktop (-1: the window's place)
};

const PictureCase PICTURE_CASES[] = {
    // 960 x 720: each screen column 3 window columns, each row 3 or 4 window rows.
    {"scale_3", {}, {-1, -1, 960, 720}},
    // 1280 x 1024: the 4:3 picture is 1280 x 960, with black bars of 32 lines above and below.
    {"covering_the_desktop", {"alt+Return"}, {0, 32, 1280, 960}},
};

// The desktop's pixels that are not the screen pixel nearest-neighbour scaling puts there (outside a
// window's picture: black when `whole_desktop`), and the first of them.
struct WrongPixels {
    int count = 0, first_x = -1, first_y = -1;
};
WrongPixels wrong_pixels(const Screenshot& shot, const IndexedPicture& screen, const WindowGeometry& picture,
                         bool whole_desktop) {
    WrongPixels wrong;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const int px = x - picture.x, py = y - picture.y;
            const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
            if (!inside && !whole_desktop) continue; // the desktop around a window
            uint8_t expected[3] = {0, 0, 0};
            if (inside) {
                const int sx = (2 * px + 1) * 320 / (2 * picture.width);
                const int sy = (2 * py + 1) * 200 / (2 * picture.height);
                std::memcpy(expected, &screen.palette[3 * size_t(screen.at(sx, sy))], 3);
            }
            if (std::memcmp(shot.at(x, y), expected, 3) != 0 && wrong.count++ == 0)
                wrong.first_x = x, wrong.first_y = y;
        }
    return wrong;
}

class WindowPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(WindowPicture, EveryPixelIsTheNearestScreenPixel) {
    const PictureCase& c = GetParam();
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    const std::string shots = make_temp_dir("window-picture");
    WindowProgram pattern(server, TESTPATTERN,
                          {"--clock=real", "--scale=3", "--screenshot-dir=" + shots, "8"});
    const WindowGeometry window = pattern.wait_for_window();
    ASSERT_EQ(window.width, 960);
    ASSERT_TRUE(pattern.wait_for_event("palette", "source=upload", FADE_UPLOADS)); // the pattern holds
    WindowGeometry shown = window;
    for (const std::string& keys : c.keys) {
        pattern.press(keys);
        shown = changed_window(server.display(), shown);
    }
    pattern.press("ctrl+F5"); // the screen's own 320 x 200 pixels, as the window shows them
    ASSERT_TRUE(wait_for_screen([&] { return pattern.err().find(".png\n") != std::string::npos; }))
        << pattern.err();
    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u) << pattern.err();
    IndexedPicture screen;
    ASSERT_TRUE(read_indexed_png(written[0].string(), screen));
    ASSERT_EQ(screen.width, 320);

    WindowGeometry picture = c.picture;
    if (picture.x < 0) picture.x = shown.x, picture.y = shown.y;
    Screenshot shot;
    WrongPixels wrong;
    wait_for_screen([&] {
        if (!take_screenshot(server.display(), shot)) return false;
        wrong = wrong_pixels(shot, screen, picture, !c.keys.empty());
        return wrong.count == 0;
    });
    pattern.stop();
    std::filesystem::remove_all(shots);
    EXPECT_EQ(wrong.count, 0) << "first at " << wrong.first_x << ", " << wrong.first_y;
}

INSTANTIATE_TEST_SUITE_P(, WindowPicture, testing::ValuesIn(PICTURE_CASES),
                         [](const testing::TestParamInfo<PictureCase>& test_case) {
                             return std::string(test_case.param.name);
                         });

} // namespace

namespace {

// Without a window manager (the private server has none) --fullscreen covers the desktop as
// Alt+Enter does, and Alt+Enter brings the window back to its size.
TEST(WindowKeys, FullscreenAtStartWithoutAWindowManagerCoversTheDesktop) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    WindowProgram pattern(server, TESTPATTERN, {"--clock=real", "--scale=2", "--fullscreen", "8"});
    WindowGeometry full = pattern.wait_for_window();
    ASSERT_TRUE(wait_for_screen([&] {
        full = find_window(server.display(), "testpattern");
        return full.width == DESKTOP_WIDTH;
    })) << full.width
        << " x " << full.height;
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    EXPECT_EQ(full.height, DESKTOP_HEIGHT);
    ASSERT_TRUE(pattern.wait_for_event("palette", "source=upload", FADE_UPLOADS));
    pattern.press("alt+Return");
    const WindowGeometry back = changed_window(server.display(), full);
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 480);
    EXPECT_TRUE(pattern.running());
}

// During Alt+P's pause the host's keys still work (Ctrl+F5 writes the frame on the screen), and a key
// for the program waits for the end of the pause: it is the program's key then.
TEST(WindowKeys, DuringAPauseCtrlF5WritesTheScreenAndAKeyWaitsForTheEnd) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    const std::string shots = make_temp_dir("pause-keys");
    WindowProgram pattern(server, TESTPATTERN,
                          {"--clock=real", "--scale=2", "--screenshot-dir=" + shots, "0"});
    ASSERT_TRUE(pattern.wait_for_event("palette", "source=upload", FADE_UPLOADS)); // the hold until a key
    pattern.press("alt+p");
    pattern.press("ctrl+F5");
    pattern.press("space");
    EXPECT_TRUE(pattern.stays_running_for(500)); // the key waits while the machine stands still
    EXPECT_NE(pattern.err().find("testpattern: screenshot " + shots + "/testpattern-"), std::string::npos)
        << pattern.err();
    pattern.press("alt+p");
    EXPECT_EQ(pattern.wait_for_exit(30), 0);
    EXPECT_FALSE(trace_events(pattern.trace(), "key").empty());
    std::filesystem::remove_all(shots);
}

} // namespace
