// FFmpeg's libraries, opened by the first run that makes a video. Linked into every program, they
// and the hundred libraries they need would cost every start of every program some 36 ms (57
// libraries to load without them, 159 with), a tenth of a whole show's capture; opened here, only a
// run with --video pays for them. The video's code calls them through `ffmpeg`.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <string>

// Each function the video calls, with the library (avutil, avcodec, avformat) that has it.
#define VIDEO_LIBRARY_FUNCTIONS(X)                                                                           \
    X(avutil, av_channel_layout_copy)                                                                        \
    X(avutil, av_channel_layout_default)                                                                     \
    X(avutil, av_dict_free)                                                                                  \
    X(avutil, av_dict_set)                                                                                   \
    X(avutil, av_dict_set_int)                                                                               \
    X(avutil, av_frame_alloc)                                                                                \
    X(avutil, av_frame_free)                                                                                 \
    X(avutil, av_frame_get_buffer)                                                                           \
    X(avutil, av_frame_make_writable)                                                                        \
    X(avutil, av_frame_unref)                                                                                \
    X(avutil, av_free)                                                                                       \
    X(avutil, av_freep)                                                                                      \
    X(avutil, av_log_set_level)                                                                              \
    X(avutil, av_malloc)                                                                                     \
    X(avutil, av_opt_set)                                                                                    \
    X(avutil, av_opt_set_int)                                                                                \
    X(avutil, av_reduce)                                                                                     \
    X(avutil, av_strerror)                                                                                   \
    X(avcodec, av_new_packet)                                                                                \
    X(avcodec, av_packet_alloc)                                                                              \
    X(avcodec, av_packet_copy_props)                                                                         \
    X(avcodec, av_packet_free)                                                                               \
    X(avcodec, av_packet_rescale_ts)                                                                         \
    X(avcodec, avcodec_alloc_context3)                                                                       \
    X(avcodec, avcodec_find_encoder_by_name)                                                                 \
    X(avcodec, avcodec_free_context)                                                                         \
    X(avcodec, avcodec_open2)                                                                                \
    X(avcodec, avcodec_parameters_from_context)                                                              \
    X(avcodec, avcodec_receive_packet)                                                                       \
    X(avcodec, avcodec_send_frame)                                                                           \
    X(avformat, av_guess_format)                                                                             \
    X(avformat, av_interleaved_write_frame)                                                                  \
    X(avformat, av_write_trailer)                                                                            \
    X(avformat, avformat_alloc_output_context2)                                                              \
    X(avformat, avformat_free_context)                                                                       \
    X(avformat, avformat_new_stream)                                                                         \
    X(avformat, avformat_write_header)                                                                       \
    X(avformat, avio_alloc_context)                                                                          \
    X(avformat, avio_context_free)                                                                           \
    X(avformat, avio_flush)

// The functions, set once the libraries are open.
struct VideoLibrary {
#define VIDEO_LIBRARY_POINTER(library, name) decltype(&::name) name = nullptr;
    VIDEO_LIBRARY_FUNCTIONS(VIDEO_LIBRARY_POINTER)
#undef VIDEO_LIBRARY_POINTER
};
extern VideoLibrary ffmpeg;

// Opens the libraries of the versions the program was built with, once; false with `reason` when
// they or a function are missing.
bool video_library_open(std::string& reason);
