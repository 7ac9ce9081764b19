// End to end: modplay through the platform and the kit. Headless runs on the virtual clock for the
// error paths, the set-up menu and the capture; runs in a window on a private X server, on the real
// clock, for the host's audio devices.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <libopenmpt/libopenmpt.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/clock.h"
#include "tests/kit/kit_test_support.h"
#include "tests/support/xvfb.h"

namespace {

const std::string MODPLAY = std::string(DEMO_BIN_DIR) + "/modplay";

std::vector<std::string> modes_of(const std::vector<TraceLine>& trace) {
    std::vector<std::string> modes;
    for (const TraceLine& l : trace_events(trace, "mode")) modes.push_back(detail_value(l.detail, "mode"));
    return modes;
}

struct ErrorCase {
    const char* name;
    std::string file_name;
    fixtures::Bytes contents; // none: the file is missing
    const char* message;
    const char* action; // what the line after the message says could not be done, and why
    const char* reason;
};

TEST(ModplayErrors, MissingOrMalformedModuleEndsInTextModeWithTheKitsMessage) {
    fixtures::Bytes wrong_tag = fixtures::make_mod({"M.K!", 4});
    fixtures::Bytes xm_data(2000, 0);
    const std::string xm_tag = "Extended Module: fixture";
    std::copy(xm_tag.begin(), xm_tag.end(), xm_data.begin());
    fixtures::Bytes cut_in_patterns = fixtures::make_mod();
    cut_in_patterns.resize(2000);
    const ErrorCase cases[] = {
        {"missing",
         "nothere.mod",
         {},
         "Sound Kit Error: File does not exist\n",
         "open",
         "No such file or directory"},
        {"wrong_mod_tag", "wrong.mod", wrong_tag, "Sound Kit Error: Invalid module file\n", "load",
         "not a MOD or S3M module"},
        {"xm_named_mod", "song.mod", xm_data, "Sound Kit Error: Invalid module file\n", "load",
         "an XM module (FastTracker 2), not a MOD or S3M module"},
        {"s3m_only_end_orders", "ends.s3m", fixtures::make_s3m({255, 255}),
         "Sound Kit Error: Invalid module file\n", "load", "not a module for the S3M player"},
        {"cut_inside_the_patterns", "cut.mod", cut_in_patterns, "Sound Kit Error: Unexpected end of file\n",
         "load", "Unexpected end of file"},
    };
    for (const ErrorCase& c : cases) {
        const TempFolder folder;
        const std::string file = folder.path + "/" + c.file_name;
        if (!c.contents.empty()) folder.write(c.file_name, c.contents);
        const std::string wav = folder.path + "/out.wav";
        const ChildResult result =
            run_program(MODPLAY, {"--headless", "--trace=" + folder.path + "/trace", "--wav=" + wav, file});
        EXPECT_EQ(result.exit_status, 1) << c.name;
        EXPECT_FALSE(std::filesystem::exists(wav)) << c.name; // no recording of a song never started
        EXPECT_EQ(result.err, std::string(c.message) + "modplay: cannot " + c.action + " " + c.file_name +
                                  " in " + folder.path + ": " + c.reason + "\n")
            << c.name;
        const std::vector<TraceLine> trace = read_trace(folder.path + "/trace");
        EXPECT_EQ(modes_of(trace), (std::vector<std::string>{"13h", "3"})) << c.name;
        ASSERT_FALSE(trace.empty()) << c.name;
        EXPECT_EQ(trace.back().event, "exit") << c.name;
        EXPECT_EQ(trace.back().detail, "status=1") << c.name;
    }
}

TEST(ModplayErrors, NoFileOrABadOptionGivesTheUsage) {
    const std::vector<std::vector<std::string>> argument_lists = {{"--headless"},
                                                                  {"--headless", "-c"},
                                                                  {"--headless", "--subsong=0", "a.mod"},
                                                                  {"--headless", "--gain=+21", "a.mod"},
                                                                  {"--headless", "--repeat=-2", "a.mod"},
                                                                  {"--headless", "--info=1", "a.mod"}};
    for (const auto& arguments : argument_lists) {
        const ChildResult result = run_program(MODPLAY, arguments);
        EXPECT_EQ(result.exit_status, 1) << arguments.back();
        EXPECT_NE(result.err.find("usage: modplay [-c]"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

// 700 refreshes of the capture, in frames of 48 kHz sound.
constexpr double CAPTURE_REFRESHES = 700;
const double FRAMES_PER_REFRESH = double(REFRESH_PERIOD) * 48000.0 / double(DOT_CLOCK_HZ);

class ModplayCapture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = new TempFolder();
        const std::string module = folder->write("tune.mod", fixtures::make_mod()); // 15.4 s of music
        for (const char* run : {"a", "b"})
            results.push_back(
                run_program(MODPLAY, {"--headless", "--capture=" + folder->path + "/" + run, "--key-at=700",
                                      "--trace=" + folder->path + "/" + run + ".trace", module}));
    }
    static void TearDownTestSuite() {
        delete folder;
        results.clear();
    }
    static TempFolder* folder;
    static std::vector<ChildResult> results;
};
TempFolder* ModplayCapture::folder = nullptr;
std::vector<ChildResult> ModplayCapture::results;

TEST_F(ModplayCapture, WritesSevenHundredRefreshesOfSound) {
    ASSERT_EQ(results[0].exit_status, 0) << results[0].err;
    const WavFile wav = read_wav(folder->path + "/a/audio.wav");
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.rate, 48000);
    EXPECT_NEAR(double(wav.frames()), CAPTURE_REFRESHES * FRAMES_PER_REFRESH, FRAMES_PER_REFRESH);
    EXPECT_GT(rms(wav, 0, wav.frames()), 0.05);
}

TEST_F(ModplayCapture, TwoRunsWriteTheSameSound) {
    ASSERT_EQ(results[1].exit_status, 0) << results[1].err;
    const std::string first = read_file(folder->path + "/a/audio.wav");
    ASSERT_GT(first.size(), 44u);
    EXPECT_TRUE(first == read_file(folder->path + "/b/audio.wav"));
}

TEST_F(ModplayCapture, SoundStartsAndStopsWithoutAClick) {
    const WavFile wav = read_wav(folder->path + "/a/audio.wav");
    size_t onset = 0;
    while (onset < wav.samples.size() && wav.samples[onset] == 0) ++onset;
    onset /= 2;
    ASSERT_LT(onset + 48000, wav.frames());
    // The sawtooth is at full scale within a few milliseconds; its first frames only rise towards it.
    int loudest = 0;
    for (size_t f = onset; f < onset + 4800; ++f)
        loudest = std::max(loudest, std::abs(int(wav.samples[2 * f])));
    EXPECT_GT(loudest, 5000);
    for (size_t f = onset; f < onset + 10; ++f)
        EXPECT_LT(std::abs(int(wav.samples[2 * f])), loudest / 20) << f;
    for (size_t f = wav.frames() - 10; f < wav.frames(); ++f)
        EXPECT_LT(std::abs(int(wav.samples[2 * f])), loudest / 20) << f;
}

TEST_F(ModplayCapture, TicksOncePerRefreshWhileTheMusicPlays) {
    const std::vector<TraceLine> trace = read_trace(folder->path + "/a.trace");
    const std::vector<TraceLine> timer = trace_events(trace, "retrace_timer");
    ASSERT_EQ(timer.size(), 2u);
    const long first = std::stol(detail_value(timer[0].detail, "first_refresh"));
    const long calls = std::stol(detail_value(timer[1].detail, "calls"));
    // One per refresh from the first on; the last, which ended the run, announced the refresh after
    // the one the stop falls in.
    EXPECT_EQ(calls, (timer[1].tick + 1) - first + 1);
    EXPECT_EQ(detail_value(trace_events(trace, "sound_device").at(0).detail, "kind"), "silent");
}

// The first and the last frame of a capture with sound in either channel.
std::pair<size_t, size_t> sounding_frames(const WavFile& wav) {
    size_t first = wav.frames(), last = 0;
    for (size_t i = 0; i < wav.samples.size(); ++i)
        if (wav.samples[i] != 0) {
            first = std::min(first, i / 2);
            last = i / 2;
        }
    return {first, last};
}

int loudest_in(const WavFile& wav, size_t first_frame, size_t last_frame) {
    int loudest = 0;
    for (size_t f = first_frame; f < last_frame && f < wav.frames(); ++f)
        loudest = std::max(loudest, std::abs(int(wav.samples[2 * f])));
    return loudest;
}

// The song as an independent reader of the decoder hears it: read until it has nothing more.
std::vector<float> decoded_song(const fixtures::Bytes& bytes) {
    openmpt::module music(bytes);
    music.set_repeat_count(0);
    music.set_render_param(openmpt::module::RENDER_STEREOSEPARATION_PERCENT, 40); // the MOD player's
    std::vector<float> frames;
    std::vector<float> piece(2 * 1024);
    while (const size_t n = music.read_interleaved_stereo(48000, 1024, piece.data()))
        frames.insert(frames.end(), piece.begin(), piece.begin() + std::ptrdiff_t(2 * n));
    return frames;
}

// Where the song's first frame lies in the capture: the offset near the first sound at which the
// capture matches the decoder's frames.
size_t song_start_in(const WavFile& wav, const std::vector<float>& song) {
    const size_t onset = sounding_frames(wav).first;
    size_t best = onset;
    double best_difference = 1e300;
    for (size_t at = onset >= 4 ? onset - 4 : 0; at <= onset + 1; ++at) {
        double difference = 0;
        for (size_t i = 300; i < 5000; ++i)
            difference += std::abs(double(wav.samples[2 * (at + i)]) - double(song[2 * i]) * 32767.0);
        if (difference < best_difference) best_difference = difference, best = at;
    }
    return best;
}

// The song plays to the decoder's end, its tail too (the song's length is shorter than what the
// decoder gives), the last 5 ms faded out once, and nothing of its restart follows.
TEST(ModplayEnd, PlaysUntilTheDecoderEndsAndFadesTheEndOnce) {
    const TempFolder folder;
    const fixtures::Bytes bytes = fixtures::make_mod(); // 15.36 s of music
    const std::string module = folder.write("tune.mod", bytes);
    const ChildResult result = run_program(MODPLAY, {"--headless", "--capture=" + folder.path, module});
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const WavFile wav = read_wav(folder.path + "/audio.wav");
    ASSERT_EQ(wav.rate, 48000);
    const std::vector<float> song = decoded_song(bytes);
    const size_t length = song.size() / 2, ramp = 48000 / 200;
    ASSERT_GT(length, size_t(2 * 64 * 6 * 960)); // two patterns of 64 rows, 6 ticks of 960 frames
    const size_t start = song_start_in(wav, song);
    ASSERT_GE(wav.frames(), start + length);
    int largest_error = 0;
    for (size_t i = ramp; i < length; ++i) {
        const size_t from_end = length - i;
        const double gain = from_end <= ramp ? double(from_end - 1) / double(ramp) : 1.0;
        const double expected = std::round(double(song[2 * i]) * gain * 32767.0);
        largest_error = std::max(largest_error, int(std::abs(wav.samples[2 * (start + i)] - expected)));
    }
    EXPECT_LE(largest_error, 2); // the decoder's last bits follow where its reads begin
    // The tail after the song's last row sounds, up to the fade (a double fade would be 2 off there).
    EXPECT_GT(loudest_in(wav, start + 2 * 64 * 6 * 960, start + length - ramp), 500);
    EXPECT_GT(loudest_in(wav, start + length - ramp, start + length - ramp / 2), 50);
    EXPECT_EQ(sounding_frames(wav).second < start + length, true);
    // The program ends within a refresh or two of the end.
    EXPECT_LE(double(wav.frames()), double(start + length) + 2 * FRAMES_PER_REFRESH);
}

// The missing end of the last sample plays as silence, and the player reports it.
TEST(ModplayShortModule, MissingSampleEndPlaysSilentAndIsReported) {
    const TempFolder folder;
    const fixtures::Bytes whole = fixtures::make_mod(); // its one sample is stored last
    fixtures::Bytes cut = whole;
    cut.resize(whole.size() - 4);
    fixtures::Bytes silent_end = cut;
    silent_end.resize(whole.size(), 0);
    std::vector<std::string> sounds;
    std::vector<ChildResult> results;
    for (const auto& [name, bytes] : {std::pair{"whole", whole}, {"cut", cut}, {"silent_end", silent_end}}) {
        const std::string module = folder.write(std::string(name) + ".mod", bytes);
        const std::string capture = folder.path + "/" + name;
        results.push_back(
            run_program(MODPLAY, {"--headless", "--capture=" + capture, "--key-at=140", module}));
        sounds.push_back(read_file(capture + "/audio.wav"));
    }
    for (const ChildResult& result : results) EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(results[0].err, "");
    EXPECT_EQ(results[1].err, "Sound Kit: " + folder.path +
                                  "/cut.mod ends 4 bytes short of its sample data; the missing part "
                                  "plays as silence\n");
    ASSERT_GT(sounds[1].size(), 44u);
    EXPECT_TRUE(sounds[1] == sounds[2]); // the missing bytes sound as zeros
    EXPECT_FALSE(sounds[1] == sounds[0]);
}

// Orders past the song's end that name patterns the file does not hold: with padding after the
// samples the file still sounds as the same file without the padding (the decoder would otherwise look
// for the samples behind the patterns those orders name).
// A file without their patterns sounds as its song, with or without padding.
TEST(ModplayStaleOrders, WithoutTheirPatternsSoundAsTheSongPaddedOrNot) {
    const TempFolder folder;
    fixtures::Bytes exact = fixtures::make_mod();
    exact[950 + 2 + 9] = 5; // an order past the song's two, never played
    fixtures::Bytes padded = exact;
    padded.resize(exact.size() + 100, 0);
    std::vector<std::string> sounds;
    for (const auto& [name, bytes] : {std::pair{"exact", exact}, {"padded", padded}}) {
        const std::string capture = folder.path + "/" + name;
        const ChildResult result = run_program(MODPLAY, {"--headless", "--capture=" + capture, "--key-at=140",
                                                         folder.write(std::string(name) + ".mod", bytes)});
        EXPECT_EQ(result.exit_status, 0) << result.err;
        EXPECT_EQ(result.err, "") << name;
        sounds.push_back(read_file(capture + "/audio.wav"));
    }
    ASSERT_GT(sounds[0].size(), 44u);
    EXPECT_TRUE(sounds[0] == sounds[1]);
    EXPECT_GT(loudest_in(read_wav(folder.path + "/padded/audio.wav"), 0, 48000), 5000);
}

// Runs modplay with standard input on a pseudo-terminal that answers the set-up menu.
ChildResult run_with_terminal_input(const std::vector<std::string>& arguments, const std::string& answers) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) return {};
    const std::string out_path = make_temp_dir("modplay-menu") + "/out";
    if (write(terminal, answers.data(), answers.size()) != ssize_t(answers.size())) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        const int input = open(ptsname(terminal), O_RDWR | O_NOCTTY);
        const int output = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(input, 0);
        dup2(output, 1);
        std::vector<char*> argv{const_cast<char*>(MODPLAY.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(MODPLAY.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(terminal);
    ChildResult result;
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = read_file(out_path);
    std::filesystem::remove_all(std::filesystem::path(out_path).parent_path());
    return result;
}

TEST(ModplayMenu, WithoutATerminalKeepsTheDefaultsAndSaysSoInOneLine) {
    const TempFolder folder;
    const std::string module = folder.write("tune.mod", fixtures::make_mod());
    const ChildResult result = run_program(MODPLAY, {"--headless", "--key-at=20", "-c", module});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.out, "Sound set-up: no terminal on standard input; keeping Silent device, 48000 Hz, "
                          "stereo, Library default\n1/1 tune.mod: kit fixture (MOD, 4 channels, 0:15)\n");
}

TEST(ModplayMenu, OnATerminalItsChoicesHoldForTheRun) {
    const TempFolder folder;
    const std::string module = folder.write("tune.mod", fixtures::make_mod());
    // 3: mono; 4: the Amiga resampler; an empty line starts.
    const ChildResult result =
        run_with_terminal_input({"--headless", "--key-at=20", "-c", module}, "3\n4\n\n");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_NE(result.out.find("Sound set-up"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Sound: Silent device, 48000 Hz, mono, Amiga resampler (for MOD files)\n"),
              std::string::npos)
        << result.out;
}

// A run in a window on the real clock, with SDL's audio driver chosen by the environment.
struct WindowRun {
    ChildResult result;
    std::vector<TraceLine> trace;
    double seconds = 0;
};

WindowRun run_in_window(const std::string& display, const char* audio_driver, int key_at) {
    const TempFolder folder;
    const std::string module = folder.write("tune.mod", fixtures::make_mod());
    WindowRun run;
    const auto start = std::chrono::steady_clock::now();
    run.result = run_program(
        MODPLAY,
        {"--clock=real", "--key-at=" + std::to_string(key_at), "--trace=" + folder.path + "/trace", module},
        {"DISPLAY=" + display, std::string("SDL_AUDIODRIVER=") + audio_driver,
         "ASAN_OPTIONS=detect_leaks=0"}); // the X client libraries keep their memory
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.trace = read_trace(folder.path + "/trace");
    return run;
}

std::string device_kind(const WindowRun& run) {
    const std::vector<TraceLine> devices = trace_events(run.trace, "sound_device");
    return devices.empty() ? "" : detail_value(devices[0].detail, "kind");
}

TEST(ModplayDevices, WithoutAnAudioDeviceTheSilentDeviceKeepsTheTicks) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    const WindowRun run = run_in_window(server.display(), "no-such-driver", 140);
    ASSERT_EQ(run.result.exit_status, 0) << run.result.err;
    EXPECT_EQ(device_kind(run), "silent");
    EXPECT_EQ(run.result.out.find("Sound set-up"), std::string::npos); // no menu
    const std::vector<TraceLine> timer = trace_events(run.trace, "retrace_timer");
    ASSERT_EQ(timer.size(), 2u);
    const long first = std::stol(detail_value(timer[0].detail, "first_refresh"));
    const long calls = std::stol(detail_value(timer[1].detail, "calls"));
    // One per refresh from the first on; in real time the stop's line may fall a refresh later.
    EXPECT_GE(calls, timer[1].tick - first);
    EXPECT_LE(calls, (timer[1].tick + 1) - first + 1);
}

TEST(ModplayDevices, RealTimeTicksKeepTheRefreshRateOnTheHostsDevice) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    const WindowRun run = run_in_window(server.display(), "dummy", 360);
    ASSERT_EQ(run.result.exit_status, 0) << run.result.err;
    EXPECT_EQ(device_kind(run), "host");
    EXPECT_GE(run.seconds, 5.0);
    const std::vector<TraceLine> timer = trace_events(run.trace, "retrace_timer");
    ASSERT_EQ(timer.size(), 2u);
    const double calls = std::stod(detail_value(timer[1].detail, "calls"));
    const double span = std::stod(detail_value(timer[1].detail, "first_to_last_host_seconds"));
    ASSERT_GE(span, 4.9);
    EXPECT_NEAR((calls - 1) / span, REFRESH_HZ, REFRESH_HZ * 0.005);
}

// Headless in real time nothing looks at a refresh: the program sleeps through to each tick, which
// the timer's change alone wakes it for; the ticks still come at the refresh rate, the key on time.
TEST(ModplayDevices, HeadlessInRealTimeTheTicksKeepTheRefreshRate) {
    const TempFolder folder;
    const std::string module = folder.write("tune.mod", fixtures::make_mod());
    const auto start = std::chrono::steady_clock::now();
    const ChildResult result =
        run_program("/usr/bin/timeout", {"60", MODPLAY, "--headless", "--clock=real", "--key-at=140",
                                         "--trace=" + folder.path + "/trace", module});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(result.exit_status, 0) << result.err;
    EXPECT_GE(seconds, 1.9);
    const std::vector<TraceLine> trace = read_trace(folder.path + "/trace");
    const std::vector<TraceLine> key = trace_events(trace, "key");
    ASSERT_EQ(key.size(), 1u);
    EXPECT_GE(key[0].tick, 140);
    EXPECT_LE(key[0].tick, 142);
    const std::vector<TraceLine> timer = trace_events(trace, "retrace_timer");
    ASSERT_EQ(timer.size(), 2u);
    const double calls = std::stod(detail_value(timer[1].detail, "calls"));
    const double span = std::stod(detail_value(timer[1].detail, "first_to_last_host_seconds"));
    ASSERT_GE(span, 1.5);
    EXPECT_NEAR((calls - 1) / span, REFRESH_HZ, REFRESH_HZ * 0.01);
}

// A module with two subsongs: order 0's pattern jumps back to itself at its end (B00), so order 1 can
// only be reached as a song of its own. Each is one pattern long (7.68 s).
fixtures::Bytes two_subsongs() {
    fixtures::Bytes bytes = fixtures::make_mod();
    const size_t header = 20 + 31 * 30 + 2 + 128 + 4;
    const size_t last_row = header + size_t(63) * 4 * 4;
    bytes[last_row + 2] = 0x0B;
    bytes[last_row + 3] = 0x00;
    return bytes;
}

double seconds_of(const WavFile& wav) {
    return double(wav.frames()) / 48000.0;
}

// A run of several files: each plays in turn into the one recording, a file that cannot be played is
// reported with its reason and passed over, and the status says one failed. Without a terminal each
// file has one plain line.
TEST(ModplayFiles, PlayInOrderAndOneThatFailsIsReportedAndPassedOver) {
    const TempFolder folder;
    const std::string a = folder.write("a.mod", fixtures::make_mod()); // 15.4 s
    const std::string broken = folder.write("broken.mod", fixtures::Bytes(3000, 7));
    const std::string b = folder.write("b", fixtures::make_mod());     // MOD data without a name
    const std::string c = folder.write("c.s3m", fixtures::make_mod()); // and named as an S3M
    const ChildResult result =
        run_program(MODPLAY, {"--headless", "--wav=" + folder.path + "/all.wav", a, broken, b, c});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "1/4 a.mod: kit fixture (MOD, 4 channels, 0:15)\n"
                          "3/4 b: kit fixture (MOD, 4 channels, 0:15)\n"
                          "4/4 c.s3m: kit fixture (MOD, 4 channels, 0:15)\n");
    EXPECT_EQ(result.err, "Sound Kit Error: Invalid module file\nmodplay: cannot load broken.mod in " +
                              folder.path + ": not a MOD or S3M module\n");
    EXPECT_NEAR(seconds_of(read_wav(folder.path + "/all.wav")), 3 * 15.46, 0.3);
}

struct SongLengthCase {
    const char* name;
    std::vector<std::string> options;
    double seconds; // of the recording
    const char* out;
};

TEST(ModplaySongs, SubsongsRepeatsAndGainGiveTheirLengthAndLevel) {
    const TempFolder folder;
    const std::string module = folder.write("two.mod", two_subsongs());
    const SongLengthCase cases[] = {
        {"every subsong", {}, 2 * 7.73, "1/1 two.mod: kit fixture (MOD, 4 channels, 2 subsongs, 0:07)\n"},
        {"the second alone",
         {"--subsong=2"},
         7.73,
         "1/1 two.mod: kit fixture (MOD, 4 channels, 2 subsongs, 0:07)\n"},
        {"repeated once", {"--subsong=1", "--repeat=1"}, 2 * 7.68, nullptr},
        {"6 dB softer", {"--subsong=1", "--gain=-6"}, 7.73, nullptr},
    };
    std::vector<double> levels;
    for (const SongLengthCase& c : cases) {
        const std::string wav = folder.path + "/" + c.name + ".wav";
        std::vector<std::string> arguments = {"--headless", "--wav=" + wav};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(module);
        const ChildResult result = run_program(MODPLAY, arguments);
        EXPECT_EQ(result.exit_status, 0) << c.name << result.err;
        if (c.out) {
            EXPECT_EQ(result.out, c.out) << c.name;
        }
        const WavFile recording = read_wav(wav);
        EXPECT_NEAR(seconds_of(recording), c.seconds, 0.25) << c.name;
        levels.push_back(rms(recording, 0, std::min<size_t>(recording.frames(), 48000 * 7)));
    }
    EXPECT_NEAR(levels[3] / levels[0], 0.5, 0.03); // -6 dB is half the amplitude
}

TEST(ModplayInfo, DescribesEachFileAndItsSubsongs) {
    const TempFolder folder;
    const std::string module = folder.write("two.mod", two_subsongs());
    const ChildResult result = run_program(MODPLAY, {"--headless", "--info", module});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    for (const char* line : {"Title......: kit fixture\n", "Channels...: 4\n", "Subsongs...: 2\n",
                             "Samples....: 31\n", "   1 saw\n"})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;
    EXPECT_NE(result.out.find("Subsong 2..: 0:07."), std::string::npos) << result.out;
    const ChildResult missing =
        run_program(MODPLAY, {"--headless", "--info", module, folder.path + "/none.mod"});
    EXPECT_EQ(missing.exit_status, 1);
    EXPECT_NE(missing.err.find("File does not exist"), std::string::npos) << missing.err;
}

// The player reads a song as the show does, once per refresh, so its recording of the show's song is
// the show's audio.wav byte for byte, up to where the show stops its music (a minute in).
TEST(ModplayShowSound, RecordsTheShowsSongAsTheShowDoes) {
    const std::string data = DEMO_DATA_DIR;
    if (!std::filesystem::exists(data + "/live.mod")) GTEST_SKIP() << "the data set is not there";
    const TempFolder folder;
    const ChildResult show =
        run_program(std::string(DEMO_BIN_DIR) + "/moddemo",
                    {"--headless", "--data=" + data, "--wav=" + folder.path + "/show.wav"});
    const ChildResult player =
        run_program(MODPLAY, {"--headless", "--wav=" + folder.path + "/player.wav", data + "/live.mod"});
    ASSERT_EQ(player.exit_status, 0) << player.err;
    const std::string show_wav = read_file(folder.path + "/show.wav");
    const std::string player_wav = read_file(folder.path + "/player.wav");
    const size_t minute = 60 * 48000 * 4;
    ASSERT_GT(show_wav.size(), 44 + minute) << show.err;
    ASSERT_GT(player_wav.size(), 44 + minute);
    EXPECT_TRUE(show_wav.compare(44, minute, player_wav, 44, minute) == 0);
}

// A terminal program: without a display it plays (no window, none asked for), in real time, and
// without a sound device it says so, in its own words, and plays on the silent device.
TEST(ModplayTerminal, WithoutADisplayOrASoundDevicePlaysOnTheSilentDeviceInRealTime) {
    const TempFolder folder;
    const std::string module = folder.write("tune.mod", fixtures::make_mod());
    const ChildResult result = run_program(
        MODPLAY, {"--key-at=70", "--trace=" + folder.path + "/trace", module},
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=no-such-driver", "ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "sound: no sound device was found; the song plays silently\n");
    const std::vector<TraceLine> key = trace_events(read_trace(folder.path + "/trace"), "key");
    ASSERT_EQ(key.size(), 1u);
    EXPECT_GE(key[0].tick, 70);
}

// The data set's own music, when the generated data set is there.
class DataSetMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(DataSetMusic, PlaysAudiblyThroughItsPlayer) {
    const std::string module = std::string(DEMO_DATA_DIR) + "/" + GetParam();
    if (!std::filesystem::exists(module)) GTEST_SKIP() << module << " is not there";
    const TempFolder folder;
    const ChildResult result =
        run_program(MODPLAY, {"--headless", "--capture=" + folder.path, "--key-at=350", module});
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const WavFile wav = read_wav(folder.path + "/audio.wav");
    EXPECT_NEAR(double(wav.frames()), 350 * FRAMES_PER_REFRESH, FRAMES_PER_REFRESH);
    EXPECT_GT(rms(wav, 0, wav.frames()), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Files, DataSetMusic, ::testing::Values("live.mod", "gripnel.s3m"),
                         [](const auto& param_info) {
                             return std::string(param_info.param).substr(0, 4) == "live"
                                        ? std::string("live_mod")
                                        : std::string("gripnel_s3m");
                         });

} // namespace
