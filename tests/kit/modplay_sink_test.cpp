// End to end: modplay in a terminal (a tmux session) without a display plays two files on the sound
// device, here a PulseAudio null sink of a daemon of the test's own (its runtime folders private, so
// that runs side by side never share one): a stream reaches the sink, n goes to the second file, q
// ends with status 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/kit/kit_test_support.h"

namespace {

const std::string MODPLAY = std::string(DEMO_BIN_DIR) + "/modplay";

bool installed(const char* program) {
    return std::filesystem::exists(std::string("/usr/bin/") + program);
}

// Asks `condition` every 50 ms until it holds or `seconds` have passed.
bool wait_for(const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// A PulseAudio daemon of the test's own with a null sink, and a tmux server beside it.
class PrivateSoundServer {
  public:
    explicit PrivateSoundServer(const std::string& folder) : folder_(folder) {
        std::filesystem::create_directories(folder + "/xdg");
        std::filesystem::permissions(folder + "/xdg", std::filesystem::perms::owner_all);
        std::filesystem::create_directories(folder + "/pulse");
        environment_ = {"XDG_RUNTIME_DIR=" + folder + "/xdg", "PULSE_RUNTIME_PATH=" + folder + "/pulse",
                        "HOME=" + folder, "DISPLAY", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER",
                        // the sound server's client libraries keep memory of their own until exit
                        "ASAN_OPTIONS=detect_leaks=0"};
        daemon_ = subprocess_detail::start_program(
            "/usr/bin/pulseaudio",
            {"--daemonize=no", "-n", "--exit-idle-time=-1", "--disable-shm=yes",
             "--load=module-native-protocol-unix", "--load=module-null-sink sink_name=modplay_test",
             "--load=module-always-sink"},
            environment_, "", folder + "/pulseaudio.out", folder + "/pulseaudio.err");
    }
    ~PrivateSoundServer() {
        tmux({"kill-server"});
        kill(daemon_, SIGTERM);
        waitpid(daemon_, nullptr, 0);
    }
    bool ready() {
        return wait_for([this] { return pactl({"info"}).exit_status == 0; }, 10);
    }
    ChildResult pactl(const std::vector<std::string>& arguments) {
        return run_program("/usr/bin/pactl", arguments, environment_);
    }
    ChildResult tmux(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"-S", folder_ + "/tmux"});
        return run_program("/usr/bin/tmux", arguments, environment_);
    }
    // The command line that runs a program with this server's environment.
    std::string command(const std::string& line) const {
        std::string text = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_AUDIODRIVER";
        for (const std::string& entry : environment_)
            if (entry.find('=') != std::string::npos) text += " " + entry;
        return text + " " + line;
    }

  private:
    std::string folder_;
    std::vector<std::string> environment_;
    pid_t daemon_ = -1;
};

TEST(ModplaySink, TwoFilesPlayOnTheSoundDeviceFromATerminalWithoutADisplay) {
    for (const char* program : {"pulseaudio", "pactl", "tmux"})
        if (!installed(program)) GTEST_SKIP() << program << " is not installed";
    const TempFolder folder;
    const std::string a = folder.write("a.mod", fixtures::make_mod());
    const std::string b = folder.write("b.mod", fixtures::make_mod());
    PrivateSoundServer server(folder.path);
    ASSERT_TRUE(server.ready()) << read_file(folder.path + "/pulseaudio.err");
    const std::string status = folder.path + "/status";
    const std::string line = MODPLAY + " " + a + " " + b + " 2>" + folder.path + "/err; echo $? >" + status;
    ASSERT_EQ(server.tmux({"new-session", "-d", "-x", "120", "-y", "10", server.command(line)}).exit_status,
              0);
    const auto screen = [&server] { return server.tmux({"capture-pane", "-p"}).out; };
    // A stream of modplay's reaches the sink, and the status line says the first file plays.
    EXPECT_TRUE(wait_for([&] { return !server.pactl({"list", "short", "sink-inputs"}).out.empty(); }, 20));
    EXPECT_TRUE(wait_for([&] { return screen().find("1/2 a.mod") != std::string::npos; }, 20)) << screen();
    server.tmux({"send-keys", "n"});
    EXPECT_TRUE(wait_for([&] { return screen().find("2/2 b.mod") != std::string::npos; }, 20)) << screen();
    server.tmux({"send-keys", "q"});
    ASSERT_TRUE(wait_for([&] { return !read_file(status).empty(); }, 20)) << screen();
    EXPECT_EQ(read_file(status), "0\n") << read_file(folder.path + "/err");
    EXPECT_EQ(read_file(folder.path + "/err").rfind("sound: PulseAudio", 0), 0u)
        << read_file(folder.path + "/err");
}

} // namespace
