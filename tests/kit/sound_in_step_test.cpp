// A device's pulls against the machine's clock: the mixer keeps the song where machine time is (a
// late pull drops what has passed, with its ramps), or, with a player's pacing, where it was; and the
// sound tap takes a device's frames without ever waiting for the recording, which a thread of its own
// writes, with the silence of a time in which the device took none.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/devices.h"
#include "kit/mixer.h"
#include "kit/sound_tap.h"
#include "tests/kit/kit_test_support.h"

namespace {

constexpr int32_t RATE = 48000;
constexpr size_t PULL = 1024;

MachineTime time_of_frame(int64_t frame) {
    return frame * DOT_CLOCK_HZ / RATE + 1; // just past the frame's start, as the clock rounds down
}

// The fixture song (7.68 s, looping) in the mixer, started at machine time `start`.
struct SongInMixer {
    TempFolder folder;
    KitModule* module = nullptr;
    MachineTime start = 0;
    explicit SongInMixer(KitPacing pacing) {
        kit_set_defaults();
        mixer_set_pacing(pacing);
        const std::string file = folder.write("loop.s3m", fixtures::make_s3m());
        module = kit_load_module(file.c_str(), &S3M_PLAYER, nullptr);
        restart();
    }
    ~SongInMixer() {
        mixer_detach();
        kit_free_module(module);
        mixer_set_pacing(KitPacing::machine);
    }
    void restart() {
        start = clock_now();
        mixer_start(module, RATE, MIXER_LOOP_FOREVER);
    }
    std::vector<float> pull(size_t frames, const MachineTime* now = nullptr) {
        std::vector<float> out(frames * 2);
        if (now)
            mixer_render_in_step(out.data(), frames, 2, *now);
        else
            mixer_render(out.data(), frames, 2);
        return out;
    }
    // The song from frame `from`, as a pull of `frames` frames would have it if it had played on.
    std::vector<float> song_at(int64_t from, size_t frames) {
        restart();
        if (from > 0) pull(size_t(from));
        return pull(frames);
    }
};

double largest_difference(const std::vector<float>& a, const std::vector<float>& b, size_t from) {
    double largest = 0;
    for (size_t i = from; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, double(std::fabs(a[i] - b[i])));
    return largest;
}

TEST(SoundInStep, PullsOnTimeGiveTheSongAsItPlaysOn) {
    SongInMixer song(KitPacing::machine);
    std::vector<float> in_step;
    for (int64_t k = 0; k < 20; ++k) {
        // On time, and up to 10 ms late: the jitter of a device's pulls.
        const MachineTime now =
            song.start + time_of_frame(k * int64_t(PULL)) + (k % 3) * machine_time_from_ms(5);
        const std::vector<float> out = song.pull(PULL, &now);
        in_step.insert(in_step.end(), out.begin(), out.end());
    }
    const std::vector<float> played_on = song.song_at(0, 20 * PULL);
    EXPECT_EQ(in_step, played_on);
}

TEST(SoundInStep, ALatePullDropsWhatHasPassedAndFadesInAtTheSongsPlace) {
    SongInMixer song(KitPacing::machine);
    const MachineTime now = song.start + time_of_frame(RATE); // the device's first pull comes 1 s late
    const std::vector<float> late = song.pull(PULL, &now);
    const std::vector<float> there = song.song_at(RATE, PULL);
    const size_t ramp = size_t(ramp_frames_at(RATE));
    EXPECT_LT(largest_difference(late, there, 2 * ramp), 1e-4) << "the song is at 1 s";
    for (size_t i = 0; i < ramp; ++i) // the fade-in: no click
        EXPECT_LE(std::fabs(late[2 * i]), std::fabs(there[2 * i]) * float(i + 1) / float(ramp) + 1e-5f) << i;
}

bool silent(const std::vector<float>& frames, size_t from_frame) {
    for (size_t i = 2 * from_frame; i < frames.size(); ++i)
        if (frames[i] != 0.0f) return false;
    return true;
}

TEST(SoundInStep, AfterALongStallTheSongIsDroppedOverSeveralPullsAsSilence) {
    SongInMixer song(KitPacing::machine);
    song.pull(PULL); // sounding
    // Ten seconds without a pull; then three seconds are dropped a pull: the first pull fades the
    // old place out, the next two are silence, and the fourth sounds at the song's place.
    std::vector<std::vector<float>> pulls;
    for (int64_t k = 0; k < 4; ++k) {
        const MachineTime now = song.start + time_of_frame(10 * RATE + k * int64_t(PULL));
        pulls.push_back(song.pull(PULL, &now));
    }
    const size_t ramp = size_t(ramp_frames_at(RATE));
    EXPECT_FALSE(silent(pulls[0], 0));
    EXPECT_TRUE(silent(pulls[0], ramp));
    EXPECT_TRUE(silent(pulls[1], 0));
    EXPECT_TRUE(silent(pulls[2], 0));
    EXPECT_FALSE(silent(pulls[3], 0));
    const double due_after = double(10 * RATE + 4 * int64_t(PULL)) / RATE;
    EXPECT_NEAR(mixer_position(song.module).seconds, due_after, 0.001);
}

// After a pause of the machine the device's pulls come in a phase of their own: the song is put
// back at machine time's place however little it is off (up to a buffer early or late, too little
// for a drop), and fades in from silence.
TEST(SoundInStep, AfterAPauseTheFirstPullPutsTheSongOnMachineTime) {
    for (const int64_t off : {-900, -300, 0, 300, 900}) {
        SCOPED_TRACE(off);
        SongInMixer song(KitPacing::machine);
        for (int64_t k = 0; k < 5; ++k) {
            const MachineTime now = song.start + time_of_frame(k * int64_t(PULL));
            song.pull(PULL, &now);
        }
        mixer_realign_in_step();
        const int64_t due = 5 * int64_t(PULL) + off;
        const MachineTime now = song.start + time_of_frame(due);
        const std::vector<float> out = song.pull(PULL, &now);
        EXPECT_EQ(mixer_song_frame(), due + int64_t(PULL)) << "the song stands where machine time is";
        const size_t held = off < 0 ? size_t(-off) : 0;
        EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 2 * long(held), [](float v) { return v == 0; }));
        EXPECT_LE(std::fabs(out[2 * held]), 1.0f / float(ramp_frames_at(RATE))) << "it fades in";
    }
}

// A device's first pull comes when it will: a little late (here 12.5 ms, under a drop's tolerance),
// the song still starts at machine time's place, not where the device happened to begin.
TEST(SoundInStep, TheSongStartsAtMachineTimeHoweverLittleTheFirstPullIsLate) {
    SongInMixer song(KitPacing::machine);
    const int64_t due = RATE / 80;
    const MachineTime now = song.start + time_of_frame(due);
    const std::vector<float> first = song.pull(PULL, &now);
    EXPECT_EQ(mixer_song_frame(), due + int64_t(PULL));
    EXPECT_LE(std::fabs(first[0]), 1.0f / float(ramp_frames_at(RATE))) << "it fades in";
}

TEST(SoundInStep, WithAPlayersPacingALatePullGoesOnWhereTheSongWas) {
    SongInMixer song(KitPacing::player);
    const MachineTime now = song.start + time_of_frame(5 * RATE);
    const std::vector<float> late = song.pull(PULL, &now);
    EXPECT_EQ(late, song.song_at(0, PULL));
}

// A recording that stands for a slow disk: its writes wait, under its lock, until it is let go, and
// it notes which threads wrote.
struct HeldRecording {
    std::mutex lock;
    std::condition_variable let_go;
    bool held = true;
    std::vector<float> frames;
    std::vector<std::thread::id> writers;
    void reset(bool hold) {
        held = hold;
        frames.clear();
        writers.clear();
    }
};
HeldRecording held_recording;

void held_start(int32_t, int) {}
void held_write(const float* frames, size_t count) {
    std::unique_lock<std::mutex> guard(held_recording.lock);
    held_recording.writers.push_back(std::this_thread::get_id());
    held_recording.let_go.wait(guard, [] { return !held_recording.held; });
    held_recording.frames.insert(held_recording.frames.end(), frames, frames + 2 * count);
}
constexpr SoundRecording HELD_RECORDING{held_start, held_write};

void let_the_recording_go() {
    {
        std::lock_guard<std::mutex> guard(held_recording.lock);
        held_recording.held = false;
    }
    held_recording.let_go.notify_all();
}

size_t recorded_frames() {
    std::lock_guard<std::mutex> guard(held_recording.lock);
    return held_recording.frames.size() / 2;
}

// Pull k of a device: PULL frames of the value k.
std::vector<float> pull_of(int k) {
    return std::vector<float>(2 * PULL, float(k));
}

TEST(SoundTap, ADevicesThreadNeverWaitsForTheRecordingWhichAThreadOfTheTapWrites) {
    held_recording.reset(true);
    const MachineTime base = clock_now();
    sound_tap_open(&HELD_RECORDING, RATE, 2, TapWriter::own_thread);
    // Six seconds of pulls while the recording is held: more than the ring holds.
    constexpr int PULLS = 300;
    auto device = std::async(std::launch::async, [base] {
        for (int k = 0; k < PULLS; ++k)
            sound_tap_pulled(pull_of(k).data(), PULL, base + time_of_frame(int64_t(k) * int64_t(PULL)));
        return std::this_thread::get_id();
    });
    ASSERT_EQ(device.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the device's thread waited for the recording";
    const std::thread::id device_thread = device.get();
    let_the_recording_go();
    while (recorded_frames() < 256 * PULL) std::this_thread::yield(); // the ring is written out
    sound_tap_pulled(pull_of(PULLS).data(), PULL, base + time_of_frame(int64_t(PULLS) * int64_t(PULL)));
    sound_tap_close();
    // What the full ring could not take is silence, and the recording keeps its length.
    std::vector<float> expected;
    for (int k = 0; k <= PULLS; ++k)
        expected.insert(expected.end(), 2 * PULL, k < 256 || k == PULLS ? float(k) : 0.0f);
    ASSERT_EQ(held_recording.frames.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i += 2 * PULL)
        EXPECT_EQ(held_recording.frames[i], expected[i]) << i / (2 * PULL);
    for (const std::thread::id writer : held_recording.writers) EXPECT_NE(writer, device_thread);
}

TEST(SoundTap, AnOutputInStepWaitsForRoomAndLosesNothing) {
    held_recording.reset(false);
    sound_tap_open(&HELD_RECORDING, RATE, 2, TapWriter::own_thread);
    constexpr int PULLS = 600; // faster than the writer's period: the ring fills
    for (int k = 0; k < PULLS; ++k) sound_tap(pull_of(k).data(), PULL);
    sound_tap_close();
    std::vector<float> expected;
    for (int k = 0; k < PULLS; ++k) expected.insert(expected.end(), 2 * PULL, float(k));
    EXPECT_EQ(held_recording.frames, expected);
}

TEST(SoundTap, ADevicesPullAfterATimeWithoutPullsBringsTheSilenceItPlayed) {
    held_recording.reset(false);
    const MachineTime base = clock_now();
    sound_tap_open(&HELD_RECORDING, RATE, 2, TapWriter::own_thread);
    sound_tap_pulled(pull_of(1).data(), PULL, base + time_of_frame(0));
    sound_tap_pulled(pull_of(2).data(), PULL, base + time_of_frame(RATE)); // a second later
    // 10 ms late: the jitter of a device's pulls, no gap.
    sound_tap_pulled(pull_of(3).data(), PULL, base + time_of_frame(RATE + int64_t(PULL) + RATE / 100));
    sound_tap_close();
    std::vector<float> expected(2 * PULL, 1.0f);
    expected.insert(expected.end(), 2 * size_t(RATE - int64_t(PULL)), 0.0f);
    expected.insert(expected.end(), 2 * PULL, 2.0f);
    expected.insert(expected.end(), 2 * PULL, 3.0f);
    EXPECT_EQ(held_recording.frames, expected);
}

} // namespace
