// The frame pool: a bounded queue of pictures in refresh order; the encoders take the first that
// nobody encodes, the writer writes the front one when it is encoded. A full queue makes the program
// wait, so memory stays bounded however slow the disk.
#include "platform/internal/frame_writer.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/internal/output_file.h"
#include "platform/internal/png_encode.h"
#include "platform/internal/stop_requests.h"

namespace {

constexpr size_t JOBS_PER_THREAD = 4;

struct FrameJob {
    int64_t k = 0;
    bool repeat = false; // the same picture as the refresh before
    bool taken = false;  // an encoder works on it
    bool encoded = false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint8_t palette[768];
    std::vector<uint8_t> png;
};

// The last picture handed over; the program's thread only.
struct LastPicture {
    bool valid = false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint8_t palette[768];
};

// The queue and its threads, guarded by `lock`; the jobs' contents belong to the encoder that took
// them until they are marked encoded.
struct FrameWriterState {
    std::mutex lock;
    std::condition_variable work;    // an encoder may take a job, or the pool ends
    std::condition_variable written; // the writer may write the front job, or the pool ends
    std::condition_variable room;    // the program may hand over another frame
    std::deque<FrameJob> jobs;
    size_t capacity = JOBS_PER_THREAD;
    bool ending = false;
    bool failed = false;
    std::string dir;
    std::vector<std::thread> encoders;
    std::thread writer;
    std::vector<std::vector<uint8_t>> spare_pixels; // buffers of written frames, for the next ones
    LastPicture last;
};
FrameWriterState pool;

bool same_as_last(const ScreenPicture& picture) {
    const LastPicture& last = pool.last;
    const size_t count = size_t(picture.width) * size_t(picture.height);
    return last.valid && last.width == picture.width && last.height == picture.height &&
           std::memcmp(last.palette, picture.palette, 768) == 0 &&
           std::memcmp(last.pixels.data(), picture.pixels, count) == 0;
}

void remember(const ScreenPicture& picture) {
    LastPicture& last = pool.last;
    last.valid = true;
    last.width = picture.width;
    last.height = picture.height;
    last.pixels.assign(picture.pixels, picture.pixels + size_t(picture.width) * size_t(picture.height));
    std::memcpy(last.palette, picture.palette, 768);
}

FrameJob* job_to_encode() {
    for (FrameJob& job : pool.jobs)
        if (!job.taken && !job.encoded) return &job;
    return nullptr;
}

void encoder_main() {
    std::unique_lock<std::mutex> guard(pool.lock);
    for (;;) {
        pool.work.wait(guard, [] { return pool.ending || job_to_encode() != nullptr; });
        FrameJob* job = job_to_encode();
        if (!job) return; // ending, and nothing left to encode
        job->taken = true;
        guard.unlock();
        const ScreenPicture picture{job->pixels.data(), job->width, job->height, job->palette};
        const bool encoded = encode_indexed_png(picture, job->png);
        if (!encoded) job->png.clear();
        guard.lock();
        job->encoded = true;
        if (job == &pool.jobs.front()) pool.written.notify_one(); // the writer waits for the front only
    }
}

std::string frame_path(int64_t k) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06lld.png", static_cast<long long>(k));
    return pool.dir + name;
}

// Writes one frame's file whole (or removes it); a failure ends the run.
bool write_frame_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string reason = "the encoder failed";
    if (!bytes.empty() && write_whole_file(path.c_str(), bytes, reason)) return true;
    stop_request_output_failed("cannot write the capture frame " + path + ": " + reason + "\n");
    return false;
}

void writer_main() {
    std::vector<uint8_t> previous_file; // the bytes a repeated picture's file repeats
    std::unique_lock<std::mutex> guard(pool.lock);
    for (;;) {
        pool.written.wait(guard, [] {
            return (!pool.jobs.empty() && pool.jobs.front().encoded) || (pool.ending && pool.jobs.empty());
        });
        if (pool.jobs.empty()) return;
        FrameJob job = std::move(pool.jobs.front());
        pool.jobs.pop_front();
        if (pool.jobs.size() + 1 == pool.capacity) pool.room.notify_one(); // the program may wait
        const bool failed = pool.failed;
        guard.unlock();
        if (!job.repeat) previous_file = std::move(job.png);
        const bool written = failed || write_frame_file(frame_path(job.k), previous_file);
        guard.lock();
        if (!job.repeat) pool.spare_pixels.push_back(std::move(job.pixels));
        if (!written) {
            pool.failed = true;
            pool.room.notify_all();
        }
    }
}

// A pixel buffer of a written frame, or a new one. The program's thread.
std::vector<uint8_t> spare_buffer() {
    std::lock_guard<std::mutex> guard(pool.lock);
    if (pool.spare_pixels.empty()) return {};
    std::vector<uint8_t> buffer = std::move(pool.spare_pixels.back());
    pool.spare_pixels.pop_back();
    return buffer;
}

} // namespace

int frame_writer_default_threads() {
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

void frame_writer_start(const std::string& dir, int threads) {
    pool.dir = dir;
    pool.ending = false;
    pool.failed = false;
    pool.last.valid = false;
    pool.capacity = JOBS_PER_THREAD * size_t(std::max(1, threads));
    for (int i = 0; i < std::max(1, threads); ++i) pool.encoders.emplace_back(encoder_main);
    pool.writer = std::thread(writer_main);
}

void frame_writer_put(int64_t k, const ScreenPicture& picture) {
    FrameJob job;
    job.k = k;
    job.repeat = same_as_last(picture);
    job.encoded = job.repeat;
    if (!job.repeat) {
        remember(picture);
        job.width = picture.width;
        job.height = picture.height;
        job.pixels = spare_buffer();
        job.pixels.assign(pool.last.pixels.begin(), pool.last.pixels.end());
        std::memcpy(job.palette, picture.palette, 768);
    }
    std::unique_lock<std::mutex> guard(pool.lock);
    pool.room.wait(guard, [] { return pool.jobs.size() < pool.capacity || pool.failed; });
    if (pool.failed) return;
    pool.jobs.push_back(std::move(job));
    if (!pool.jobs.back().repeat)
        pool.work.notify_one();
    else if (pool.jobs.size() == 1)
        pool.written.notify_one();
}

void frame_writer_finish() {
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (pool.encoders.empty()) return;
        pool.ending = true;
    }
    pool.work.notify_all();
    pool.written.notify_all();
    for (std::thread& encoder : pool.encoders) encoder.join();
    pool.encoders.clear();
    pool.writer.join();
}
