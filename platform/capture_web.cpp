// The capture in the browser build: a tab has no folder to write frames into, so --capture is refused
// at start-up and the rest of the capture does nothing.
#include <cstdio>

#include "platform/capture.h"
#include "platform/capture_internal.h"

bool capture_open(const char* dir) {
    std::fprintf(stderr, "--capture=%s: the browser build captures nothing; capture with the native build\n",
                 dir);
    return false;
}
const char* capture_dir() {
    return nullptr;
}
bool write_indexed_png(const char*, const ScreenPicture&) {
    return false;
}
void capture_frame(int64_t, const ScreenPicture&) {}
void capture_audio_write(const int16_t*, size_t) {}
void capture_close() {}
