// Test support: a private X server (Xvfb) for window tests, and a screenshot of its root window.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"

class XvfbServer {
  public:
    // Starts Xvfb on a free display; display() is empty when it could not start.
    XvfbServer() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null_fd = open("/dev/null", O_WRONLY);
            dup2(null_fd, 2);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-cc",
                  "4", "-noreset", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number and a line feed once it accepts connections.
        char buffer[16] = {};
        size_t got = 0;
        while (got + 1 < sizeof buffer && std::memchr(buffer, '\n', got) == nullptr) {
            const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - got);
            if (n <= 0) break;
            got += size_t(n);
        }
        close(fds[0]);
        if (std::memchr(buffer, '\n', got) != nullptr) {
            char display_name[24];
            std::snprintf(display_name, sizeof display_name, ":%d", std::atoi(buffer));
            name.assign(display_name);
        }
    }
    ~XvfbServer() { stop(); }
    // Ends the server now (a display that goes away under its clients).
    void stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    const std::string& display() const { return name; }

  private:
    pid_t pid = -1;
    std::string name;
};

// A screenshot of the root window as 8-bit RGB, from xwd's file format.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

inline bool take_screenshot(const std::string& display, Screenshot& shot) {
    const std::string path = make_temp_dir("xwd") + "/root.xwd";
    const std::string command = "xwd -display " + display + " -root -silent > " + path;
    if (std::system(command.c_str()) != 0) return false;
    const std::string data = read_file(path);
    std::system(("rm -rf " + path.substr(0, path.rfind('/'))).c_str());
    auto card = [&](size_t index) {
        const auto* b = reinterpret_cast<const uint8_t*>(data.data()) + 4 * index;
        return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    };
    if (data.size() < 100) return false;
    const uint32_t header = card(0), width = card(4), height = card(5), byte_order = card(7), bpp = card(11),
                   line = card(12), colours = card(19);
    const uint32_t bytes_per_pixel = bpp / 8; // 24-bit pixels come packed, 32-bit ones padded
    if ((bpp != 24 && bpp != 32) || line < width * bytes_per_pixel) return false;
    const size_t image = header + size_t(colours) * 12;
    if (data.size() < image + size_t(line) * height) return false;
    shot.width = int(width);
    shot.height = int(height);
    shot.rgb.resize(size_t(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(data.data()) + image + size_t(y) * line +
                            x * bytes_per_pixel;
            uint32_t v = 0;
            for (uint32_t i = 0; i < bytes_per_pixel; ++i)
                v |= uint32_t(p[byte_order == 0 ? i : bytes_per_pixel - 1 - i]) << (8 * i);
            uint8_t* out = &shot.rgb[(size_t(y) * width + x) * 3];
            out[0] = uint8_t(v >> 16);
            out[1] = uint8_t(v >> 8);
            out[2] = uint8_t(v);
        }
    return true;
}

// The geometry of a top-level window by its title, from xwininfo.
struct WindowGeometry {
    int x = -1, y = -1, width = 0, height = 0;
};

inline WindowGeometry find_window(const std::string& display, const std::string& title) {
    WindowGeometry g;
    const std::string command = "xwininfo -display " + display + " -name " + title + " 2>/dev/null";
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return g;
    char line[256];
    while (std::fgets(line, sizeof line, p)) {
        std::sscanf(line, " Absolute upper-left X: %d", &g.x);
        std::sscanf(line, " Absolute upper-left Y: %d", &g.y);
        std::sscanf(line, " Width: %d", &g.width);
        std::sscanf(line, " Height: %d", &g.height);
    }
    pclose(p);
    return g;
}

// Runs a shell command with the display set; its standard output without the last line feed.
inline std::string x_command(const std::string& display, const std::string& command) {
    std::string out = run_program("/bin/sh", {"-c", command}, {"DISPLAY=" + display}).out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}
