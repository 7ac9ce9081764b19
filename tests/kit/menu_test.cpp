// The sound set-up menu on a terminal, as modplay opens it with -c: one line is one answer whatever
// its length, a line that is no choice gets a one-line hint, the end of input ends the prompt's line,
// and a device that fails to open names the choice that works.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kit/kit_test_support.h"
#include "tests/support/terminal.h"
#include "tests/support/xvfb.h"

namespace {

const std::string MODPLAY = std::string(DEMO_BIN_DIR) + "/modplay";
const std::string MENU_PROMPT = "Choose 1-4, or Enter to start: ";
const char END_OF_INPUT = '\x04'; // the terminal's end-of-file character, at the start of a line

size_t count_of(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct MenuCase {
    const char* name;
    std::string answers;
    size_t menus;  // how often the main menu is shown
    size_t hints;  // one-line hints
    bool nul_hint; // the hint names the NUL byte
    const char* chosen;
};

const MenuCase MENU_CASES[] = {
    {"long_line_is_one_answer", std::string(3000, 'x') + "\n\n", 2, 1, false, "stereo"},
    {"long_line_ending_in_a_choice", std::string(255, 'x') + "3\n\n", 2, 1, false, "stereo"},
    {"choice_then_a_nul", std::string("3\0\n\n", 4), 2, 1, true, "stereo"},
    {"a_choice_alone", "3\n\n", 2, 0, false, "mono"},
    {"a_word_then_a_choice", "stereo\n3\n\n", 3, 1, false, "mono"},
    {"end_of_input_after_a_choice", std::string("3") + END_OF_INPUT + END_OF_INPUT, 2, 0, false, "mono"},
};

class MenuLines : public testing::TestWithParam<MenuCase> {};

TEST_P(MenuLines, OneLineIsOneAnswer) {
    const MenuCase& c = GetParam();
    const TempFolder folder;
    const std::string module = folder.write("tune.mod", fixtures::make_mod());
    const ChildResult result =
        run_on_terminal(MODPLAY, {"--headless", "--key-at=20", "-c", module}, c.answers);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(count_of(result.out, MENU_PROMPT), c.menus) << result.out;
    EXPECT_EQ(count_of(result.out, "  (no such choice; answer 1, 2, 3 or 4, or Enter to start)\n") +
                  count_of(result.out,
                           "  (that answer holds a NUL byte; answer 1, 2, 3 or 4, or Enter to start)\n"),
              c.hints)
        << result.out;
    EXPECT_EQ(count_of(result.out, "NUL byte"), c.nul_hint ? 1u : 0u) << result.out;
    EXPECT_NE(result.out.find(std::string("Sound: Silent device, 48000 Hz, ") + c.chosen + ", "),
              std::string::npos)
        << result.out;
}

INSTANTIATE_TEST_SUITE_P(, MenuLines, testing::ValuesIn(MENU_CASES),
                         [](const testing::TestParamInfo<MenuCase>& test_case) {
                             return std::string(test_case.param.name);
                         });

TEST(MenuInput, EndOfInputEndsThePromptsLineBeforeTheShowGoesOn) {
    const TempFolder folder;
    const std::string module = folder.write("tune.mod", fixtures::make_mod());
    const ChildResult result =
        run_on_terminal(MODPLAY, {"--headless", "--key-at=20", "-c", module}, std::string(1, END_OF_INPUT));
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_NE(result.out.find(MENU_PROMPT + "\nSound: Silent device, 48000 Hz, stereo"), std::string::npos)
        << result.out;
}

TEST(MenuDevices, AnOutputThatDoesNotOpenNamesTheChoiceThatWorks) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    const TempFolder folder;
    const std::string module = folder.write("tune.mod", fixtures::make_mod());
    // The default output through ALSA, on a device that no machine has.
    const ChildResult result =
        run_on_terminal(MODPLAY, {"--clock=real", "--key-at=20", "-c", module}, "1\n1\n\n",
                        {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=alsa", "AUDIODEV=no_such_device",
                         "ASAN_OPTIONS=detect_leaks=0"});
    if (result.out.find("  1. Default output") == std::string::npos)
        GTEST_SKIP() << "no ALSA here: " << result.out;
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err,
              "Sound Kit Error: Sound Device hardware failure\n"
              "sound: the default output does not open at 48000 Hz stereo; choose 0. Silent device "
              "under 1. Output device in the sound set-up\n");
}

} // namespace
