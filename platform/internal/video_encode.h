// The video file through FFmpeg's libraries: the container and codecs that the file name asks
// for. The pictures are encoded in runs of CHUNK_PICTURES refreshes, each by an encoder of its
// own that starts with a key frame, so that several threads encode runs side by side and the file
// takes the runs' packets in order; the sound is encoded as the file is written. Every failure
// comes back as a reason, never as an exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/internal/host.h"

// .mkv: exact, lossless RGB and FLAC. .mp4: to share, H.264 4:2:0 and AAC.
enum class VideoKind { exact, shared };

// The pictures' size in the file.
struct VideoSize {
    int width = 0;
    int height = 0;
};
// The file's size: the exact kind's at 320 x 200, or at the text screen's 640 x 400 when
// `text_screen` (a stream keeps one size); the shared kind's always 1600 x 1200.
VideoSize video_size_of(VideoKind kind, bool text_screen);

// The refreshes of one run of pictures (1.8 s): one key frame each, for seeking.
constexpr int64_t CHUNK_PICTURES = 128;

// The kind named by the path's extension; false with `reason` for any other extension.
bool video_kind_of(const std::string& path, VideoKind& kind, std::string& reason);
// False with `reason` when the installed libraries lack an encoder or container the kind needs.
bool video_encoders_present(VideoKind kind, std::string& reason);

// The most runs of the kind worth encoding at once: each encoder of the shared kind holds some 60 MB
// of 1600 x 1200 pictures, and the run's memory stays well under 1 GB.
int video_encoders_at_most(VideoKind kind);

struct VideoChunk; // one run's encoder and its packets; one thread at a time
struct VideoFile;  // the container and the sound's encoder; the thread that writes the file

// A run's encoder for pictures of `size`. nullptr with `reason` on failure.
VideoChunk* video_chunk_open(VideoKind kind, VideoSize size, std::string& reason);
// Encodes the picture of the file's refresh n (each once, in order).
bool video_chunk_picture(VideoChunk& chunk, int64_t n, const ScreenPicture& picture, std::string& reason);
// Encodes the last picture again at refresh n, without converting it anew.
bool video_chunk_repeat(VideoChunk& chunk, int64_t n, std::string& reason);
// Flushes the encoder: every packet of the run is then held.
bool video_chunk_finish(VideoChunk& chunk, std::string& reason);
void video_chunk_free(VideoChunk* chunk);

// Starts the file on descriptor fd (seekable or not; `url` names it for the muxer's second pass)
// with pictures of `size` and sound at `sound_rate` and `channels`. nullptr with `reason` on
// failure; the descriptor stays the caller's either way.
VideoFile* video_file_open(VideoKind kind, int fd, const std::string& url, VideoSize size, int32_t sound_rate,
                           int channels, std::string& reason);
// Writes a finished run's packets.
bool video_file_write_chunk(VideoFile& file, VideoChunk& chunk, std::string& reason);
// Encodes interleaved 16-bit sound frames; any count (whole encoder frames go out, the rest waits).
bool video_file_sound(VideoFile& file, const int16_t* frames, size_t frame_count, std::string& reason);
// Encodes the sound left and finishes the file.
bool video_file_finish(VideoFile& file, std::string& reason);
void video_file_free(VideoFile* file);
