// The frame pool: a bounded queue of pictures in refresh order, a set of encoders and a writer. An
// encoder takes the first picture nobody encodes; when no picture waits, it writes files as the
// writer does, so that with few encoders they only encode and with many the file system's work
// spreads over the cores too. A repeated picture's job only writes the bytes of the file it repeats,
// once they are encoded. The files are made out of order, but a run that ends (a signal, the end of
// the show) writes every frame handed over, and after a failed write the files made past it leave:
// the folder always holds frames from the first to some last one, none missing. A full queue makes
// the program wait, so memory stays bounded however slow the disk.
#include "platform/internal/frame_writer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/host/system.h"
#include "platform/internal/held_picture.h"
#include "platform/internal/output_file.h"
#include "platform/internal/png_encode.h"
#include "platform/internal/stop_requests.h"
#include "platform/threads.h"

namespace {

constexpr size_t JOBS_PER_THREAD = 4;
constexpr int POOL_NICENESS = 10;
constexpr size_t BACKLOG_TO_WAKE = 2;

// The bytes of one encoded picture, shared by its frame and the repeats after it. `ready` is guarded
// by the pool's lock; the bytes are set before it and never change after.
struct EncodedFile {
    bool ready = false;
    std::vector<uint8_t> bytes; // empty when the encoder failed
};

struct FrameJob {
    int64_t k = 0;
    std::shared_ptr<const HeldPicture> picture; // to encode, until an encoder takes it; none for a repeat
    std::shared_ptr<EncodedFile> file;
    bool writing = false; // a thread writes its file, or has
    bool written = false; // its file is on disk
};

// Pictures and files no longer used, kept for the next frames: their buffers are already paged in,
// where a new one would cost the program's thread page faults on every frame it copies.
template <class Thing> struct Spares {
    std::mutex lock;
    std::vector<std::unique_ptr<Thing>> things;

    std::unique_ptr<Thing> take() {
        std::lock_guard<std::mutex> guard(lock);
        if (things.empty()) return std::make_unique<Thing>();
        std::unique_ptr<Thing> thing = std::move(things.back());
        things.pop_back();
        return thing;
    }
    // A shared handle that gives the thing back when the last holder lets go.
    std::shared_ptr<Thing> share(std::unique_ptr<Thing> thing) {
        return std::shared_ptr<Thing>(thing.release(), [this](Thing* done) {
            std::lock_guard<std::mutex> guard(lock);
            things.emplace_back(done);
        });
    }
};
Spares<HeldPicture> spare_pictures;
Spares<EncodedFile> spare_files; // made before the pool, so that they outlive its handles

// The queue and its threads, guarded by `lock`; a taken job's picture belongs to its thread.
struct FrameWriterState {
    std::mutex lock;
    std::condition_variable work;   // an encoder may take a job, or the pool ends
    std::condition_variable writes; // the writer may write a file, or the pool ends
    std::condition_variable room;   // the program may hand over another frame
    std::deque<FrameJob> jobs;      // from the oldest job not yet written, in refresh order
    // What the threads look for, counted, so that a thread looks through the queue only when it will
    // find something: the lock is held briefly, and the program's thread seldom waits for it.
    size_t to_encode = 0;   // jobs whose picture no encoder has taken
    size_t to_write = 0;    // jobs whose file is ready and that no thread writes
    size_t taken_front = 0; // jobs at the front without a picture to encode (pictures go in order)
    size_t capacity = JOBS_PER_THREAD;
    bool ending = false;
    bool failed = false;
    int64_t first_failed = 0;   // the earliest frame whose write failed, once one has
    bool program_waits = false; // for room
    int idle_threads = 0;       // encoders waiting for work
    bool writer_idle = false;
    std::string dir;
    std::vector<std::thread> threads; // the encoders
    std::thread writer;
    // The last picture handed over and its file; the program's thread only.
    std::shared_ptr<const HeldPicture> last;
    std::shared_ptr<EncodedFile> last_file;
};
FrameWriterState pool;

// A held picture is never changed once made: it is read by the program's thread (to compare the
// next refresh with it) and by the thread that encodes it.
bool same_as_last(const ScreenPicture& picture) {
    return holds_same_picture(pool.last.get(), picture);
}

// Copies a picture's pixels into a spare buffer. The spare was last read by an encoder on another
// core, so an ordinary copy first takes every line of it back from that core's cache (about 10 us
// for 64 KB where a copy within one cache takes 1.5); stores that go around the caches take 2.5,
// and the encoder reads the picture from memory once.
void copy_out_of_cache(uint8_t* to, const uint8_t* from, size_t count) {
#if defined(__SSE2__)
    const size_t head = std::min(count, (16u - (reinterpret_cast<uintptr_t>(to) & 15u)) & 15u);
    std::memcpy(to, from, head);
    size_t i = head;
    for (; i + 16 <= count; i += 16)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    std::memcpy(to + i, from + i, count - i);
    _mm_sfence(); // the streamed stores are seen before the hand-over
#else
    std::memcpy(to, from, count);
#endif
}

std::shared_ptr<const HeldPicture> held_copy(const ScreenPicture& picture) {
    std::unique_ptr<HeldPicture> held = spare_pictures.take();
    held->width = picture.width;
    held->height = picture.height;
    const size_t count = size_t(picture.width) * size_t(picture.height);
    if (held->pixels.size() < count) held->pixels.resize(count);
    copy_out_of_cache(held->pixels.data(), picture.pixels, count);
    std::memcpy(held->palette, picture.palette, 768);
    return spare_pictures.share(std::move(held));
}

std::shared_ptr<EncodedFile> new_file() {
    std::unique_ptr<EncodedFile> file = spare_files.take();
    file->ready = false;
    file->bytes.clear();
    return spare_files.share(std::move(file));
}

bool can_encode(const FrameJob& job) {
    return job.picture != nullptr;
}

bool can_write(const FrameJob& job) {
    return !job.writing && job.file->ready;
}

FrameJob* next_to_encode() {
    if (pool.to_encode == 0) return nullptr;
    for (; pool.taken_front < pool.jobs.size(); ++pool.taken_front)
        if (can_encode(pool.jobs[pool.taken_front])) return &pool.jobs[pool.taken_front];
    return nullptr;
}

FrameJob* next_to_write() {
    if (pool.to_write == 0) return nullptr;
    for (FrameJob& job : pool.jobs)
        if (can_write(job)) return &job;
    return nullptr;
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

// Drops the written jobs at the front and makes room for the program. Lock held.
void retire_written() {
    bool retired = false;
    while (!pool.jobs.empty() && pool.jobs.front().written) {
        pool.jobs.pop_front();
        if (pool.taken_front > 0) --pool.taken_front;
        retired = true;
    }
    if (retired && pool.program_waits) pool.room.notify_one();
}

// Writes a job's file. Lock held on entry and exit.
void write_job(std::unique_lock<std::mutex>& guard, FrameJob& job) {
    job.writing = true;
    --pool.to_write;
    const std::shared_ptr<EncodedFile> file = job.file;
    const bool skip = pool.failed && job.k > pool.first_failed; // the frames before still count
    guard.unlock();
    const bool written = !skip && write_frame_file(frame_path(job.k), file->bytes);
    guard.lock();
    job.written = written;
    if (!written && !skip) {
        pool.first_failed = pool.failed ? std::min(pool.first_failed, job.k) : job.k;
        pool.failed = true;
        pool.room.notify_all();
    }
    retire_written();
}

// Encodes a job's picture; its file (and its repeats') may be written after. Lock held on entry
// and exit.
void encode_job(std::unique_lock<std::mutex>& guard, FrameJob& job) {
    const std::shared_ptr<const HeldPicture> held = std::move(job.picture);
    --pool.to_encode;
    const std::shared_ptr<EncodedFile> file = job.file;
    // The threads wake one another while work waits, so that the program's thread seldom has to.
    if (pool.idle_threads > 0 && pool.to_encode >= BACKLOG_TO_WAKE) pool.work.notify_one();
    guard.unlock();
    const ScreenPicture picture{held->pixels.data(), held->width, held->height, held->palette};
    if (!encode_indexed_png(picture, file->bytes)) file->bytes.clear();
    guard.lock();
    file->ready = true;
    for (const FrameJob& waiting : pool.jobs) // the job and the repeats handed over meanwhile
        if (waiting.file == file && !waiting.writing) ++pool.to_write;
    if (pool.writer_idle) pool.writes.notify_one();
}

void lower_priority() {
    // The pool yields to the program's thread and the sound's: a frame waits in the queue at no cost,
    // while a program that waits for a core holds up the whole capture. (Failure leaves the default.)
    system_lower_thread_priority(POOL_NICENESS);
}

// An encoder encodes while pictures wait and writes files when none does. Ending, and nothing to
// take, it ends: what is left is being encoded, and the encoder of a picture writes what follows.
void encoder_main() {
    lower_priority();
    std::unique_lock<std::mutex> guard(pool.lock);
    for (;;) {
        ++pool.idle_threads;
        pool.work.wait(guard, [] { return pool.ending || pool.to_encode > 0 || pool.to_write > 0; });
        --pool.idle_threads;
        if (FrameJob* job = next_to_encode())
            encode_job(guard, *job);
        else if (FrameJob* file = next_to_write())
            write_job(guard, *file);
        else
            return;
    }
}

// The writer writes the files, so that with few encoders they only encode.
void writer_main() {
    lower_priority();
    std::unique_lock<std::mutex> guard(pool.lock);
    for (;;) {
        pool.writer_idle = true;
        pool.writes.wait(guard, [] { return pool.ending || pool.to_write > 0; });
        pool.writer_idle = false;
        FrameJob* job = next_to_write();
        if (!job) return;
        write_job(guard, *job);
    }
}

// After a failed write, the files made past the first frame not written leave the folder (the jobs
// before it have all been retired, written). All threads ended.
void remove_files_past_failure() {
    bool gap = false;
    for (const FrameJob& job : pool.jobs) {
        gap = gap || !job.written;
        if (gap && job.written) std::remove(frame_path(job.k).c_str());
    }
}

} // namespace

int frame_writer_default_threads() {
    // The program's thread and the sound's keep a core each: encoders beyond the rest only take turns
    // with them and with one another.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, cores - 2);
}

bool frame_writer_start(const std::string& dir, int threads, std::string& reason) {
    pool.dir = dir;
    pool.ending = false;
    pool.failed = false;
    pool.last.reset();
    pool.last_file.reset();
    // The system may refuse threads (a process limit): the pool makes do with the encoders it gets,
    // which also write the files when the writer is refused. Without a single encoder there is no pool.
    for (int i = 0; i < std::max(1, threads); ++i) {
        std::thread encoder;
        if (!thread_start(encoder, encoder_main, reason)) break;
        pool.threads.push_back(std::move(encoder));
    }
    if (pool.threads.empty()) return false;
    pool.capacity = JOBS_PER_THREAD * pool.threads.size();
    thread_start(pool.writer, writer_main);
    return true;
}

void frame_writer_put(int64_t k, const ScreenPicture& picture) {
    FrameJob job;
    job.k = k;
    if (!same_as_last(picture)) {
        pool.last = held_copy(picture);
        pool.last_file = new_file();
        job.picture = pool.last;
    }
    job.file = pool.last_file;
    std::unique_lock<std::mutex> guard(pool.lock);
    pool.program_waits = true;
    pool.room.wait(guard, [] { return pool.jobs.size() < pool.capacity || pool.failed; });
    pool.program_waits = false;
    if (pool.failed) return;
    pool.jobs.push_back(std::move(job));
    if (can_encode(pool.jobs.back())) ++pool.to_encode;
    if (can_write(pool.jobs.back())) ++pool.to_write;
    // A picture may wait for a busy encoder to come back to the queue; a second one, or a pool that
    // all sleeps, wakes one.
    if (can_encode(pool.jobs.back())) {
        if (pool.idle_threads > 0 &&
            (pool.idle_threads == int(pool.threads.size()) || pool.to_encode > BACKLOG_TO_WAKE))
            pool.work.notify_one();
    } else if (pool.writer_idle && can_write(pool.jobs.back())) {
        pool.writes.notify_one();
    }
}

void frame_writer_finish() {
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (pool.threads.empty()) return;
        pool.ending = true;
    }
    pool.work.notify_all();
    pool.writes.notify_all();
    for (std::thread& thread : pool.threads) thread.join();
    pool.threads.clear();
    if (pool.writer.joinable()) pool.writer.join();
    if (pool.failed) remove_files_past_failure();
    pool.jobs.clear();
    pool.to_encode = pool.to_write = pool.taken_front = 0;
    pool.last.reset();
    pool.last_file.reset();
}
