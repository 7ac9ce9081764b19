// The capture: every refresh as an 8-bit indexed PNG (the DAC as its palette) and the sound as a
// 16-bit WAV. Nothing in either file depends on the host or the date, so a virtual run captured twice
// gives identical files.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/capture.h"
#include "platform/capture_internal.h"
#include "platform/output_file.h"
#include "platform/png_encode.h"
#include "platform/stop_requests.h"

namespace {

// The frames' folder; written by the program's thread.
struct CaptureState {
    std::string dir;
    bool active = false;
    std::vector<uint8_t> png;
};
CaptureState capture;

bool is_frame_name(const char* name) {
    int digits = 0;
    if (std::strncmp(name, "frame-", 6) != 0) return false;
    while (name[6 + digits] >= '0' && name[6 + digits] <= '9') ++digits;
    return digits >= 6 && std::strcmp(name + 6 + digits, ".png") == 0;
}

// The first frame file in dir, or empty: a new capture's frames must not mix with an old one's.
std::string a_frame_in(const std::string& dir) {
    DIR* folder = opendir(dir.c_str());
    if (!folder) return {};
    std::string found;
    while (const dirent* entry = readdir(folder))
        if (is_frame_name(entry->d_name)) {
            found = entry->d_name;
            break;
        }
    closedir(folder);
    return found;
}

std::string frame_path(int64_t k) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06lld.png", static_cast<long long>(k));
    return capture.dir + name;
}

// Writes one frame's file whole; a file that cannot be written whole is removed, and the run ends.
bool write_frame_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string reason;
    const int fd = open_output_file(path.c_str(), reason);
    bool written = fd >= 0 && write_output(fd, bytes.data(), bytes.size(), reason);
    if (fd >= 0) written = close_output_file(fd, reason) && written;
    if (written) return true;
    if (fd >= 0) unlink(path.c_str());
    stop_request_output_failed("cannot write the capture frame " + path + ": " + reason + "\n");
    return false;
}

} // namespace

bool capture_open(const char* dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "cannot create the capture folder %s\n", dir);
        return false;
    }
    const std::string old_frame = a_frame_in(dir);
    if (!old_frame.empty()) {
        std::fprintf(stderr,
                     "the capture folder %s already holds frames (%s); name a new or empty folder, "
                     "or remove them\n",
                     dir, old_frame.c_str());
        return false;
    }
    if (!capture_sound_open((std::string(dir) + "/audio.wav").c_str())) return false;
    capture.dir = dir;
    capture.active = true;
    return true;
}

bool capture_open_sound_file(const char* path) {
    return capture_sound_open(path);
}

bool capture_takes_frames() {
    return capture.active;
}

void capture_frame(int64_t k, const ScreenPicture& picture) {
    if (!capture.active) return;
    const std::string path = frame_path(k);
    if (!encode_indexed_png(picture, capture.png)) {
        stop_request_output_failed("cannot encode the capture frame " + path + "\n");
        capture.active = false;
        return;
    }
    if (!write_frame_file(path, capture.png)) capture.active = false;
}

void capture_close(MachineTime end) {
    capture.active = false;
    capture_sound_close(end);
}
