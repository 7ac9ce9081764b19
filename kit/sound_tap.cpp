#include "kit/sound_tap.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr size_t SLOT_FRAMES = 1024; // a device buffer
constexpr size_t SLOT_COUNT = 256;   // about 5 s at 48 kHz: far longer than a slow disk's pause
// The writer wakes this often: a timed wait, so that the thread that plays never has to wake it.
constexpr std::chrono::milliseconds WRITER_PERIOD{100};
// A device's pull this far past the frames the tap has (a 20th of a second: two device buffers and
// more) comes after a time in which the device played nothing; less is the jitter of its pulls.
constexpr int32_t GAP_DIVISOR = 20;

// One pull, or a piece of one, in the ring: the silence before its frames, and how many frames.
struct Slot {
    uint64_t silence_before;
    size_t frames;
};

// The tap. The output's open and close (the program's thread) write the settings before `listening`
// is set and after it is cleared; the output's thread writes `next_frame`, `lost` and the ring's
// head; the writer thread its tail.
struct SoundTapState {
    std::atomic<const SoundRecording*> listening{nullptr};
    const SoundRecording* recording = nullptr;
    TapWriter writer = TapWriter::caller;
    int32_t rate = 48000;
    int channels = 2;
    int64_t next_frame = 0; // the frame, counted from machine time 0, after the last one handed over
    uint64_t lost = 0;      // frames the full ring could not take: silence in the recording
    std::vector<Slot> slots;
    std::vector<float> samples; // SLOT_FRAMES frames for each slot
    std::vector<float> zeros;   // SLOT_FRAMES frames of silence
    std::atomic<size_t> head{0}, tail{0};
    std::mutex lock; // the writer's sleep and its end
    std::condition_variable wake;
    bool ending = false;
    std::atomic<bool> room_wanted{false}; // an output that plays in step waits for the writer
    std::thread thread;
};
SoundTapState tap;

float* slot_samples(size_t index) {
    return tap.samples.data() + (index % SLOT_COUNT) * SLOT_FRAMES * size_t(tap.channels);
}

void write_silence(uint64_t frames) {
    for (uint64_t left = frames; left > 0;) {
        const size_t piece = size_t(std::min<uint64_t>(left, SLOT_FRAMES));
        tap.recording->write(tap.zeros.data(), piece);
        left -= piece;
    }
}

// Writes what the ring holds, in order (the writer thread).
void drain() {
    for (size_t tail = tap.tail.load(); tail != tap.head.load(std::memory_order_acquire); ++tail) {
        const Slot& slot = tap.slots[tail % SLOT_COUNT];
        write_silence(slot.silence_before);
        if (slot.frames > 0) tap.recording->write(slot_samples(tail), slot.frames);
        tap.tail.store(tail + 1, std::memory_order_release);
    }
}

void writer_main() {
    std::unique_lock<std::mutex> guard(tap.lock);
    while (!tap.ending) {
        guard.unlock();
        drain();
        guard.lock();
        tap.wake.wait_for(guard, WRITER_PERIOD, [] { return tap.ending || tap.room_wanted.load(); });
        tap.room_wanted = false;
    }
    guard.unlock();
    drain();
}

// Copies one slot's worth into the ring; false when the ring is full.
bool push_slot(const float* frames, size_t count, uint64_t silence) {
    const size_t head = tap.head.load(std::memory_order_relaxed);
    if (head - tap.tail.load(std::memory_order_acquire) >= SLOT_COUNT) return false;
    tap.slots[head % SLOT_COUNT] = Slot{silence, count};
    std::copy(frames, frames + count * size_t(tap.channels), slot_samples(head));
    tap.head.store(head + 1, std::memory_order_release);
    return true;
}

// Copies one slot's worth into the ring. A device's pull never waits: where the ring is full its
// frames are lost (silence in the recording, which keeps its length). An output that plays in step
// (the silent device, a prelude) renders the music itself, which is not lost: it waits for room.
bool push_or_wait(const float* frames, size_t count, uint64_t silence, bool device) {
    while (!push_slot(frames, count, silence)) {
        if (device) return false;
        {
            std::lock_guard<std::mutex> guard(tap.lock);
            tap.room_wanted = true;
        }
        tap.wake.notify_all();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Hands frames after `silence` frames of silence to the writer.
void hand_over(const float* frames, size_t count, uint64_t silence, bool device) {
    silence += tap.lost;
    tap.lost = 0;
    size_t at = 0;
    do {
        const size_t piece = std::min(SLOT_FRAMES, count - at);
        if (!push_or_wait(frames + at * size_t(tap.channels), piece, silence, device)) {
            tap.lost = silence + (count - at);
            return;
        }
        silence = 0;
        at += piece;
    } while (at < count);
}

void pass_on(const float* frames, size_t count, uint64_t silence, bool device) {
    tap.next_frame += int64_t(silence + count);
    if (tap.writer == TapWriter::own_thread) return hand_over(frames, count, silence, device);
    write_silence(silence);
    tap.recording->write(frames, count);
}

void start_writer() {
    tap.slots.assign(SLOT_COUNT, Slot{0, 0});
    tap.samples.assign(SLOT_COUNT * SLOT_FRAMES * size_t(tap.channels), 0.0f);
    tap.head = 0;
    tap.tail = 0;
    tap.lost = 0;
    tap.ending = false;
    tap.room_wanted = false;
    tap.thread = std::thread(writer_main);
}

} // namespace

void sound_tap_open(const SoundRecording* recording, int32_t rate, int channels, TapWriter writer) {
    if (!recording) return tap.listening.store(nullptr);
    recording->start(rate, channels);
    tap.recording = recording;
    tap.writer = writer;
    tap.rate = rate;
    tap.channels = channels;
    tap.next_frame = clock_now() * rate / DOT_CLOCK_HZ;
    tap.zeros.assign(SLOT_FRAMES * size_t(channels), 0.0f);
    if (writer == TapWriter::own_thread) start_writer();
    tap.listening.store(recording);
}

void sound_tap(const float* frames, size_t frame_count) {
    if (tap.listening.load()) pass_on(frames, frame_count, 0, false);
}

void sound_tap_pulled(const float* frames, size_t frame_count, MachineTime now) {
    if (!tap.listening.load()) return;
    const int64_t gap = now * tap.rate / DOT_CLOCK_HZ - tap.next_frame;
    pass_on(frames, frame_count, gap > tap.rate / GAP_DIVISOR ? uint64_t(gap) : 0, true);
}

void sound_tap_close() {
    tap.listening.store(nullptr);
    if (!tap.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(tap.lock);
        tap.ending = true;
    }
    tap.wake.notify_all();
    tap.thread.join();
    write_silence(tap.lost); // the recording keeps its length to the last pull
    tap.lost = 0;
}
