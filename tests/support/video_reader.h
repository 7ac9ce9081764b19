// Test support: a video file decoded with FFmpeg's libraries, its streams described, its pictures
// as RGB and its sound as 16-bit samples.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Reads a video file through FFmpeg in two independent ways. describe_video looks at the stream
// parameters and then runs through the packets, without decoding, to find where the picture and
// the sound end. decode_video opens a decoder for each stream, feeds it the packets in file order
// and collects what comes out as RGB pictures and 16-bit samples. Each call opens and closes the
// file itself and returns copies, so neither needs the other to run first.
struct VideoStreamInfo {
    std::string codec;
    std::string profile;
    std::string pixel_format;
    int width = 0, height = 0;
    // 0/1 is also FFmpeg's value for an unknown ratio, so a file that states none looks the same
    // as the default.
    AVRational sample_aspect{0, 1};
    AVRational frame_rate{0, 1};
    AVRational time_base{0, 1};
    double duration = 0; // seconds
};

struct SoundStreamInfo {
    std::string codec;
    int rate = 0, channels = 0;
    int64_t bit_rate = 0;
    double duration = 0;
};

struct VideoFileInfo {
    bool opened = false;
    // Counts of the streams found. With several of a kind, the description below is that of the
    // last one.
    int video_streams = 0, sound_streams = 0;
    VideoStreamInfo video;
    SoundStreamInfo sound;
};

namespace video_reader_detail {

// Turns a count of time-base ticks into seconds: 1536 ticks at 1/512 give 3.0. FFmpeg's mark for
// an unknown time gives 0.
inline double seconds(int64_t duration, AVRational time_base) {
    return duration == AV_NOPTS_VALUE ? 0 : double(duration) * av_q2d(time_base);
}

// Each stream's duration: the stream's own, else the end of its last packet.
inline void measure_ends(AVFormatContext* format, VideoFileInfo& info, int video, int sound) {
    AVPacket* packet = av_packet_alloc();
    int64_t video_end = 0, sound_end = 0;
    while (av_read_frame(format, packet) >= 0) {
        // Packets arrive in decoding order, which differs from display order when pictures are
        // reordered, so the largest end is kept rather than that of the last packet read.
        const int64_t end = packet->pts + packet->duration;
        if (packet->stream_index == video) video_end = std::max(video_end, end);
        if (packet->stream_index == sound) sound_end = std::max(sound_end, end);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    info.video.duration = seconds(video_end, format->streams[video]->time_base);
    info.sound.duration = seconds(sound_end, format->streams[sound]->time_base);
}

} // namespace video_reader_detail

inline VideoFileInfo describe_video(const std::string& path) {
    VideoFileInfo info;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return info;
    if (avformat_find_stream_info(format, nullptr) >= 0) {
        info.opened = true;
        int video = -1, sound = -1;
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            const AVStream* stream = format->streams[i];
            const AVCodecParameters* p = stream->codecpar;
            if (p->codec_type == AVMEDIA_TYPE_VIDEO) {
                ++info.video_streams;
                video = int(i);
                // Both lookups return null for a value FFmpeg has no name for, and a std::string
                // must not be built from null, hence the empty strings below.
                const char* profile = avcodec_profile_name(p->codec_id, p->profile);
                const char* pixels = av_get_pix_fmt_name(AVPixelFormat(p->format));
                // The values follow the field order of VideoStreamInfo. The closing 0 is the
                // duration, which is measured after this loop.
                info.video = {avcodec_get_name(p->codec_id),
                              profile ? profile : "",
                              pixels ? pixels : "",
                              p->width,
                              p->height,
                              stream->sample_aspect_ratio,
                              stream->avg_frame_rate,
                              stream->time_base,
                              0};
            } else if (p->codec_type == AVMEDIA_TYPE_AUDIO) {
                ++info.sound_streams;
                sound = int(i);
                info.sound = {avcodec_get_name(p->codec_id), p->sample_rate, p->ch_layout.nb_channels,
                              p->bit_rate, 0};
            }
        }
        // With only one kind of stream present, its duration stays 0. This reads the packets to
        // the end, so the format context cannot supply them again.
        if (video >= 0 && sound >= 0) video_reader_detail::measure_ends(format, info, video, sound);
    }
    avformat_close_input(&format);
    return info;
}

// A decoded picture: width x height pixels, 3 bytes each (red, green, blue).
struct RgbPicture {
    int width = 0, height = 0;
    // Rows from the top without padding: pixel (x, y) starts at (y * width + x) * 3, so in a
    // picture 2 wide pixel (1, 1) starts at byte 9.
    std::vector<uint8_t> rgb;
};

// decoded tells that every stream's decoder could be opened; it does not promise that pictures or
// samples came out.
struct DecodedVideo {
    bool decoded = false;
    std::vector<RgbPicture> pictures;
    std::vector<int16_t> samples; // interleaved
};

namespace video_reader_detail {

// The pictures of a lossless RGB H.264 stream come out as planes in the order green, blue, red.
inline RgbPicture rgb_of(const AVFrame* frame) {
    RgbPicture picture{frame->width, frame->height, {}};
    picture.rgb.resize(size_t(frame->width) * size_t(frame->height) * 3);
    // Indexed by output channel: red is read from plane 2, green from plane 0, blue from plane 1.
    const int planes_of_rgb[3] = {2, 0, 1};
    // Source rows are stepped by linesize, which may exceed the width because FFmpeg pads rows for
    // alignment.
    for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x)
            for (int c = 0; c < 3; ++c)
                picture.rgb[(size_t(y) * size_t(frame->width) + size_t(x)) * 3 + size_t(c)] =
                    frame->data[planes_of_rgb[c]][y * frame->linesize[planes_of_rgb[c]] + x];
    return picture;
}

inline void take_frame(const AVFrame* frame, bool is_video, DecodedVideo& out) {
    if (is_video) {
        // Only planar 8-bit GBR is taken; a picture in another format, such as YUV, is left out
        // and not converted.
        if (frame->format == AV_PIX_FMT_GBRP) out.pictures.push_back(rgb_of(frame));
        return;
    }
    // Packed 16-bit sound has all channels interleaved in data[0]. Planar or float sound is left
    // out.
    if (frame->format != AV_SAMPLE_FMT_S16) return;
    const int16_t* samples = reinterpret_cast<const int16_t*>(frame->data[0]);
    // nb_samples counts per channel: 1024 samples in stereo append 2048 values.
    out.samples.insert(out.samples.end(), samples,
                       samples + frame->nb_samples * frame->ch_layout.nb_channels);
}

inline void drain(AVCodecContext* codec, AVFrame* frame, bool is_video, DecodedVideo& out) {
    // One packet may yield no frame or several. A negative result ends the loop, whether the
    // decoder wants more input, is finished or failed.
    while (avcodec_receive_frame(codec, frame) >= 0) {
        take_frame(frame, is_video, out);
        av_frame_unref(frame);
    }
}

} // namespace video_reader_detail

// Every picture and sample of a file with one video stream and one sound stream.
inline DecodedVideo decode_video(const std::string& path) {
    DecodedVideo out;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return out;
    // Indexed by stream number; the null entries let the clean-up below run even when opening
    // stops halfway.
    std::vector<AVCodecContext*> codecs(format->nb_streams, nullptr);
    bool opened = avformat_find_stream_info(format, nullptr) >= 0;
    // The first stream without a usable decoder ends the loop and clears opened, which also skips
    // the reading of packets.
    for (unsigned i = 0; opened && i < format->nb_streams; ++i) {
        const AVCodecParameters* p = format->streams[i]->codecpar;
        codecs[i] = avcodec_alloc_context3(avcodec_find_decoder(p->codec_id));
        opened = codecs[i] && avcodec_parameters_to_context(codecs[i], p) >= 0 &&
                 avcodec_open2(codecs[i], nullptr, nullptr) >= 0;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    while (opened && av_read_frame(format, packet) >= 0) {
        AVCodecContext* codec = codecs[size_t(packet->stream_index)];
        const bool is_video = codec->codec_type == AVMEDIA_TYPE_VIDEO;
        if (avcodec_send_packet(codec, packet) >= 0) video_reader_detail::drain(codec, frame, is_video, out);
        av_packet_unref(packet);
    }
    // A null packet tells a decoder that the input is over, so that it releases the frames it held
    // back for reordering. Without this the last pictures could be missing.
    for (AVCodecContext* codec : codecs)
        if (codec && avcodec_send_packet(codec, nullptr) >= 0)
            video_reader_detail::drain(codec, frame, codec->codec_type == AVMEDIA_TYPE_VIDEO, out);
    for (AVCodecContext*& codec : codecs) avcodec_free_context(&codec);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
    out.decoded = opened;
    return out;
}
