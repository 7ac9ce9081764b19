// The video tap. The program's thread hands over pictures (a copy, or a mark that the picture
// repeats) in runs of CHUNK_PICTURES refreshes; a pool of threads encodes whole runs side by side,
// each with an encoder of its own, and the writer's thread puts the runs into the file in order
// with the recorded sound beside them. The sound goes to the file only as far as the pictures have
// come: an output that plays ahead of the clock is cut back at the end of the run, and what is not
// yet encoded can still be cut. Few runs wait at a time, so memory stays bounded however slow the
// encoders; the program waits for room.
#include "platform/internal/video_out.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/host/system.h"
#include "platform/internal/capture_internal.h"
#include "platform/internal/frame_writer.h"
#include "platform/internal/held_picture.h"
#include "platform/internal/output_file.h"
#include "platform/internal/stop_requests.h"
#include "platform/internal/video_encode.h"
#include "platform/threads.h"
#include "platform/vga.h"

namespace {

// One refresh of the file (n from 0): its picture, or none when it repeats the one before (a run's
// first always has one).
struct PictureJob {
    int64_t n = 0;
    std::unique_ptr<HeldPicture> picture;
};

// A run of refreshes: filled by the program, encoded by one thread of the pool, written by the
// writer.
struct RunJob {
    std::vector<PictureJob> pictures;
    bool closed = false;  // no more pictures come (full, or the last)
    bool claimed = false; // an encoder has it
    bool done = false;    // encoded (or given up after a failure)
    VideoChunk* encoded = nullptr;
};

// The tap's state, guarded by `lock` but for what the comments give to one thread.
struct VideoState {
    std::mutex lock;
    std::condition_variable work;    // a run waits for an encoder, or the tap ends
    std::condition_variable written; // the oldest run is encoded, or the tap ends
    std::condition_variable room;    // the program may begin another run
    std::deque<RunJob> runs;         // from the oldest not yet written
    size_t runs_allowed = 4;
    std::vector<std::unique_ptr<HeldPicture>> spares; // encoded pictures, their buffers paged in
    std::vector<int16_t> sound;                       // handed over, not yet taken by the writer
    uint64_t sound_total = 0;                         // set by video_sound_end
    bool ending = false;
    bool failed = false;
    bool discarded = false; // the run leaves no recording
    bool active = false;
    VideoKind kind = VideoKind::exact;
    bool text_screen = false; // the program shows the text screen: the exact file is at its size
    VideoSize size;           // fixed by the first picture
    std::string path;         // as the user named it
    std::string temporary;    // where it is written; empty when written in place (a FIFO, a device)
    int fd = -1;
    int32_t sound_rate = 48000;
    int channels = 2;
    std::atomic<int64_t> pictures_written{0}; // by the writer, for the progress line
    std::vector<std::thread> encoders;
    std::thread writer;
    // The program's thread.
    std::unique_ptr<HeldPicture> last;
    int64_t first_k = -1;
    int64_t next_n = 0;
};
VideoState video;

void fail(const std::string& reason) {
    stop_request_output_failed("cannot write the video " + video.path + ": " + reason + "\n");
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file that exists and is not a regular file (a FIFO, a device) is written in place; anything else
// under a new hidden name beside it, created afresh.
int open_video_file(std::string& reason) {
    if (system_is_special_file(video.path)) {
        video.temporary.clear();
        return open_output_file(video.path.c_str(), reason);
    }
    video.temporary = folder_of(video.path) + "/." + name_of(video.path) + "." +
                      std::to_string(system_process_id()) + ".part";
    return system_create_new_file(video.temporary, reason);
}

// A failure ends the encoding: the run stops at its next refresh, and the program no longer waits.
// Lock held.
void record_failure(const std::string& reason) {
    if (!video.failed) fail(reason);
    video.failed = true;
    video.room.notify_all();
    video.work.notify_all();
    video.written.notify_all();
}

// The sound frames that may go to the file once `pictures` refreshes are in: those before the last
// one's start.
uint64_t sound_allowed(int64_t pictures) {
    if (pictures <= 1) return 0;
    return uint64_t(pictures - 1) * uint64_t(REFRESH_PERIOD) * uint64_t(video.sound_rate) /
           uint64_t(DOT_CLOCK_HZ);
}

// The writer's sound: taken from the hand-over, not yet in the file.
struct WriterSound {
    std::vector<int16_t> held;
    uint64_t given = 0; // frames in the file
};

bool give_sound(VideoFile& file, WriterSound& sound, uint64_t up_to, std::string& reason) {
    const uint64_t held = sound.held.size() / size_t(video.channels);
    const uint64_t count = std::min(held, up_to > sound.given ? up_to - sound.given : 0);
    if (count == 0) return true;
    if (!video_file_sound(file, sound.held.data(), size_t(count), reason)) return false;
    sound.held.erase(sound.held.begin(), sound.held.begin() + ptrdiff_t(count) * video.channels);
    sound.given += count;
    return true;
}

// The end of the sound: cut to the total, or made up with silence; then the file's end.
bool finish_file(VideoFile& file, WriterSound& sound, uint64_t total, std::string& reason) {
    const uint64_t wanted = total > sound.given ? total - sound.given : 0;
    sound.held.resize(size_t(wanted) * size_t(video.channels), 0);
    return give_sound(file, sound, total, reason) && video_file_finish(file, reason);
}

// Encodes a run with an encoder of its own; nullptr with `reason` on failure.
VideoChunk* encode_run(const std::vector<PictureJob>& pictures, std::string& reason) {
    VideoChunk* chunk = video_chunk_open(video.kind, video.size, reason);
    bool encoded = chunk != nullptr;
    for (const PictureJob& job : pictures) {
        if (!encoded) break;
        if (job.picture) {
            const HeldPicture& held = *job.picture;
            const ScreenPicture picture{held.pixels.data(), held.width, held.height, held.palette};
            encoded = video_chunk_picture(*chunk, job.n, picture, reason);
        } else {
            encoded = video_chunk_repeat(*chunk, job.n, reason);
        }
    }
    if (encoded && video_chunk_finish(*chunk, reason)) return chunk;
    video_chunk_free(chunk);
    return nullptr;
}

RunJob* run_to_encode() {
    for (RunJob& run : video.runs)
        if (run.closed && !run.claimed) return &run;
    return nullptr;
}

// The video's threads yield to the program's and the sound's, as the PNG pool does: a run waits at
// no cost, while a program that waits for a core stalls a real-time run's pictures and sound.
constexpr int VIDEO_THREAD_NICENESS = 10;

// A thread of the pool: encodes the oldest run that waits, until the tap ends.
void encoder_main() {
    system_lower_thread_priority(VIDEO_THREAD_NICENESS);
    std::unique_lock<std::mutex> guard(video.lock);
    for (;;) {
        video.work.wait(guard, [] { return video.ending || run_to_encode(); });
        RunJob* run = run_to_encode();
        if (!run) return;
        run->claimed = true;
        std::string reason;
        VideoChunk* chunk = nullptr;
        if (!video.failed) {
            guard.unlock();
            chunk = encode_run(run->pictures, reason); // the deque's elements stay in place meanwhile
            guard.lock();
            if (!chunk) record_failure(reason);
        }
        run->encoded = chunk;
        run->done = true;
        for (PictureJob& job : run->pictures)
            if (job.picture) video.spares.push_back(std::move(job.picture));
        // Spares beyond a run's worth would only hold memory.
        if (video.spares.size() > size_t(CHUNK_PICTURES)) video.spares.resize(size_t(CHUNK_PICTURES));
        video.written.notify_one();
    }
}

// Writes the oldest run once encoded, and the sound that goes with it. Lock held on entry and exit.
bool write_oldest_run(std::unique_lock<std::mutex>& guard, VideoFile* file, WriterSound& sound,
                      int64_t& pictures, std::string& reason) {
    RunJob run = std::move(video.runs.front());
    video.runs.pop_front();
    video.room.notify_one();
    sound.held.insert(sound.held.end(), video.sound.begin(), video.sound.end());
    video.sound.clear();
    const bool go_on = file && run.encoded && !video.failed;
    guard.unlock();
    bool written = !go_on || video_file_write_chunk(*file, *run.encoded, reason);
    pictures += int64_t(run.pictures.size());
    video.pictures_written = pictures;
    written = written && (!go_on || give_sound(*file, sound, sound_allowed(pictures), reason));
    video_chunk_free(run.encoded);
    guard.lock();
    return written;
}

// The writer's thread: opens the file, writes the runs in order until the tap ends, finishes the
// file.
void writer_main() {
    system_lower_thread_priority(VIDEO_THREAD_NICENESS);
    std::string reason;
    const std::string url = video.temporary.empty() ? video.path : video.temporary;
    VideoFile* file =
        video_file_open(video.kind, video.fd, url, video.size, video.sound_rate, video.channels, reason);
    std::unique_lock<std::mutex> guard(video.lock);
    if (!file) record_failure(reason);
    WriterSound sound;
    int64_t pictures = 0;
    for (;;) {
        video.written.wait(guard, [] {
            return (!video.runs.empty() && video.runs.front().done) || (video.ending && video.runs.empty());
        });
        if (video.runs.empty()) break;
        if (!write_oldest_run(guard, file, sound, pictures, reason)) record_failure(reason);
    }
    sound.held.insert(sound.held.end(), video.sound.begin(), video.sound.end());
    video.sound.clear();
    const uint64_t total = video.sound_total;
    const bool go_on = file && !video.failed;
    guard.unlock();
    const bool finished = go_on && finish_file(*file, sound, total, reason);
    video_file_free(file);
    guard.lock();
    if (go_on && !finished) record_failure(reason);
}

std::unique_ptr<HeldPicture> held_copy(const HeldPicture* from, const ScreenPicture& picture) {
    std::unique_ptr<HeldPicture> held;
    {
        std::lock_guard<std::mutex> guard(video.lock);
        if (!video.spares.empty()) {
            held = std::move(video.spares.back());
            video.spares.pop_back();
        }
    }
    if (!held) held = std::make_unique<HeldPicture>();
    if (from) {
        *held = *from;
        return held;
    }
    held->width = picture.width;
    held->height = picture.height;
    held->pixels.assign(picture.pixels, picture.pixels + size_t(picture.width) * size_t(picture.height));
    std::memcpy(held->palette, picture.palette, 768);
    return held;
}

bool same_as_last(const ScreenPicture& picture) {
    return holds_same_picture(video.last.get(), picture);
}

// The first picture fixes the sound's format (the recording's from then on) and the pictures' size
// (the text screen's for a program that shows it, or that begins on it) and starts the threads: as
// many encoders as the system gives, at least one, and the writer; without them the run ends.
void start_threads(const ScreenPicture& first) {
    int32_t rate = 0;
    int channels = 0;
    capture_sound_fix_format(rate, channels);
    system_return_large_blocks();
    std::lock_guard<std::mutex> guard(video.lock);
    video.size = video_size_of(video.kind, video.text_screen || first.width > VGA_WIDTH);
    video.sound_rate = rate;
    video.channels = channels;
    const int threads = std::min(frame_writer_default_threads(), video_encoders_at_most(video.kind));
    std::string reason;
    for (int i = 0; i < threads; ++i) {
        std::thread encoder;
        if (!thread_start(encoder, encoder_main, reason)) break;
        video.encoders.push_back(std::move(encoder));
    }
    video.runs_allowed = video.encoders.size() + 2;
    if (video.encoders.empty() || !thread_start(video.writer, writer_main, reason))
        record_failure("cannot start a thread to encode it: " + reason);
}

// Adds refresh n to the run being filled (a repeat that begins a run gets a copy of the last
// picture), beginning a run when there is room. False once the tap has failed.
bool add_picture(PictureJob job) {
    const bool begins_run = job.n % CHUNK_PICTURES == 0;
    if (begins_run && !job.picture) job.picture = held_copy(video.last.get(), {});
    std::unique_lock<std::mutex> guard(video.lock);
    if (begins_run) {
        video.room.wait(guard, [] { return video.runs.size() < video.runs_allowed || video.failed; });
        if (!video.failed) video.runs.emplace_back();
    }
    if (video.failed) return false;
    RunJob& run = video.runs.back();
    run.pictures.push_back(std::move(job));
    if (run.pictures.size() == size_t(CHUNK_PICTURES)) {
        run.closed = true;
        video.work.notify_one();
    }
    return true;
}

// Removes what is left of a failed file; a file written in place (a FIFO, a device) stays.
void remove_temporary() {
    if (!video.temporary.empty()) system_remove_file(video.temporary);
}

void give_name() {
    if (video.temporary.empty()) return;
    std::string why;
    if (system_rename_file(video.temporary, video.path, why)) return;
    std::lock_guard<std::mutex> guard(video.lock);
    record_failure("cannot rename " + video.temporary + " to it: " + why);
}

} // namespace

bool video_open(const char* path, bool text_screen) {
    std::string reason;
    video.path = path;
    video.text_screen = text_screen;
    if (!video_kind_of(video.path, video.kind, reason) || !video_encoders_present(video.kind, reason) ||
        (video.fd = open_video_file(reason)) < 0) {
        std::fprintf(stderr, "cannot write the video %s: %s\n", path, reason.c_str());
        return false;
    }
    video.active = true;
    capture_sound_to_video();
    return true;
}

bool video_takes_frames() {
    return video.active;
}

void video_frame(int64_t k, const ScreenPicture& picture) {
    if (!video.active) return;
    if (video.first_k < 0) {
        video.first_k = k;
        start_threads(picture);
    }
    const int64_t n = k - video.first_k;
    for (; video.next_n < n; ++video.next_n) // refreshes skipped repeat the last picture
        if (!add_picture({video.next_n, nullptr})) return;
    PictureJob job{n, nullptr};
    if (!same_as_last(picture)) {
        if (video.last) {
            std::lock_guard<std::mutex> guard(video.lock);
            video.spares.push_back(std::move(video.last));
        }
        video.last = held_copy(nullptr, picture);
        job.picture = held_copy(video.last.get(), picture);
    }
    video.next_n = n + 1;
    add_picture(std::move(job));
}

int64_t video_pictures_written() {
    return video.pictures_written;
}

const char* video_path() {
    return video.path.c_str();
}

void video_sound(const int16_t* frames, size_t frame_count) {
    std::lock_guard<std::mutex> guard(video.lock);
    if (!video.active || video.failed) return;
    video.sound.insert(video.sound.end(), frames, frames + frame_count * size_t(video.channels));
}

void video_sound_end(uint64_t frames) {
    std::lock_guard<std::mutex> guard(video.lock);
    video.sound_total = frames;
}

void video_discard() {
    std::lock_guard<std::mutex> guard(video.lock);
    video.discarded = true;
}

void video_close() {
    if (!video.active) return;
    {
        std::lock_guard<std::mutex> guard(video.lock);
        video.ending = true;
        if (!video.runs.empty()) video.runs.back().closed = true;
    }
    video.work.notify_all();
    video.written.notify_all();
    for (std::thread& thread : video.encoders) thread.join();
    video.encoders.clear();
    if (video.writer.joinable()) video.writer.join();
    for (RunJob& run : video.runs) video_chunk_free(run.encoded); // left by a writer that never started
    video.runs.clear();
    std::string reason;
    if (!close_output_file(video.fd, reason)) {
        std::lock_guard<std::mutex> guard(video.lock);
        record_failure(reason);
    }
    // A run that ended before its first picture leaves no file.
    if (video.failed || video.discarded || video.first_k < 0)
        remove_temporary();
    else
        give_name();
    video.active = false;
    video.fd = -1;
}
