// Decoding a song ahead of its output: the frames, bit for bit, that the output's own reads in step
// would have given, whatever sizes they are taken in, up to a stop inside a piece.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kit/render_ahead.h"

namespace {

constexpr int32_t RATE = 48000;
constexpr int64_t SONG_FRAMES = 6 * RATE;

std::vector<char> song_bytes(const char* name) {
    std::ifstream file(std::string(DEMO_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::unique_ptr<openmpt::module> open_song(const std::vector<char>& bytes) {
    auto music = std::make_unique<openmpt::module>(bytes);
    music->set_repeat_count(-1);
    return music;
}

// Pulls that end every 701 output frames, as an output's refreshes would: the song starts inside one.
int64_t pull_end(int64_t frame) {
    return (frame / 701 + 1) * 701;
}

// The song as the output reads it in step from output frame `origin`: each pull in reads of at most
// 1024 frames, split where the mixer splits one (a single pass's fade, at `split`), up to `until` song
// frames, the last read ending there.
std::vector<float> read_in_step(openmpt::module& music, int64_t origin, int64_t until, int64_t split = 0,
                                int channels = 2) {
    std::vector<float> frames(size_t(until) * size_t(channels));
    int64_t at = 0;
    while (at < until) {
        const int64_t end = std::min(pull_end(origin + at) - origin, until);
        while (at < end) {
            size_t n = size_t(std::min<int64_t>(1024, end - at));
            if (at < split && at + int64_t(n) > split) n = size_t(split - at);
            float* out = frames.data() + at * channels;
            at += int64_t(channels == 2 ? music.read_interleaved_stereo(RATE, n, out)
                                        : music.read(RATE, n, out));
        }
    }
    return frames;
}

std::vector<float> take_ahead(openmpt::module& music, int64_t origin, int64_t until, size_t take_size,
                              int64_t split, int channels) {
    render_ahead_start(music, RATE, channels, {pull_end, origin, 0, {split, 0}});
    std::vector<float> frames(size_t(until) * size_t(channels));
    for (int64_t at = 0; at < until;) {
        const size_t n = size_t(std::min<int64_t>(int64_t(take_size), until - at));
        const size_t taken = render_ahead_take(frames.data() + at * channels, n);
        EXPECT_EQ(taken, n);
        if (taken == 0) break;
        at += int64_t(taken);
    }
    render_ahead_stop();
    return frames;
}

bool same_bits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

struct AheadCase {
    const char* song;
    int64_t origin;   // the output frame the song starts at
    int64_t until;    // song frames taken, the last pull cut short there when it is not a pull's end
    size_t take_size; // the frames a take asks for
    int64_t split;    // where the mixer splits a pull itself (none: 0)
    int channels;
};

void PrintTo(const AheadCase& c, std::ostream* out) {
    *out << c.song << " from output frame " << c.origin << ", " << c.until << " frames in takes of "
         << c.take_size << ", split at " << c.split << ", " << c.channels << " channels";
}

class RenderAhead : public testing::TestWithParam<AheadCase> {};

TEST_P(RenderAhead, GivesTheFramesOfTheOutputsOwnReadsBitForBit) {
    const AheadCase c = GetParam();
    const std::vector<char> bytes = song_bytes(c.song);
    ASSERT_FALSE(bytes.empty());
    const auto in_step = open_song(bytes);
    const auto ahead = open_song(bytes);
    const std::vector<float> expected = read_in_step(*in_step, c.origin, c.until, c.split, c.channels);
    EXPECT_TRUE(same_bits(take_ahead(*ahead, c.origin, c.until, c.take_size, c.split, c.channels), expected));
}

INSTANTIATE_TEST_SUITE_P(Songs, RenderAhead,
                         testing::Values(AheadCase{"live.mod", 0, SONG_FRAMES, 701, 0, 2},
                                         AheadCase{"live.mod", 300, SONG_FRAMES, 333, 0, 2},
                                         AheadCase{"gripnel.s3m", 700, SONG_FRAMES, 4096, 0, 2},
                                         AheadCase{"gripnel.s3m", 700, SONG_FRAMES, 555, 0, 1},
                                         // a single pass's fade begins inside a pull
                                         AheadCase{"gripnel.s3m", 0, SONG_FRAMES, 701, 2 * RATE + 77, 2},
                                         // a stop inside a pull: the part of the piece taken is
                                         // what a read that ended there gives
                                         AheadCase{"gripnel.s3m", 123, SONG_FRAMES - 250, 1000, 0, 2}));

// Why the pieces matter: the decoder's last bits follow where its reads begin, so a song read in
// other pieces than the output's is another sound. (Without this the test above would prove nothing.)
TEST(RenderAheadPieces, OtherReadsOfTheSameSongDifferInTheirLastBits) {
    const std::vector<char> bytes = song_bytes("live.mod");
    const auto in_step = open_song(bytes);
    const auto in_blocks = open_song(bytes);
    const std::vector<float> expected = read_in_step(*in_step, 0, SONG_FRAMES);
    std::vector<float> blocks(size_t(SONG_FRAMES) * 2);
    for (int64_t at = 0; at < SONG_FRAMES;)
        at += int64_t(in_blocks->read_interleaved_stereo(
            RATE, size_t(std::min<int64_t>(1024, SONG_FRAMES - at)), blocks.data() + at * 2));
    EXPECT_FALSE(same_bits(blocks, expected));
}

TEST(RenderAheadPosition, IsTheSongsPositionAfterTheFramesTaken) {
    const std::vector<char> bytes = song_bytes("live.mod");
    const auto music = open_song(bytes);
    render_ahead_start(*music, RATE, 2, {pull_end, 0, 0, {0, 0}});
    EXPECT_EQ(render_ahead_position().order, 0);
    EXPECT_EQ(render_ahead_position().row, 0);
    constexpr int64_t PULLS = 410 * 701; // six seconds, to a pull's end
    std::vector<float> frames(size_t(PULLS) * 2);
    ASSERT_EQ(render_ahead_take(frames.data(), size_t(PULLS)), size_t(PULLS));
    const RenderAheadPosition position = render_ahead_position();
    render_ahead_stop();
    // Where a reader in step stands after as many frames.
    const auto reference = open_song(bytes);
    read_in_step(*reference, 0, PULLS);
    EXPECT_EQ(position.order, reference->get_current_order());
    EXPECT_EQ(position.row, reference->get_current_row());
    EXPECT_GT(position.order * 64 + position.row, 0);
}

} // namespace
