// The capture's sound files: 16-bit PCM WAV, written as the sound comes, with the header's sizes
// brought up to date every second of sound and at the end, so that a run cut short (a signal, a full
// disk) still leaves a file that says how much it holds. A file that cannot seek (a pipe) gets a
// header that claims the longest size, as streamed WAV does.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <mutex>
#include <string>
#include <vector>

#include "platform/internal/capture_internal.h"
#include "platform/internal/output_file.h"
#include "platform/internal/stop_requests.h"
#include "platform/internal/video_out.h"
#include "platform/start_point.h"

namespace {

constexpr size_t WAV_HEADER_BYTES = 44;
constexpr uint32_t STREAMED_DATA_BYTES = 0xFFFFFFFFu - 36u;

struct SoundFile {
    std::string path;
    int fd = -1;
    bool seekable = false;
};

// The sound files, guarded by `lock`: written by whichever thread the sound comes from (the audio
// device's, the clock's interrupts, the program's) and by the program's thread at start and end.
struct CaptureSoundState {
    std::mutex lock;
    std::vector<SoundFile> files;
    bool to_video = false; // the video file takes the sound too
    bool format_fixed = false;
    bool format_differs = false; // the output now playing is not in the file's format
    int32_t rate = 48000;
    int channels = 2;
    uint64_t frames = 0; // in the files, written or pending
    // A run that starts later in the show: the files begin with the frame of the output's first
    // picture (`origin`, counted from machine time 0), and the frames before it are dropped.
    uint64_t origin = 0;
    uint64_t offered = 0;          // the frame, from machine time 0, of the next frame the output writes
    uint64_t frames_at_header = 0; // as the headers say
    std::vector<uint8_t> pending;  // converted, not yet written
    bool failed = false;
    bool discarded = false; // the run recorded nothing worth keeping: remove the files at the end
};
CaptureSoundState sound;

void put_le(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t((value >> (8 * i)) & 0xFFu));
}

void put_tag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

std::vector<uint8_t> wav_header(uint32_t data_bytes) {
    std::vector<uint8_t> h;
    h.reserve(WAV_HEADER_BYTES);
    const uint32_t block = uint32_t(sound.channels) * 2u;
    put_tag(h, "RIFF");
    put_le(h, data_bytes + 36u, 4);
    put_tag(h, "WAVE");
    put_tag(h, "fmt ");
    put_le(h, 16, 4);
    put_le(h, 1, 2); // PCM
    put_le(h, uint32_t(sound.channels), 2);
    put_le(h, uint32_t(sound.rate), 4);
    put_le(h, uint32_t(sound.rate) * block, 4);
    put_le(h, block, 2);
    put_le(h, 16, 2);
    put_tag(h, "data");
    put_le(h, data_bytes, 4);
    return h;
}

uint32_t data_bytes_of(uint64_t frames) {
    const uint64_t bytes = frames * uint64_t(sound.channels) * 2u;
    return bytes > STREAMED_DATA_BYTES ? STREAMED_DATA_BYTES : uint32_t(bytes);
}

// A write that fails ends the sound files and, at the next refresh, the run. Lock held.
void fail(const SoundFile& file, const std::string& reason) {
    sound.failed = true;
    stop_request_output_failed("cannot write the sound file " + file.path + ": " + reason + "\n");
}

// Appends bytes to every sound file. Lock held.
void write_to_files(const uint8_t* bytes, size_t size) {
    if (sound.to_video && !sound.failed)
        video_sound(reinterpret_cast<const int16_t*>(bytes), size / (2u * size_t(sound.channels)));
    for (const SoundFile& file : sound.files) {
        std::string reason;
        if (!sound.failed && !write_output(file.fd, bytes, size, reason)) fail(file, reason);
    }
}

void write_pending() {
    write_to_files(sound.pending.data(), sound.pending.size());
    sound.pending.clear();
}

void write_headers() {
    const std::vector<uint8_t> header = wav_header(data_bytes_of(sound.frames));
    for (const SoundFile& file : sound.files) {
        std::string reason;
        if (!sound.failed && file.seekable && !write_output(file.fd, header.data(), header.size(), reason, 0))
            fail(file, reason);
    }
    sound.frames_at_header = sound.frames;
}

// The frames that still fit in the files: a WAV file says its sizes in 32 bits, so it holds at most
// 4 GiB. A file that cannot seek (a pipe) has claimed the most and streams on without a limit. Lock held.
uint64_t frames_room() {
    const bool sized = std::any_of(sound.files.begin(), sound.files.end(),
                                   [](const SoundFile& file) { return file.seekable; });
    if (!sized) return UINT64_MAX;
    const uint64_t most = STREAMED_DATA_BYTES / (uint64_t(sound.channels) * 2u);
    return most > sound.frames ? most - sound.frames : 0;
}

// The files are full: they keep what they hold, their headers say so, and the run ends with a
// message. Lock held.
void stop_at_wav_limit() {
    write_pending();
    write_headers();
    for (const SoundFile& file : sound.files)
        if (file.seekable && !sound.failed) fail(file, "it is full: a WAV file holds at most 4 GiB of sound");
}

// Silence is pending like sound while it is short; a long one (a show without music has nothing
// else, all of it added at the end) goes to the files in pieces from one block of zeros, where
// growing `pending` to its size would cost the program's thread a fresh page for every 4 KB of it.
constexpr size_t SILENCE_PIECE_BYTES = 64 * 1024;

void append_silence_that_fits(uint64_t frames) {
    sound.frames += frames;
    uint64_t bytes = frames * uint64_t(sound.channels) * 2u;
    if (sound.pending.size() + bytes <= SILENCE_PIECE_BYTES) {
        sound.pending.resize(sound.pending.size() + size_t(bytes), 0);
        return;
    }
    write_pending();
    static const uint8_t ZEROS[SILENCE_PIECE_BYTES] = {};
    while (bytes > 0 && !sound.failed) {
        const size_t piece = size_t(std::min<uint64_t>(bytes, SILENCE_PIECE_BYTES));
        write_to_files(ZEROS, piece);
        bytes -= piece;
    }
}

void append_silence(uint64_t frames) {
    const bool full = frames > frames_room();
    if (full) frames = frames_room();
    append_silence_that_fits(frames);
    if (full) stop_at_wav_limit();
}

// Each sample as a 16-bit little-endian word: scaled to 32767, rounded half away from zero (as
// std::round does), beyond the range clipped to it, not a number as silence. This runs on the
// sound's thread for every sample of a capture, so it is written for vector code: integer masks on
// the float's bits instead of branches. For a magnitude m below 2^15 + 1 (2m is exact),
// trunc(2m) - trunc(m) is trunc(m) plus one when the fraction is a half or more.
void put_samples(const float* samples, size_t count, uint8_t* out) {
    constexpr uint32_t INFINITY_BITS = 0x7F800000u, BITS_OF_32768 = 0x47000000u;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t bits = std::bit_cast<uint32_t>(samples[i] * 32767.0f);
        uint32_t magnitude_bits = bits & 0x7FFFFFFFu;
        magnitude_bits &= uint32_t(-int32_t(magnitude_bits <= INFINITY_BITS)); // not a number: 0
        magnitude_bits = std::min(magnitude_bits, BITS_OF_32768); // positive floats order as their bits
        const float magnitude = std::bit_cast<float>(magnitude_bits);
        const int32_t rounded = int32_t(magnitude + magnitude) - int32_t(magnitude);
        const int32_t sign = int32_t(bits) >> 31; // 0 or -1
        const int32_t value = std::min((rounded ^ sign) - sign, int32_t(32767));
        out[2 * i] = uint8_t(uint32_t(value) & 0xFFu);
        out[2 * i + 1] = uint8_t((uint32_t(value) >> 8) & 0xFFu);
    }
}

uint64_t frame_at(MachineTime t) {
    return t <= 0 ? 0 : uint64_t(t) * uint64_t(sound.rate) / uint64_t(DOT_CLOCK_HZ);
}

// The files' first frame: that of the output's first picture, once the output has begun. Lock held.
void find_origin() {
    if (!output_quiet()) sound.origin = frame_at(refresh_start(output_first_refresh()));
}

// The frame of the files at machine time t (0 before the output's start point). Lock held.
uint64_t file_frame_at(MachineTime t) {
    find_origin();
    const uint64_t frame = frame_at(t);
    return frame > sound.origin ? frame - sound.origin : 0;
}

// How many of the next frame_count frames the output writes come before the files' first: all of
// them while the run is quiet. Lock held.
size_t frames_before_output(size_t frame_count) {
    if (output_quiet()) return frame_count;
    find_origin();
    if (sound.offered >= sound.origin) return 0;
    return size_t(std::min<uint64_t>(sound.origin - sound.offered, frame_count));
}

void bring_to(uint64_t target) {
    if (sound.frames < target) append_silence(target - sound.frames);
}

// Every second of sound the files take what is pending and their headers the new size. Lock held.
void keep_headers_current() {
    if (sound.frames - sound.frames_at_header < uint64_t(sound.rate)) return;
    write_pending();
    write_headers();
}

// The sound beyond `target` (an output that plays ahead of the clock) leaves the files. Lock held.
void cut_to(uint64_t target) {
    if (sound.to_video) video_sound_end(target);
    if (sound.frames <= target) return;
    const uint64_t block = uint64_t(sound.channels) * 2u;
    for (const SoundFile& file : sound.files)
        if (file.seekable && ftruncate(file.fd, off_t(WAV_HEADER_BYTES + target * block)) != 0)
            fail(file, "cannot cut the sound back to the end of the run");
    sound.frames = target;
}

// True while the sound goes to a file. Lock held.
bool recording() {
    return (!sound.files.empty() || sound.to_video) && !sound.failed;
}

} // namespace

bool capture_sound_open(const char* path, OutputName name) {
    std::string reason;
    SoundFile file{path, open_output_file(path, reason, name)};
    if (file.fd < 0) {
        std::fprintf(stderr, "cannot write the sound file %s: %s\n", path, reason.c_str());
        return false;
    }
    file.seekable = lseek(file.fd, 0, SEEK_CUR) >= 0;
    const std::vector<uint8_t> header = wav_header(file.seekable ? 0 : STREAMED_DATA_BYTES);
    if (!write_output(file.fd, header.data(), header.size(), reason)) {
        std::fprintf(stderr, "cannot write the sound file %s: %s\n", path, reason.c_str());
        close_output_file(file.fd, reason);
        return false;
    }
    std::lock_guard<std::mutex> guard(sound.lock);
    sound.files.push_back(file);
    return true;
}

void capture_sound_to_video() {
    std::lock_guard<std::mutex> guard(sound.lock);
    sound.to_video = true;
}

void capture_sound_fix_format(int32_t& rate, int& channels) {
    std::lock_guard<std::mutex> guard(sound.lock);
    sound.format_fixed = true;
    rate = sound.rate;
    channels = sound.channels;
}

bool capture_takes_sound() {
    std::lock_guard<std::mutex> guard(sound.lock);
    return recording();
}

void capture_sound_start(int32_t rate, int channels) {
    std::lock_guard<std::mutex> guard(sound.lock);
    if (!recording()) return;
    if (!sound.format_fixed) {
        sound.format_fixed = true;
        sound.rate = rate;
        sound.channels = channels;
    }
    sound.format_differs = rate != sound.rate || channels != sound.channels;
    if (sound.format_differs)
        std::fprintf(stderr,
                     "capture: the sound now plays at %d Hz with %d channels; the sound file keeps "
                     "%d Hz with %d and is silent for it\n",
                     int(rate), channels, int(sound.rate), sound.channels);
    sound.offered = frame_at(clock_now());
    if (!output_quiet()) bring_to(file_frame_at(clock_now()));
}

void capture_sound_write(const float* frames, size_t frame_count) {
    std::lock_guard<std::mutex> guard(sound.lock);
    if (!recording() || sound.format_differs) return;
    const size_t skipped = frames_before_output(frame_count);
    sound.offered += frame_count;
    frames += skipped * size_t(sound.channels);
    frame_count -= skipped;
    const bool full = frame_count > frames_room();
    if (full) frame_count = size_t(frames_room());
    const size_t samples = frame_count * size_t(sound.channels);
    const size_t at = sound.pending.size();
    sound.pending.resize(at + samples * 2);
    put_samples(frames, samples, sound.pending.data() + at);
    sound.frames += frame_count;
    if (full) return stop_at_wav_limit();
    keep_headers_current();
}

namespace {

// Closes the files and removes those that are regular files (the others are pipes or devices, which
// hold nothing to remove). Lock held.
void remove_files() {
    for (const SoundFile& file : sound.files) {
        struct stat status {};
        const bool regular = fstat(file.fd, &status) == 0 && S_ISREG(status.st_mode);
        std::string reason;
        close_output_file(file.fd, reason);
        if (regular) unlink(file.path.c_str());
    }
    sound.files.clear();
}

} // namespace

void capture_sound_discard() {
    std::lock_guard<std::mutex> guard(sound.lock);
    sound.discarded = true;
    if (sound.to_video) video_discard();
}

void capture_sound_close(MachineTime end) {
    std::lock_guard<std::mutex> guard(sound.lock);
    if (sound.files.empty() && !sound.to_video) return;
    if (sound.discarded) return remove_files();
    const uint64_t target = output_quiet() ? 0 : file_frame_at(end);
    bring_to(target);
    write_pending();
    cut_to(target);
    write_headers();
    for (const SoundFile& file : sound.files) {
        std::string reason;
        if (!close_output_file(file.fd, reason) && !sound.failed) fail(file, reason);
    }
    sound.files.clear();
}
