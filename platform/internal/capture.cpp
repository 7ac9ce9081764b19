// The capture: every refresh as an 8-bit indexed PNG (the DAC as its palette) and the sound as a
// 16-bit WAV. Nothing in either file depends on the host or the date, so a virtual run captured twice
// gives identical files.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal/capture_internal.h"
#include "platform/internal/folder_lock.h"
#include "platform/internal/frame_writer.h"
#include "platform/internal/output_file.h"
#include "platform/internal/png_encode.h"
#include "platform/internal/progress.h"
#include "platform/internal/video_out.h"
#include "platform/start_point.h"

namespace {

// The frames' folder; written by the program's thread.
struct CaptureState {
    std::string dir;
    bool active = false;
    int64_t frames = 0; // handed to the frame files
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
    std::error_code error;
    for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error)) {
        // As UTF-8, which any name converts to (a narrow string may not hold a Windows name).
        const std::u8string utf8 = entry->path().filename().u8string();
        const std::string name(utf8.begin(), utf8.end());
        if (is_frame_name(name.c_str())) return name;
    }
    return {};
}

// What in dir would mix with a new capture's files: an old capture's frames or sound; empty when
// nothing. A symbolic link counts by its own name.
std::string old_capture_in(const std::string& dir) {
    const std::string frame = a_frame_in(dir);
    if (!frame.empty()) return "frames (" + frame + ")";
    std::error_code error;
    if (std::filesystem::symlink_status(dir + "/audio.wav", error).type() !=
        std::filesystem::file_type::not_found)
        return "a sound file (audio.wav)";
    return {};
}

bool start_capture(const std::string& dir, int threads) {
    const std::string old = old_capture_in(dir);
    if (!old.empty()) {
        std::fprintf(stderr,
                     "the capture folder %s already holds %s; name a new or empty folder, or remove them\n",
                     dir.c_str(), old.c_str());
        return false;
    }
    std::string reason;
    if (!frame_writer_start(dir, threads > 0 ? threads : frame_writer_default_threads(), reason)) {
        std::fprintf(stderr, "cannot start a thread to write the capture's frames: %s\n", reason.c_str());
        return false;
    }
    capture.active = true;
    if (!capture_sound_open((dir + "/audio.wav").c_str(), OutputName::made_by_the_run)) {
        frame_writer_finish();
        capture.active = false;
        return false;
    }
    return true;
}

} // namespace

bool capture_open(const char* dir, int threads) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        const std::string why =
            error ? error.message() : std::string("something other than a folder has that name");
        std::fprintf(stderr, "cannot create the capture folder %s: %s\n", dir, why.c_str());
        return false;
    }
    std::string reason;
    if (!folder_lock_take(dir, reason)) {
        std::fprintf(stderr, "cannot capture into the folder %s: %s\n", dir, reason.c_str());
        return false;
    }
    capture.dir = dir;
    if (start_capture(capture.dir, threads)) return true;
    folder_lock_release(capture.dir);
    capture.dir.clear();
    return false;
}

bool capture_open_sound_file(const char* path) {
    return capture_sound_open(path, OutputName::by_the_user);
}

bool capture_open_video(const char* path, bool text_screen) {
    return video_open(path, text_screen);
}

bool capture_takes_frames() {
    return capture.active || video_takes_frames();
}

bool write_indexed_png(const char* path, const ScreenPicture& picture, std::string& reason) {
    std::vector<uint8_t> bytes;
    reason = "the encoder failed";
    return encode_indexed_png(picture, bytes) && write_whole_file(path, bytes, reason);
}

void capture_frame(int64_t k, const ScreenPicture& picture) {
    if (output_quiet()) return;
    if (capture.active) {
        frame_writer_put(k, picture);
        ++capture.frames;
    }
    video_frame(k, picture);
    progress_refresh(k);
}

std::string capture_progress_text() {
    std::string text;
    if (capture.active) text = std::to_string(capture.frames) + " PNG";
    if (video_takes_frames()) {
        const std::string path = video_path();
        text += (text.empty() ? "" : ", ") + std::to_string(video_pictures_written()) + " in " +
                path.substr(path.rfind('/') + 1);
    }
    return text;
}

void capture_close(MachineTime end) {
    progress_clear();
    if (capture.active) frame_writer_finish();
    capture.active = false;
    capture_sound_close(end);
    video_close();
    if (!capture.dir.empty()) folder_lock_release(capture.dir);
    capture.dir.clear();
}
