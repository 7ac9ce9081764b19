// The window's size and its hotkeys, with the test pattern on a private X server that has no window
// manager: the default scale is the largest that fits the desktop, a larger --scale is reduced with a
// note, Alt+Enter covers the desktop and comes back to the window's own size with the picture whole,
// and Ctrl+F5 writes the frame on screen as the capture writes it; every pixel of the window, in a
// window and covering the desktop, is the screen pixel that nearest-neighbour scaling puts there.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <thread>

#include "tests/support/png_reader.h"
#include "tests/support/subprocess.h"
#include "tests/support/xvfb.h"

namespace {

const std::string TESTPATTERN = std::string(DEMO_BIN_DIR) + "/testpattern";
constexpr int DESKTOP_WIDTH = 1280; // the private server's screen
constexpr int DESKTOP_HEIGHT = 1024;

// The test pattern in a window, its standard error into a file.
pid_t start_pattern(const std::string& display, const std::vector<std::string>& arguments,
                    const std::string& err_path) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1); // the X client libraries keep their memory
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(TESTPATTERN.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TESTPATTERN.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

WindowGeometry mapped_window(const std::string& display) {
    WindowGeometry window;
    for (int attempt = 0; attempt < 50 && window.width == 0; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = find_window(display, "testpattern");
    }
    return window;
}

void press(const std::string& display, const std::string& keys) {
    const std::string id = x_command(display, "xdotool search --name '^testpattern$' | head -n 1");
    x_command(display, "xdotool windowfocus --sync " + id + " key " + keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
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
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    const std::string dir = make_temp_dir("window-scale");
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--clock=real", "8"});
    const pid_t child = start_pattern(server.display(), arguments, dir + "/err");
    const WindowGeometry window = mapped_window(server.display());
    kill(child, SIGTERM); // the size is all this test looks at
    waitpid(child, nullptr, 0);
    EXPECT_EQ(window.width, c.width);
    EXPECT_EQ(window.height, c.height);
    const std::string err = read_file(dir + "/err");
    if (c.note)
        EXPECT_EQ(err,
                  "testpattern: --scale=9 does not fit the desktop; the window has scale 4 (1280 x 960)\n");
    else
        EXPECT_EQ(err, "");
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(, WindowScale, testing::ValuesIn(SCALE_CASES),
                         [](const testing::TestParamInfo<ScaleCase>& test_case) {
                             return std::string(test_case.param.name);
                         });

TEST(WindowKeys, AltEnterCoversTheDesktopAndComesBackWhole) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not available";
    const std::string dir = make_temp_dir("window-fullscreen");
    const pid_t child = start_pattern(server.display(), {"--clock=real", "--scale=2", "8"}, dir + "/err");
    const WindowGeometry window = mapped_window(server.display());
    ASSERT_EQ(window.width, 640);
    std::this_thread::sleep_for(std::chrono::milliseconds(3000)); // past the fades
    press(server.display(), "alt+Return");
    const WindowGeometry full = find_window(server.display(), "testpattern");
    Screenshot full_shot;
    ASSERT_TRUE(take_screenshot(server.display(), full_shot));
    press(server.display(), "alt+Return");
    const WindowGeometry back = find_window(server.display(), "testpattern");
    Screenshot back_shot;
    ASSERT_TRUE(take_screenshot(server.display(), back_shot));
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0); // neither press ended the program
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);

    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    EXPECT_EQ(full.width, DESKTOP_WIDTH);
    EXPECT_EQ(full.height, DESKTOP_HEIGHT);
    // 1280 x 1024 shows the 4:3 picture as 1280 x 960, with bars of 32 lines above and below.
    EXPECT_TRUE(white_patch_is_white(full_shot, {0, 32, 1280, 960}));
    EXPECT_EQ(back.x, window.x);
    EXPECT_EQ(back.y, window.y);
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 480);
    EXPECT_TRUE(white_patch_is_white(back_shot, back));
    std::filesystem::remove_all(dir);
}

TEST(WindowKeys, CtrlF5WritesTheCapturedFrameOfThatRefresh) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not available";
    const std::string dir = make_temp_dir("window-screenshot");
    const std::string shots = dir + "/shots", capture = dir + "/capture";
    std::filesystem::create_directory(shots);
    const pid_t child =
        start_pattern(server.display(),
                      {"--clock=real", "--scale=2", "--capture=" + capture, "--screenshot-dir=" + shots, "4"},
                      dir + "/err");
    ASSERT_GT(mapped_window(server.display()).width, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000)); // inside the fade: every frame differs
    press(server.display(), "ctrl+F5");
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0); // the show never saw the key
    EXPECT_EQ(wait_for_exit(child, 30), 0);
    const std::string err = read_file(dir + "/err");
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

class WindowPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(WindowPicture, EveryPixelIsTheNearestScreenPixel) {
    const PictureCase& c = GetParam();
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not available";
    const std::string dir = make_temp_dir("window-picture");
    const std::string shots = dir + "/shots";
    std::filesystem::create_directory(shots);
    const pid_t child = start_pattern(
        server.display(), {"--clock=real", "--scale=3", "--screenshot-dir=" + shots, "8"}, dir + "/err");
    const WindowGeometry window = mapped_window(server.display());
    ASSERT_EQ(window.width, 960);
    // Past the fades (longer than their 1.8 s on a loaded machine): the pattern holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(6000));
    for (const std::string& keys : c.keys) press(server.display(), keys);
    press(server.display(), "ctrl+F5"); // the screen's own 320 x 200 pixels, as the window shows them
    Screenshot shot;
    ASSERT_TRUE(take_screenshot(server.display(), shot));
    const WindowGeometry shown = find_window(server.display(), "testpattern");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u) << read_file(dir + "/err");
    IndexedPicture screen;
    ASSERT_TRUE(read_indexed_png(written[0].string(), screen));
    ASSERT_EQ(screen.width, 320);

    WindowGeometry picture = c.picture;
    if (picture.x < 0) picture.x = shown.x, picture.y = shown.y;
    int wrong = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const int px = x - picture.x, py = y - picture.y;
            const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
            if (!inside && c.keys.empty()) continue; // the desktop around a window
            uint8_t expected[3] = {0, 0, 0};
            if (inside) {
                const int sx = (2 * px + 1) * 320 / (2 * picture.width);
                const int sy = (2 * py + 1) * 200 / (2 * picture.height);
                std::memcpy(expected, &screen.palette[3 * size_t(screen.at(sx, sy))], 3);
            }
            if (std::memcmp(shot.at(x, y), expected, 3) != 0 && wrong++ == 0) first_x = x, first_y = y;
        }
    EXPECT_EQ(wrong, 0) << "first at " << first_x << ", " << first_y;
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(, WindowPicture, testing::ValuesIn(PICTURE_CASES),
                         [](const testing::TestParamInfo<PictureCase>& test_case) {
                             return std::string(test_case.param.name);
                         });

} // namespace
