// The decoding thread and its ring of blocks. Each block is one read of the decoder, a piece as the
// output would have read in step, so the frames are those the mixer would have read itself: the
// frames of a read depend on where it begins and not on where it ends, and a block the mixer takes
// only part of (at a stop) holds the frames a shorter read would have given.
#include "kit/render_ahead.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/threads.h"

namespace {

constexpr size_t BLOCK_FRAMES = 1024; // the most the mixer pulls at once
constexpr size_t RING_BLOCKS = 128;   // about 2.7 s at 48 kHz: 1 MB of stereo floats
// A decoder that waits for room is woken once a quarter of the ring is free, and a taker that waits for
// frames once a few blocks are ready, not for every block: a wake-up costs the waker a system call.
constexpr size_t ROOM_TO_WAKE = RING_BLOCKS / 4;
constexpr size_t BLOCKS_TO_WAKE = 8;

struct Block {
    size_t frames = 0; // 0: the decoder failed here, and nothing follows
    size_t taken = 0;
    RenderAheadPosition end{0, 0};
    float samples[BLOCK_FRAMES * 2];
};

// The ring, guarded by `lock`: blocks [first, first + count) are decoded and not yet all taken; the
// decoding thread fills the block after them outside the lock, which nobody else touches.
struct RenderAheadState {
    std::mutex lock;
    std::condition_variable ready; // a block is ready, for a waiting taker
    std::condition_variable room;  // blocks were freed, or the decoding ends
    std::vector<Block> ring;
    size_t first = 0;
    size_t count = 0;
    bool taker_waits = false;
    bool decoder_waits = false;
    bool ending = false;
    bool decoder_failed = false; // the last block is the failed one
    openmpt::module* music = nullptr;
    int32_t rate = 0;
    int channels = 2;
    RenderAheadPieces pieces{};
    int64_t decoded = 0; // song frames, the decoding thread's
    // Song frames decoded in full reads: the song goes on at least that far. For readers that must not
    // wait for the lock.
    std::atomic<int64_t> sure_frames{0};
    RenderAheadPosition position{0, 0};
    std::thread thread;

    void end_thread() {
        if (!thread.joinable()) return;
        {
            std::lock_guard<std::mutex> guard(lock);
            ending = true;
        }
        room.notify_all();
        thread.join();
    }
};
RenderAheadState ahead;

// The length of the piece that begins at song frame `from`.
size_t piece_length(int64_t from) {
    int64_t end = std::min(from + int64_t(BLOCK_FRAMES),
                           ahead.pieces.pull_end(ahead.pieces.origin + from) - ahead.pieces.origin);
    for (const int64_t split : ahead.pieces.splits)
        if (split > from) end = std::min(end, split);
    return size_t(std::max<int64_t>(1, end - from));
}

size_t decode_block(Block& block) {
    const size_t frames = piece_length(ahead.decoded);
    try {
        return ahead.channels == 2 ? ahead.music->read_interleaved_stereo(ahead.rate, frames, block.samples)
                                   : ahead.music->read(ahead.rate, frames, block.samples);
    } catch (...) {
        return 0; // heard as silence to the end, as a decoder that fails in mid-song is by the mixer
    }
}

void decoder_main() {
    std::unique_lock<std::mutex> guard(ahead.lock);
    for (;;) {
        ahead.decoder_waits = true;
        ahead.room.wait(guard, [] { return ahead.ending || ahead.count < RING_BLOCKS; });
        ahead.decoder_waits = false;
        if (ahead.ending) return;
        Block& block = ahead.ring[(ahead.first + ahead.count) % RING_BLOCKS];
        guard.unlock();
        block.frames = decode_block(block);
        block.taken = 0;
        ahead.decoded += int64_t(block.frames);
        if (block.frames == piece_length(ahead.decoded - int64_t(block.frames)))
            ahead.sure_frames.store(ahead.decoded); // a short read is the song's end
        block.end = {ahead.music->get_current_order(), ahead.music->get_current_row()};
        guard.lock();
        ++ahead.count;
        ahead.decoder_failed = block.frames == 0;
        if (ahead.taker_waits && (ahead.count >= BLOCKS_TO_WAKE || ahead.decoder_failed))
            ahead.ready.notify_one();
        if (block.frames == 0) return; // a failed decoder gives nothing more
    }
}

// Drops the first block once it is all taken, waking a decoder that waits for enough room. Lock held.
void retire_taken() {
    Block& block = ahead.ring[ahead.first];
    if (block.taken < block.frames) return;
    ahead.first = (ahead.first + 1) % RING_BLOCKS;
    --ahead.count;
    if (ahead.decoder_waits && RING_BLOCKS - ahead.count >= ROOM_TO_WAKE) ahead.room.notify_one();
}

} // namespace

void render_ahead_start(openmpt::module& music, int32_t rate, int channels, const RenderAheadPieces& pieces) {
    render_ahead_stop();
    if (ahead.ring.empty()) ahead.ring.resize(RING_BLOCKS);
    ahead.first = 0;
    ahead.count = 0;
    ahead.ending = false;
    ahead.decoder_failed = false;
    ahead.music = &music;
    ahead.rate = rate;
    ahead.channels = channels;
    ahead.pieces = pieces;
    ahead.decoded = pieces.from;
    ahead.sure_frames.store(pieces.from);
    ahead.position = {music.get_current_order(), music.get_current_row()};
    // Refused a thread, the mixer reads the song in step, as when nothing decodes ahead.
    if (!thread_start(ahead.thread, decoder_main)) ahead.music = nullptr;
}

bool render_ahead_running() {
    return ahead.thread.joinable();
}

int64_t render_ahead_sure_frames() {
    return ahead.sure_frames.load();
}

size_t render_ahead_take(float* out, size_t frames) {
    std::unique_lock<std::mutex> guard(ahead.lock);
    const size_t width = size_t(ahead.channels);
    size_t taken = 0;
    while (taken < frames) {
        if (ahead.count == 0) {
            // Once it has to wait, it waits for a few blocks (or the failed one), as the decoder wakes it.
            ahead.taker_waits = true;
            ahead.ready.wait(guard, [] { return ahead.count >= BLOCKS_TO_WAKE || ahead.decoder_failed; });
            ahead.taker_waits = false;
        }
        Block& block = ahead.ring[ahead.first];
        if (block.frames == 0) break; // the decoder failed: it stays failed
        const size_t n = std::min(frames - taken, block.frames - block.taken);
        std::memcpy(out + taken * width, block.samples + block.taken * width, n * width * sizeof(float));
        block.taken += n;
        taken += n;
        ahead.position = block.end;
        retire_taken();
    }
    return taken;
}

RenderAheadPosition render_ahead_position() {
    std::lock_guard<std::mutex> guard(ahead.lock);
    return ahead.position;
}

void render_ahead_stop() {
    if (!ahead.thread.joinable()) return;
    ahead.end_thread();
    ahead.music = nullptr;
    ahead.count = 0;
}
