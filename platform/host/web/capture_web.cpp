// The capture in the browser build: a tab has no folder to write frames into, so --capture and --wav
// (and --video) are refused at start-up and the rest of the capture does nothing.
#include <cstdio>

#include "platform/internal/capture_internal.h"

bool capture_open(const char* dir, int) {
    std::fprintf(stderr, "--capture=%s: the browser build captures nothing; capture with the native build\n",
                 dir);
    return false;
}
bool capture_open_sound_file(const char* path) {
    std::fprintf(stderr, "--wav=%s: the browser build writes no files; use the native build\n", path);
    return false;
}
bool capture_open_video(const char* path, bool) {
    std::fprintf(stderr, "--video=%s: the browser build writes no files; make videos with the native build\n",
                 path);
    return false;
}
std::string capture_progress_text() {
    return "";
}
bool capture_takes_frames() {
    return false;
}
bool write_indexed_png(const char*, const ScreenPicture&, std::string&) {
    return false;
}
void capture_frame(int64_t, const ScreenPicture&) {}
void capture_close(MachineTime) {}
bool capture_sound_open(const char*, OutputName) {
    return false;
}
void capture_sound_close(MachineTime) {}
void capture_sound_discard() {}
bool capture_takes_sound() {
    return false;
}
void capture_sound_start(int32_t, int) {}
void capture_sound_write(const float*, size_t) {}
void capture_sound_to_video() {}
void capture_sound_fix_format(int32_t&, int&) {}
