// FFmpeg's libraries opened by name: the major versions in their file names are the headers'.
#include "platform/internal/video_library.h"

#include "platform/host/system.h"

// Fills the table of function pointers through which the video code calls FFmpeg. The first call
// of video_library_open loads three libraries and looks up every listed function; later calls only
// repeat that outcome.
VideoLibrary ffmpeg;

namespace {

struct VideoLibraryFiles {
    bool tried = false;
    bool opened = false;
    std::string failure;
};
VideoLibraryFiles files;

// Two steps, so that the version macro expands before # quotes it: a major of 60 gives
// "libavutil.so.60".
#define VIDEO_LIBRARY_TEXT(x) #x
#define VIDEO_LIBRARY_NAME(name, major) "lib" #name ".so." VIDEO_LIBRARY_TEXT(major)

bool open_all(std::string& reason) {
    void* const avutil = system_open_library(VIDEO_LIBRARY_NAME(avutil, LIBAVUTIL_VERSION_MAJOR), reason);
    void* const avcodec =
        avutil ? system_open_library(VIDEO_LIBRARY_NAME(avcodec, LIBAVCODEC_VERSION_MAJOR), reason) : nullptr;
    // A failed step leaves the later handles null, so testing the last covers all three and
    // `reason` keeps the first failure.
    void* const avformat =
        avcodec ? system_open_library(VIDEO_LIBRARY_NAME(avformat, LIBAVFORMAT_VERSION_MAJOR), reason)
                : nullptr;
    if (!avformat) return false;
// The `return` leaves open_all itself at the first function not found.
#define VIDEO_LIBRARY_FIND(library, name)                                                                    \
    ffmpeg.name = reinterpret_cast<decltype(&::name)>(system_library_function(library, #name));              \
    if (!ffmpeg.name) return reason = "the installed FFmpeg libraries have no function " #name, false;
    VIDEO_LIBRARY_FUNCTIONS(VIDEO_LIBRARY_FIND)
#undef VIDEO_LIBRARY_FIND
    return true;
}

} // namespace

bool video_library_open(std::string& reason) {
    if (!files.tried) {
        files.tried = true;
        files.opened = open_all(files.failure);
    }
    // The stored failure reaches each later caller too, without another attempt.
    if (!files.opened) reason = files.failure;
    return files.opened;
}
