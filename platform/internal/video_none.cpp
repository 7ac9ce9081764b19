// The video tap in a build without FFmpeg's libraries (the Windows build): --video is refused at
// start-up and the rest does nothing.
#include <cstdio>

#include "platform/internal/video_out.h"

bool video_open(const char* path, bool) {
    std::fprintf(stderr, "--video=%s: this build has no video encoder; make videos with the Linux build\n",
                 path);
    return false;
}
bool video_takes_frames() {
    return false;
}
void video_frame(int64_t, const ScreenPicture&) {}
void video_sound(const int16_t*, size_t) {}
void video_sound_end(uint64_t) {}
int64_t video_pictures_written() {
    return 0;
}
const char* video_path() {
    return "";
}
void video_discard() {}
void video_close() {}
