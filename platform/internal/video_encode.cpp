// The video file through FFmpeg's libraries. The pictures' time base is one refresh, the exact
// fraction of the dot clock; each container keeps the timestamps it can: an .mp4 counts in the
// refresh's own time scale (1796 ticks a refresh), Matroska in milliseconds, where each frame's
// time is rounded from the exact one, so the rounding never adds up. Every refresh is one frame (a
// refresh with no new picture repeats the last), so the stream is at a constant rate.
//
// A run's encoder is single-threaded and has no B-frames: its packets come in display order,
// every run starts with a key frame, and the runs' encoders, made with the same settings, share
// one set of stream headers (taken from an encoder opened for them alone). The file is the same,
// byte for byte, whatever the number of threads. The file's bytes go through the caller's
// descriptor, so that a full disk or a closed pipe is seen as it happens and named.
#include "platform/internal/video_encode.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/host/system.h"
#include "platform/internal/output_file.h"
#include "platform/internal/video_convert.h"
#include "platform/internal/video_library.h"
#include "platform/internal/video_repeat.h"

namespace {

// The machine's refresh as a frame rate and its inverse as the pictures' time base.
AVRational refresh_rate() {
    AVRational rate{};
    ffmpeg.av_reduce(&rate.num, &rate.den, DOT_CLOCK_HZ, REFRESH_PERIOD, 1 << 30);
    return rate;
}

struct EncoderChoice {
    const char* container;
    const char* video_codec;
    AVPixelFormat pixels;
    AVRational sample_aspect; // the pixel's shape: the exact file's are 4:3 on screen
    const char* preset;
    const char* audio_codec;
    AVSampleFormat samples;
};

// x264's RGB mode at quantiser 0 is lossless: the decoder gives back every pixel's red, green and
// blue exactly, and frames that repeat or move little cost next to nothing, so the file stays small
// and the encoding fast. The shared file's preset and crf are chosen by the benchmark (bench/).
// Both exact sizes (320 x 200 and 640 x 400) have pixels 5 wide to 6 high.
constexpr EncoderChoice EXACT_CHOICE{"matroska",  "libx264rgb", AV_PIX_FMT_RGB24, {5, 6},
                                     "ultrafast", "flac",       AV_SAMPLE_FMT_S16};
constexpr EncoderChoice SHARED_CHOICE{"mp4",       "libx264", AV_PIX_FMT_YUV420P, {1, 1},
                                      "superfast", "aac",     AV_SAMPLE_FMT_FLTP};
constexpr const char* SHARED_CRF = "18";
constexpr int64_t SHARED_SOUND_BITS_PER_SECOND = 192000;

const EncoderChoice& choice_of(VideoKind kind) {
    return kind == VideoKind::exact ? EXACT_CHOICE : SHARED_CHOICE;
}

std::string error_text(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ffmpeg.av_strerror(error, text, sizeof text);
    return text;
}

std::string failure(const char* what, int error) {
    return std::string(what) + ": " + error_text(error);
}

void set_video_options(VideoKind kind, VideoSize size, AVCodecContext* codec) {
    const EncoderChoice& choice = choice_of(kind);
    codec->width = size.width;
    codec->height = size.height;
    codec->pix_fmt = choice.pixels;
    codec->framerate = refresh_rate();
    codec->time_base = av_inv_q(codec->framerate);
    codec->sample_aspect_ratio = choice.sample_aspect;
    codec->thread_count = 1; // the runs are encoded side by side instead
    codec->max_b_frames = 0;
    codec->gop_size = int(CHUNK_PICTURES);
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER; // both containers keep the headers apart
    ffmpeg.av_opt_set(codec->priv_data, "preset", choice.preset, 0);
    if (kind == VideoKind::exact) {
        ffmpeg.av_opt_set_int(codec->priv_data, "qp", 0, 0);
        return;
    }
    ffmpeg.av_opt_set(codec->priv_data, "profile", "high", 0);
    ffmpeg.av_opt_set(codec->priv_data, "crf", SHARED_CRF, 0);
    codec->color_primaries = AVCOL_PRI_BT709;
    codec->color_trc = AVCOL_TRC_BT709;
    codec->colorspace = AVCOL_SPC_BT709;
    codec->color_range = AVCOL_RANGE_MPEG;
}

AVCodecContext* open_video_codec(VideoKind kind, VideoSize size, std::string& reason) {
    const char* name = choice_of(kind).video_codec;
    const AVCodec* codec = ffmpeg.avcodec_find_encoder_by_name(name);
    AVCodecContext* context = codec ? ffmpeg.avcodec_alloc_context3(codec) : nullptr;
    if (!context) {
        reason = std::string("the installed libraries have no encoder ") + name;
        return nullptr;
    }
    set_video_options(kind, size, context);
    const int error = ffmpeg.avcodec_open2(context, nullptr, nullptr);
    if (error >= 0) return context;
    reason = failure((std::string("the encoder ") + name + " cannot start").c_str(), error);
    ffmpeg.avcodec_free_context(&context);
    return nullptr;
}

} // namespace

struct VideoChunk {
    VideoKind kind = VideoKind::exact;
    VideoSize size;
    AVCodecContext* video = nullptr;
    AVFrame* picture = nullptr;
    std::vector<AVPacket*> packets;
    // A repeated picture is written without the encoder (video_repeat.h) when the stream allows.
    bool repeats_written = false;
    RepeatStream stream;
    int64_t first_n = -1;        // the run's first refresh
    int64_t encoder_packets = 0; // the encoder's pictures so far: the numbers it gave them
};

struct VideoFile {
    VideoKind kind = VideoKind::exact;
    VideoSize size;
    int fd = -1;
    std::string write_failure; // the reason of the last failed write of the file's bytes
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVStream* video_stream = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* audio_stream = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    int channels = 2;
    std::vector<int16_t> sound_waiting; // less than one encoder frame
    int64_t sound_pts = 0;
};

namespace {

// A packet of `bytes` at refresh n.
AVPacket* packet_of(const std::vector<uint8_t>& bytes, const AVPacket* properties, std::string& reason) {
    AVPacket* packet = ffmpeg.av_packet_alloc();
    if (packet && ffmpeg.av_new_packet(packet, int(bytes.size())) >= 0) {
        if (properties) ffmpeg.av_packet_copy_props(packet, properties);
        std::memcpy(packet->data, bytes.data(), bytes.size());
        return packet;
    }
    ffmpeg.av_packet_free(&packet);
    reason = "no memory for a packet";
    return nullptr;
}

// The reference number of the run's picture at refresh n: its place after the run's key frame.
uint32_t frame_num_of(const VideoChunk& chunk, int64_t n) {
    return uint32_t(uint64_t(n - chunk.first_n) % (uint64_t(1) << chunk.stream.frame_num_bits));
}

// The encoder numbered its pictures without the repeats written between them: a picture after one
// takes its number in the run.
bool renumber(VideoChunk& chunk, AVPacket*& packet, std::string& reason) {
    const uint32_t own = frame_num_of(chunk, chunk.first_n + chunk.encoder_packets++);
    const uint32_t wanted = frame_num_of(chunk, packet->pts);
    if (own == wanted) return true;
    std::vector<uint8_t> bytes(packet->data, packet->data + packet->size);
    if (!renumber_picture(bytes, chunk.stream, wanted, reason)) return false;
    AVPacket* renumbered = packet_of(bytes, packet, reason);
    if (!renumbered) return false;
    ffmpeg.av_packet_free(&packet);
    packet = renumbered;
    return true;
}

// Takes every packet the run's encoder has ready.
bool take_packets(VideoChunk& chunk, std::string& reason) {
    for (;;) {
        AVPacket* packet = ffmpeg.av_packet_alloc();
        if (!packet) return reason = "no memory for a packet", false;
        const int error = ffmpeg.avcodec_receive_packet(chunk.video, packet);
        if (error < 0) ffmpeg.av_packet_free(&packet);
        if (error == AVERROR(EAGAIN) || error == AVERROR_EOF) return true;
        if (error < 0) return reason = failure("the encoder failed", error), false;
        if (packet->duration == 0) packet->duration = 1;
        if (chunk.repeats_written && !renumber(chunk, packet, reason)) {
            ffmpeg.av_packet_free(&packet);
            return false;
        }
        chunk.packets.push_back(packet);
    }
}

bool send_picture(VideoChunk& chunk, const AVFrame* frame, std::string& reason) {
    const int error = ffmpeg.avcodec_send_frame(chunk.video, frame);
    if (error < 0) return reason = failure("the encoder failed", error), false;
    return take_packets(chunk, reason);
}

int write_bytes(void* opaque, uint8_t* bytes, int size) {
    VideoFile& file = *static_cast<VideoFile*>(opaque);
    if (write_output(file.fd, bytes, size_t(size), file.write_failure)) return size;
    return AVERROR(EIO);
}

int64_t seek_bytes(void* opaque, int64_t offset, int whence) {
    VideoFile& file = *static_cast<VideoFile*>(opaque);
    const int64_t at = whence == AVSEEK_SIZE ? system_file_size(file.fd)
                                             : system_seek(file.fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(int(-at)) : at;
}

// The reason of a failed call on the file: its own write failure when there was one.
std::string file_failure(const VideoFile& file, const char* what, int error) {
    return file.write_failure.empty() ? failure(what, error) : std::string(what) + ": " + file.write_failure;
}

bool open_output(VideoFile& file, const std::string& url, std::string& reason) {
    const EncoderChoice& choice = choice_of(file.kind);
    const int error =
        ffmpeg.avformat_alloc_output_context2(&file.format, nullptr, choice.container, url.c_str());
    if (error < 0) return reason = failure("the container cannot be made", error), false;
    const bool seekable = system_seek(file.fd, 0, SEEK_CUR) >= 0;
    if (!seekable && file.kind == VideoKind::shared) {
        reason = "an .mp4 file is finished by moving its index to the front, which needs a file it can seek "
                 "in (not a pipe); write an .mkv there";
        return false;
    }
    constexpr int IO_BUFFER_BYTES = 1 << 16;
    uint8_t* buffer = static_cast<uint8_t*>(ffmpeg.av_malloc(IO_BUFFER_BYTES));
    file.io = buffer ? ffmpeg.avio_alloc_context(buffer, IO_BUFFER_BYTES, 1, &file, nullptr, write_bytes,
                                                 seekable ? seek_bytes : nullptr)
                     : nullptr;
    if (!file.io) {
        ffmpeg.av_free(buffer);
        return reason = "no memory for the file's buffer", false;
    }
    file.format->pb = file.io;
    // Bit-exact: no random identifiers and no library version in the file, so that a virtual run made
    // twice gives the same bytes.
    file.format->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_BITEXACT;
    return true;
}

AVStream* add_stream(VideoFile& file, const AVCodecContext* codec, std::string& reason) {
    AVStream* stream = ffmpeg.avformat_new_stream(file.format, nullptr);
    if (!stream) return reason = "no memory for a stream", nullptr;
    const int error = ffmpeg.avcodec_parameters_from_context(stream->codecpar, codec);
    if (error < 0) return reason = failure("the stream cannot be described", error), nullptr;
    stream->time_base = codec->time_base;
    return stream;
}

// The pictures' stream, described by an encoder opened with the runs' settings.
bool add_video_stream(VideoFile& file, std::string& reason) {
    AVCodecContext* model = open_video_codec(file.kind, file.size, reason);
    if (!model) return false;
    file.video_stream = add_stream(file, model, reason);
    ffmpeg.avcodec_free_context(&model);
    if (!file.video_stream) return false;
    file.video_stream->avg_frame_rate = refresh_rate();
    file.video_stream->r_frame_rate = refresh_rate();
    file.video_stream->sample_aspect_ratio = choice_of(file.kind).sample_aspect;
    return true;
}

bool open_audio(VideoFile& file, int32_t rate, int channels, std::string& reason) {
    const EncoderChoice& choice = choice_of(file.kind);
    const AVCodec* codec = ffmpeg.avcodec_find_encoder_by_name(choice.audio_codec);
    file.audio = codec ? ffmpeg.avcodec_alloc_context3(codec) : nullptr;
    if (!file.audio)
        return reason = std::string("the installed libraries have no encoder ") + choice.audio_codec, false;
    file.channels = channels;
    file.audio->sample_fmt = choice.samples;
    file.audio->sample_rate = rate;
    file.audio->time_base = AVRational{1, rate};
    file.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ffmpeg.av_channel_layout_default(&file.audio->ch_layout, channels);
    if (file.kind == VideoKind::shared) file.audio->bit_rate = SHARED_SOUND_BITS_PER_SECOND;
    const int error = ffmpeg.avcodec_open2(file.audio, nullptr, nullptr);
    if (error < 0)
        return reason = failure((std::string("the encoder ") + choice.audio_codec + " cannot start").c_str(),
                                error),
               false;
    file.audio_stream = add_stream(file, file.audio, reason);
    file.sound = ffmpeg.av_frame_alloc();
    file.packet = ffmpeg.av_packet_alloc();
    if (file.audio_stream && (!file.sound || !file.packet)) reason = "no memory for the sound";
    return file.audio_stream && file.sound && file.packet;
}

bool write_header(VideoFile& file, std::string& reason) {
    AVDictionary* options = nullptr;
    if (file.kind == VideoKind::shared) {
        ffmpeg.av_dict_set(&options, "movflags", "+faststart", 0);
        ffmpeg.av_dict_set_int(&options, "video_track_timescale", refresh_rate().num, 0);
    }
    const int error = ffmpeg.avformat_write_header(file.format, &options);
    ffmpeg.av_dict_free(&options);
    if (error < 0) reason = file_failure(file, "the file's header cannot be written", error);
    return error >= 0;
}

// Writes a packet of `stream`, its times in the encoder's time base.
bool write_packet(VideoFile& file, AVPacket* packet, AVRational time_base, AVStream* stream,
                  std::string& reason) {
    ffmpeg.av_packet_rescale_ts(packet, time_base, stream->time_base);
    packet->stream_index = stream->index;
    const int error = ffmpeg.av_interleaved_write_frame(file.format, packet);
    if (error < 0) reason = file_failure(file, "the file cannot be written", error);
    return error >= 0;
}

bool send_sound_frame(VideoFile& file, const AVFrame* frame, std::string& reason) {
    int error = ffmpeg.avcodec_send_frame(file.audio, frame);
    if (error < 0) return reason = failure("the sound's encoder failed", error), false;
    for (;;) {
        error = ffmpeg.avcodec_receive_packet(file.audio, file.packet);
        if (error == AVERROR(EAGAIN) || error == AVERROR_EOF) return true;
        if (error < 0) return reason = failure("the sound's encoder failed", error), false;
        if (!write_packet(file, file.packet, file.audio->time_base, file.audio_stream, reason)) return false;
    }
}

// Sends `count` waiting sound frames (all an encoder frame holds, or the last few).
bool send_sound(VideoFile& file, int count, std::string& reason) {
    AVFrame* frame = file.sound;
    ffmpeg.av_frame_unref(frame);
    frame->format = file.audio->sample_fmt;
    frame->sample_rate = file.audio->sample_rate;
    frame->nb_samples = count;
    ffmpeg.av_channel_layout_copy(&frame->ch_layout, &file.audio->ch_layout);
    const int error = ffmpeg.av_frame_get_buffer(frame, 0);
    if (error < 0) return reason = failure("no memory for the sound", error), false;
    const int16_t* in = file.sound_waiting.data();
    if (file.kind == VideoKind::exact) {
        std::memcpy(frame->data[0], in, size_t(count) * size_t(file.channels) * sizeof(int16_t));
    } else {
        for (int c = 0; c < file.channels; ++c) {
            float* out = reinterpret_cast<float*>(frame->data[c]);
            for (int i = 0; i < count; ++i) out[i] = float(in[i * file.channels + c]) / 32768.0f;
        }
    }
    frame->pts = file.sound_pts;
    file.sound_pts += count;
    file.sound_waiting.erase(file.sound_waiting.begin(),
                             file.sound_waiting.begin() + ptrdiff_t(count) * file.channels);
    return send_sound_frame(file, frame, reason);
}

} // namespace

bool video_kind_of(const std::string& path, VideoKind& kind, std::string& reason) {
    const size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    if (extension == ".mkv" || extension == ".mp4") {
        kind = extension == ".mkv" ? VideoKind::exact : VideoKind::shared;
        return true;
    }
    reason = "the file name must end in .mkv (exact: lossless pictures, FLAC sound) or .mp4 (to share: "
             "H.264 and AAC)";
    return false;
}

bool video_encoders_present(VideoKind kind, std::string& reason) {
    // The libraries' own lines are silenced here, before the run starts any encoder thread (x264 says
    // "using SAR=..." as it opens); a failure comes back as our one message.
    if (!video_library_open(reason)) return false;
    ffmpeg.av_log_set_level(AV_LOG_QUIET);
    const EncoderChoice& choice = choice_of(kind);
    for (const char* name : {choice.video_codec, choice.audio_codec})
        if (!ffmpeg.avcodec_find_encoder_by_name(name)) {
            reason = std::string("the installed FFmpeg libraries have no encoder ") + name;
            return false;
        }
    if (!ffmpeg.av_guess_format(choice.container, nullptr, nullptr)) {
        reason = std::string("the installed FFmpeg libraries cannot write ") + choice.container;
        return false;
    }
    return true;
}

VideoSize video_size_of(VideoKind kind, bool text_screen) {
    if (kind == VideoKind::shared) return {SHARED_VIDEO_WIDTH, SHARED_VIDEO_HEIGHT};
    if (text_screen) return {EXACT_TEXT_VIDEO_WIDTH, EXACT_TEXT_VIDEO_HEIGHT};
    return {EXACT_VIDEO_WIDTH, EXACT_VIDEO_HEIGHT};
}

int video_encoders_at_most(VideoKind kind) {
    return kind == VideoKind::shared ? 10 : 64;
}

VideoChunk* video_chunk_open(VideoKind kind, VideoSize size, std::string& reason) {
    VideoChunk* chunk = new VideoChunk;
    chunk->kind = kind;
    chunk->size = size;
    chunk->video = open_video_codec(kind, size, reason);
    chunk->picture = chunk->video ? ffmpeg.av_frame_alloc() : nullptr;
    chunk->repeats_written =
        chunk->video && kind == VideoKind::exact &&
        repeat_stream_of(chunk->video->extradata, size_t(chunk->video->extradata_size), chunk->stream);
    if (chunk->picture) {
        chunk->picture->format = choice_of(kind).pixels;
        chunk->picture->width = size.width;
        chunk->picture->height = size.height;
        const int error = ffmpeg.av_frame_get_buffer(chunk->picture, 0);
        if (error >= 0) return chunk;
        reason = failure("no memory for a picture", error);
    } else if (chunk->video) {
        reason = "no memory for a picture";
    }
    video_chunk_free(chunk);
    return nullptr;
}

bool video_chunk_picture(VideoChunk& chunk, int64_t n, const ScreenPicture& picture, std::string& reason) {
    AVFrame* frame = chunk.picture;
    const int error = ffmpeg.av_frame_make_writable(frame); // the encoder may still hold the last one
    if (error < 0) return reason = failure("no memory for a picture", error), false;
    if (chunk.first_n < 0) chunk.first_n = n;
    if (chunk.kind == VideoKind::exact)
        indexed_to_exact_rgb(picture, {frame->data[0], frame->linesize[0]}, chunk.size.width,
                             chunk.size.height);
    else
        indexed_to_shared_yuv(picture, {frame->data[0], frame->linesize[0]},
                              {frame->data[1], frame->linesize[1]}, {frame->data[2], frame->linesize[2]});
    frame->pts = n;
    return send_picture(chunk, frame, reason);
}

bool video_chunk_repeat(VideoChunk& chunk, int64_t n, std::string& reason) {
    if (!chunk.repeats_written) {
        chunk.picture->pts = n;
        return send_picture(chunk, chunk.picture, reason);
    }
    AVPacket* packet = packet_of(repeat_picture(chunk.stream, frame_num_of(chunk, n)), nullptr, reason);
    if (!packet) return false;
    packet->pts = packet->dts = n;
    packet->duration = 1;
    chunk.packets.push_back(packet);
    return true;
}

bool video_chunk_finish(VideoChunk& chunk, std::string& reason) {
    if (!send_picture(chunk, nullptr, reason)) return false;
    // The encoder's packets may come later than the repeats written meanwhile: decoding order is
    // the refreshes' order.
    std::stable_sort(chunk.packets.begin(), chunk.packets.end(),
                     [](const AVPacket* a, const AVPacket* b) { return a->pts < b->pts; });
    return true;
}

void video_chunk_free(VideoChunk* chunk) {
    if (!chunk) return;
    for (AVPacket*& packet : chunk->packets) ffmpeg.av_packet_free(&packet);
    ffmpeg.av_frame_free(&chunk->picture);
    ffmpeg.avcodec_free_context(&chunk->video);
    delete chunk;
}

VideoFile* video_file_open(VideoKind kind, int fd, const std::string& url, VideoSize size, int32_t sound_rate,
                           int channels, std::string& reason) {
    VideoFile* file = new VideoFile;
    file->kind = kind;
    file->size = size;
    file->fd = fd;
    if (open_output(*file, url, reason) && add_video_stream(*file, reason) &&
        open_audio(*file, sound_rate, channels, reason) && write_header(*file, reason))
        return file;
    video_file_free(file);
    return nullptr;
}

bool video_file_write_chunk(VideoFile& file, VideoChunk& chunk, std::string& reason) {
    bool written = true;
    for (AVPacket*& packet : chunk.packets) {
        written = written && write_packet(file, packet, chunk.video->time_base, file.video_stream, reason);
        ffmpeg.av_packet_free(&packet);
    }
    chunk.packets.clear();
    return written;
}

bool video_file_sound(VideoFile& file, const int16_t* frames, size_t frame_count, std::string& reason) {
    file.sound_waiting.insert(file.sound_waiting.end(), frames, frames + frame_count * size_t(file.channels));
    const size_t whole = size_t(file.audio->frame_size);
    while (file.sound_waiting.size() >= whole * size_t(file.channels))
        if (!send_sound(file, int(whole), reason)) return false;
    return true;
}

bool video_file_finish(VideoFile& file, std::string& reason) {
    const int left = int(file.sound_waiting.size() / size_t(file.channels));
    if ((left > 0 && !send_sound(file, left, reason)) || !send_sound_frame(file, nullptr, reason))
        return false;
    int error = ffmpeg.av_write_trailer(file.format);
    if (error >= 0) {
        ffmpeg.avio_flush(file.io);
        error = file.io->error;
    }
    if (error < 0) reason = file_failure(file, "the file cannot be finished", error);
    return error >= 0;
}

void video_file_free(VideoFile* file) {
    if (!file) return;
    ffmpeg.av_frame_free(&file->sound);
    ffmpeg.av_packet_free(&file->packet);
    ffmpeg.avcodec_free_context(&file->audio);
    if (file->io) ffmpeg.av_freep(&file->io->buffer);
    ffmpeg.avio_context_free(&file->io);
    if (file->format) file->format->pb = nullptr;
    ffmpeg.avformat_free_context(file->format);
    delete file;
}
