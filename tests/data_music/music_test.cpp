// The two pieces of the generated data set: the layout their readers expect, loading in libopenmpt
// and in an unrelated player, their length, their level, the same bytes on a second run, and their
// endings where the shows end.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kit/kit_test_support.h"
#include "tests/support/show_run.h"
#include "tests/support/subprocess.h"
#include "tools/make_data/music.h"

namespace {

std::string data_file(const std::string& name) {
    return read_file(std::string(DEMO_DATA_DIR) + "/" + name);
}

// Bytes go through uint8_t because plain char may be signed: 0xFF has to read as 255, not as -1.
// The checked at() throws past the end, so a truncated file fails the test instead of yielding
// stray memory. The wider readers below are built on this one and inherit both properties.
uint32_t u8(const std::string& b, size_t at) {
    return uint8_t(b.at(at));
}
// Low byte first, as S3M stores its numbers: 34 12 reads as 0x1234. The shift binds tighter than
// the |.
uint32_t le16(const std::string& b, size_t at) {
    return u8(b, at) | u8(b, at + 1) << 8;
}
// High byte first, as MOD stores its numbers: 01 AC reads as 428.
uint32_t be16(const std::string& b, size_t at) {
    return u8(b, at) << 8 | u8(b, at + 1);
}
uint32_t le32(const std::string& b, size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

// One row of the parameter table. The type is compared with what libopenmpt detects and also
// becomes the suffix of the test's name.
struct Piece {
    const char* file;
    const char* type;
    // The channel bounds are inclusive, so equal values demand an exact count.
    int min_channels;
    int max_channels;
    double min_seconds;
};

// GoogleTest finds this by argument-dependent lookup and shows the file name in its messages
// instead of a dump of the struct's bytes.
void PrintTo(const Piece& piece, std::ostream* out) {
    *out << piece.file;
}

const Piece PIECES[] = {
    {"live.mod", "mod", 4, 4, 90.0},
    {"gripnel.s3m", "s3m", 8, 32, 150.0},
};

class PieceTest : public ::testing::TestWithParam<Piece> {
  protected:
    std::string bytes() const { return data_file(GetParam().file); }
};

TEST_P(PieceTest, LoadsInLibopenmptWithItsTypeChannelsAndLength) {
    const std::string file = bytes();
    ASSERT_FALSE(file.empty()) << GetParam().file << " missing in " << DEMO_DATA_DIR;
    // The constructor throws if libopenmpt rejects the data, which GoogleTest reports as a failure
    // of this test.
    openmpt::module module(file.data(), file.size());
    EXPECT_EQ(module.get_metadata("type"), GetParam().type);
    EXPECT_GE(module.get_num_channels(), GetParam().min_channels);
    EXPECT_LE(module.get_num_channels(), GetParam().max_channels);
    EXPECT_GE(module.get_duration_seconds(), GetParam().min_seconds);
}

// The whole piece at 48 kHz stereo with libopenmpt's default settings: it must stay below full scale
// and be clearly audible.
TEST_P(PieceTest, RendersBelowFullScale) {
    const std::string file = bytes();
    ASSERT_FALSE(file.empty());
    openmpt::module module(file.data(), file.size());
    // Interleaved stereo takes two floats per frame, while the read call below counts in frames:
    // 4096 frames fill 8192 floats.
    std::vector<float> buffer(2 * 4096);
    float peak = 0.0f;
    double energy = 0.0;
    size_t frames = 0;
    // A read returns 0 at the end of the song. The loop ends because libopenmpt plays a module
    // once unless a repeat count is set.
    for (size_t n; (n = module.read_interleaved_stereo(48000, 4096, buffer.data())) > 0; frames += n)
        for (size_t i = 0; i < 2 * n; ++i) {
            peak = std::max(peak, std::fabs(buffer[i]));
            energy += double(buffer[i]) * buffer[i];
        }
    // Guards the division by the frame count below.
    ASSERT_GT(frames, 0u);
    EXPECT_LT(peak, 1.0f);
    // The mean square over both channels' values, in decibels. Energy is already squared, hence
    // the factor 10 and not 20: a mean square of 0.001 gives -30 dB, the limit on the next line.
    const double rms_db = 10.0 * std::log10(energy / double(2 * frames));
    EXPECT_GT(rms_db, -30.0);
    // The rendered length has to agree with the length libopenmpt predicts, within half a second:
    // 4320000 frames are 90 s.
    EXPECT_NEAR(double(frames) / 48000.0, module.get_duration_seconds(), 0.5);
}

// Tries the PATH entries in order and returns the first candidate that may be executed, or an
// empty string when there is none, which the caller turns into a skipped test.
std::string find_in_path(const char* program) {
    const char* path = std::getenv("PATH");
    // getenv returns null when PATH is unset, and a string must not be built from null.
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

TEST_P(PieceTest, LoadsInAnUnrelatedPlayer) {
    const std::string xmp = find_in_path("xmp");
    // A missing player says nothing about the data, so the test is skipped and not failed.
    if (xmp.empty()) GTEST_SKIP() << "xmp is not installed";
    const ChildResult result =
        run_program(xmp, {"--load-only", std::string(DEMO_DATA_DIR) + "/" + GetParam().file});
    EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
}

// The generator runs again into a fresh temporary directory, so the data set under test is
// compared and not overwritten.
TEST_P(PieceTest, ASecondRunWritesTheSameBytes) {
    const std::string dir = make_temp_dir("music-test");
    ASSERT_TRUE(write_music_files(dir.c_str()));
    // Has to be read before the directory is removed on the next line.
    const std::string again = read_file(dir + "/" + GetParam().file);
    std::system(("rm -rf " + dir).c_str());
    const std::string first = bytes();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(again.size(), first.size());
    // Compared inside EXPECT_TRUE so that a difference reports the file's name; EXPECT_EQ would
    // print both binary files.
    EXPECT_TRUE(again == first) << GetParam().file << " differs between two runs of the generator";
}

// Musicians of the time wrote their credits and greetings into the sample names.
TEST_P(PieceTest, SampleNamesCarryTheCredits) {
    const std::string file = bytes();
    ASSERT_FALSE(file.empty());
    openmpt::module module(file.data(), file.size());
    std::string names;
    // The line feed between names keeps a search from matching across two neighbouring samples: a
    // word has to stand whole inside one name.
    for (const std::string& name : module.get_sample_names()) names += name + "\n";
    EXPECT_NE(names.find("ziderev"), std::string::npos) << names;
    EXPECT_NE(names.find("greetings"), std::string::npos) << names;
}

// Suffixes of test names may hold only letters, digits and underscores, so the type serves here;
// the file name has a dot.
INSTANTIATE_TEST_SUITE_P(Music, PieceTest, ::testing::ValuesIn(PIECES),
                         [](const auto& test) { return std::string(test.param.type); });

// Each piece is arranged to its show: its last hit comes out of a breath as the show's last picture
// is complete (moddemo: the zoom has ended; s3mdemo: the sixth picture is revealed), and it has died
// away before the show stops the music, so that the stop is not heard.
struct ShowEnding {
    const char* program;
    // Returns a tick of the run's trace, or -1 when the trace lacks the event it looks for.
    long (*last_picture)(const ShowRun& run); // the refresh at which the show's last picture is complete
};

void PrintTo(const ShowEnding& ending, std::ostream* out) {
    *out << ending.program;
}

// Takes the first "end" phase, since a later one would move the expected hit. The -1 for a trace
// without that phase is refused by the test's check for a positive tick.
long first_tick_of_end_phase(const ShowRun& run) {
    for (const TraceLine* phase : run.events("phase"))
        if (phase->value("name") == "end") return phase->tick;
    return -1;
}

long after_last_reveal(const ShowRun& run) {
    const std::vector<const TraceLine*> reveals = run.events("reveal");
    // The picture counts as complete one refresh after the last reveal is logged: a last reveal at
    // tick 900 gives 901.
    return reveals.empty() ? -1 : reveals.back()->tick + 1;
}

const ShowEnding ENDINGS[] = {{"moddemo", first_tick_of_end_phase}, {"s3mdemo", after_last_reveal}};

class MusicEnding : public ::testing::TestWithParam<ShowEnding> {};

// Runs the show with its sound recorded to a WAV file, then puts trace and recording on one time
// scale: ticks divided by the refresh rate give seconds, and seconds times the sample rate give
// frames. The loudest rise near the end must fall on the last picture, and the final quarter
// second must be nearly silent.
TEST_P(MusicEnding, LastHitLandsOnTheLastPictureAndHasDiedAwayWhenTheShowStopsIt) {
    constexpr double REFRESH_HZ = 70.086;
    const std::string dir = make_temp_dir("music-ending");
    const ShowRun run = run_show(std::string(DEMO_BIN_DIR) + "/" + GetParam().program, DEMO_DATA_DIR,
                                 {"--wav=" + dir + "/sound.wav"});
    const WavFile wav = read_wav(dir + "/sound.wav");
    // The recording is already in memory, so the directory can go before the assertions, which may
    // leave the test early.
    std::filesystem::remove_all(dir);
    // The shows are expected to end with status 1 here; a 0 would fail.
    ASSERT_EQ(run.result.exit_status, 1) << run.result.err;
    ASSERT_EQ(wav.channels, 2);
    const std::vector<const TraceLine*> timer = run.events("retrace_timer");
    // With two timer events expected, the last one marks the moment the music stops; its tick is
    // used as the end of the measurement below.
    ASSERT_EQ(timer.size(), 2u);
    const long picture = GetParam().last_picture(run);
    // Refuses the -1 of a missing event before it is turned into a time.
    ASSERT_GT(picture, 0);

    // Energy of the mix in 10 ms windows over the music's last four seconds.
    const size_t window = size_t(wav.rate) / 100;
    // For example, tick 7009 is about 100 s into the show, or about 4.41 million frames at 44100
    // Hz.
    const size_t stop = size_t(double(timer.back()->tick) / REFRESH_HZ * wav.rate);
    const size_t first = stop - 4 * size_t(wav.rate);
    // The frames read below all lie before the stop, so this keeps the sample index inside the
    // recording.
    ASSERT_LE(stop, wav.frames());
    std::vector<double> energy;
    // Windows that would reach past the stop are dropped. At 44100 Hz a window is 441 frames, and
    // four seconds make 400 of them.
    for (size_t w = first; w + window <= stop; w += window) {
        double sum = 0.0;
        for (size_t f = w; f < w + window; ++f) {
            // Averages the two channels and scales 16-bit values to full scale in one division:
            // 65536 is 2 times 32768, so 32767 on both sides gives just under 1.
            const double mono = (wav.samples[2 * f] + wav.samples[2 * f + 1]) / 65536.0;
            sum += mono * mono;
        }
        energy.push_back(sum / double(window));
    }
    // Mean over the windows from up to but not including to; the range must not be empty, as its
    // length is the divisor.
    auto mean = [&](size_t from, size_t to) {
        double sum = 0.0;
        for (size_t k = from; k < to; ++k) sum += energy[k];
        return sum / double(to - from);
    };
    // The hit: the window where the next 100 ms are loudest against the 100 ms before.
    size_t hit = 0;
    double rise = 0.0;
    // Ten windows are needed on both sides of k, so the search begins at 10 and ends ten short of
    // the end.
    for (size_t k = 10; k + 10 <= energy.size(); ++k) {
        // The small term keeps the ratio finite when the 100 ms before are digital silence.
        const double r = mean(k, k + 10) / (mean(k - 10, k) + 1e-9);
        // The strict comparison keeps the earliest of equal rises.
        if (r > rise) rise = r, hit = k;
    }
    // Back to seconds from the start of the recording: with 441-frame windows at 44100 Hz, hit 250
    // lies 2.5 s after first.
    const double hit_seconds = double(first + hit * window) / wav.rate;
    // A tenth of a second is about seven refreshes.
    EXPECT_NEAR(hit_seconds, double(picture) / REFRESH_HZ, 0.1);
    // rise is a ratio of energies, so 20 dB means the hit is more than a hundred times as strong
    // as what came before it.
    EXPECT_GT(10.0 * std::log10(rise), 20.0) << "no breath before the last hit";

    // The last quarter of a second before the stop, against full scale.
    const double tail_db = 10.0 * std::log10(mean(energy.size() - 25, energy.size()) + 1e-12);
    EXPECT_LT(tail_db, -36.0) << "the music is still sounding when the show stops it";
}

INSTANTIATE_TEST_SUITE_P(Shows, MusicEnding, ::testing::ValuesIn(ENDINGS),
                         [](const auto& test) { return std::string(test.param.program); });

// ProTracker: 20-byte title, 31 records of 30 bytes, length, restart, 128 orders, the tag at 1080,
// 1024-byte patterns, then the sample data; the file has exactly that size.
TEST(ModLayout, HeaderRecordsPatternsAndSampleDataAddUp) {
    const std::string mod = data_file("live.mod");
    // 20 + 31 * 30 + 1 + 1 + 128 + 4 = 1084 bytes come before the first pattern, so the fixed
    // offsets below are readable from here on.
    ASSERT_GE(mod.size(), 1084u);
    EXPECT_EQ(mod.substr(1080, 4), "M.K.");
    const uint32_t song_length = u8(mod, 950);
    ASSERT_GE(song_length, 1u);
    ASSERT_LE(song_length, 128u);
    uint32_t patterns = 0;
    // The whole table is scanned, not just the first song_length entries, because the number of
    // stored patterns follows from the highest entry anywhere in it. Patterns count from 0, so a
    // highest entry of 12 means 13 patterns.
    for (uint32_t i = 0; i < 128; ++i) patterns = std::max(patterns, u8(mod, 952 + i) + 1);
    EXPECT_LE(patterns, 64u);

    size_t sample_bytes = 0;
    // Holds numbers from 1, as the cells use them; 0 in a cell means no sample.
    std::set<uint32_t> non_empty;
    for (uint32_t s = 0; s < 31; ++s) {
        const size_t record = 20 + 30 * s;
        const uint32_t words = be16(mod, record + 22);
        const uint32_t repeat_start = be16(mod, record + 26), repeat_length = be16(mod, record + 28);
        EXPECT_LE(u8(mod, record + 25), 64u) << "volume of sample " << s + 1;
        // A repeat length of 0 or 1 word means the sample does not loop. Start, length and sample
        // size are all in words here, so they compare without conversion.
        if (repeat_length > 1) {
            EXPECT_LE(repeat_start + repeat_length, words) << "loop of sample " << s + 1;
        }
        if (words > 0) non_empty.insert(s + 1);
        sample_bytes += 2 * size_t(words);
    }
    EXPECT_GE(non_empty.size(), 8u);
    // Equality catches both missing sample data and stray bytes at the end. It also guarantees
    // that the pattern bytes walked below exist.
    ASSERT_EQ(mod.size(), 1084 + 1024 * size_t(patterns) + sample_bytes);

    for (size_t cell = 1084; cell < 1084 + 1024 * size_t(patterns); cell += 4) {
        // The sample number is split over two bytes, and the period takes the 12 bits between its
        // halves: 11 AC 2C is sample 18 with period 428.
        const uint32_t sample = (u8(mod, cell) & 0xF0) | u8(mod, cell + 2) >> 4;
        const uint32_t period = (u8(mod, cell) & 0x0F) << 8 | u8(mod, cell + 1);
        if (sample != 0) {
            ASSERT_TRUE(non_empty.count(sample)) << "cell at " << cell << " uses an empty sample";
        }
        if (period != 0) {
            // The three ProTracker octaves: period 856 is the lowest note, 113 the highest.
            ASSERT_TRUE(period >= 113 && period <= 856) << "cell at " << cell;
        }
    }
}

// A looped sample whose last byte does not lead into its loop start clicks on every pass: the step
// across the seam must be no larger than the largest step inside the loop.
void expect_clean_seam(const std::vector<int>& data, size_t loop_start, size_t loop_end,
                       const std::string& what) {
    // loop_end is exclusive. Two values are the least that give a step inside the loop to compare
    // the seam with.
    ASSERT_LT(loop_start + 1, loop_end);
    ASSERT_LE(loop_end, data.size());
    int largest = 0;
    for (size_t i = loop_start; i + 1 < loop_end; ++i)
        largest = std::max(largest, std::abs(data[i + 1] - data[i]));
    // The loop 0, 10, 0, -10 has a largest step of 10, and its seam from -10 back to 0 is also 10,
    // so it passes. The one extra unit leaves room for rounding to whole sample values.
    EXPECT_LE(std::abs(data[loop_start] - data[loop_end - 1]), largest + 1) << what;
}

struct ModSample {
    std::string name;
    std::vector<int> data;
    size_t loop_start, loop_end; // loop_end 0: plays once
};

// The highest pattern number in the order table, plus one: the patterns stored in the file.
uint32_t mod_pattern_count(const std::string& mod) {
    uint32_t patterns = 0;
    for (uint32_t i = 0; i < 128; ++i) patterns = std::max(patterns, u8(mod, 952 + i) + 1);
    return patterns;
}

// MOD stores no data offsets: each sample begins where the one before it ends, after the last
// pattern. The records are therefore walked in order, and empty ones are kept, so that index s is
// always sample number s + 1.
std::vector<ModSample> mod_samples(const std::string& mod) {
    size_t at = 1084 + 1024 * size_t(mod_pattern_count(mod));
    std::vector<ModSample> samples;
    for (uint32_t s = 0; s < 31; ++s) {
        const size_t record = 20 + 30 * s;
        ModSample sample;
        // Passing through c_str() cuts the 22-byte field at its first NUL, so the padding does not
        // become part of the name.
        sample.name = mod.substr(record, 22).c_str();
        const size_t length = 2 * size_t(be16(mod, record + 22));
        // Reading stops at the end of the file; a looped sample cut short before its loop end is
        // then refused by expect_clean_seam.
        for (size_t i = 0; i < length && at + i < mod.size(); ++i) sample.data.push_back(int8_t(mod[at + i]));
        at += length;
        const size_t repeat_length = 2 * size_t(be16(mod, record + 28));
        sample.loop_start = 2 * size_t(be16(mod, record + 26));
        // Values are in bytes here, so the one-word repeat that means no loop appears as 2. A
        // start and a length of 16 words become the loop from 32 up to 64.
        sample.loop_end = repeat_length > 2 ? sample.loop_start + repeat_length : 0;
        samples.push_back(sample);
    }
    return samples;
}

TEST(ModSamples, LoopsJoinWithoutAClick) {
    for (const ModSample& s : mod_samples(data_file("live.mod")))
        if (s.loop_end > 0) expect_clean_seam(s.data, s.loop_start, s.loop_end, s.name);
}

// A hat struck on the kick's channel within a beat of the kick cuts the kick's ring: the hats keep to
// their own channel while a kick sounds.
TEST(ModLayout, NoHatCutsAKick) {
    const std::string mod = data_file("live.mod");
    const std::vector<ModSample> samples = mod_samples(mod);
    std::set<uint32_t> kicks, hats;
    for (uint32_t s = 0; s < samples.size(); ++s) {
        // rfind with position 0 matches at the start of the name only, while "hat" may stand
        // anywhere in it.
        if (samples[s].name.rfind("kick", 0) == 0) kicks.insert(s + 1);
        if (samples[s].name.find("hat") != std::string::npos) hats.insert(s + 1);
    }
    // Without these two checks, renamed samples would leave the sets empty and the test would pass
    // having compared nothing.
    ASSERT_FALSE(kicks.empty());
    ASSERT_FALSE(hats.empty());
    const size_t rows = 64 * size_t(mod_pattern_count(mod));
    auto sample_at = [&](size_t row, size_t channel) {
        // A row is four cells of four bytes: row 65, channel 2 lies at 1084 + 1040 + 8 = 2132.
        const size_t cell = 1084 + 16 * row + 4 * channel;
        return (u8(mod, cell) & 0xF0) | u8(mod, cell + 2) >> 4;
    };
    for (size_t channel = 0; channel < 4; ++channel)
        for (size_t row = 0; row < rows; ++row) {
            if (!kicks.count(sample_at(row, channel))) continue;
            // Looks at the three rows after the kick but not past its pattern, because the next
            // pattern in the file need not be the next one played. A kick on row 62 is checked
            // against row 63 alone.
            for (size_t k = 1; k < 4 && row + k < rows && (row + k) % 64 != 0; ++k)
                EXPECT_FALSE(hats.count(sample_at(row + k, channel)))
                    << "pattern " << row / 64 << " row " << (row + k) % 64 << " channel " << channel + 1;
        }
}

// Scream Tracker 3: the header, an order list ended by 255 marks, paragraph pointers that stay inside
// the file, sample headers tagged "SCRS", and packed patterns of 64 rows.
class S3mLayout : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a complete
    // header, order list and pointer table.
    void SetUp() override {
        s3m = data_file("gripnel.s3m");
        ASSERT_GE(s3m.size(), 96u);
        orders = le16(s3m, 32), samples = le16(s3m, 34), patterns = le16(s3m, 36);
        ASSERT_GE(s3m.size(), 96 + orders + 2 * (samples + patterns));
    }
    // One table holds the sample pointers and then the pattern pointers, so pattern p is index
    // samples + p. Pointers count paragraphs of 16 bytes: a stored 0x12 is file offset 288.
    size_t pointer(uint32_t index) const { return 16 * size_t(le16(s3m, 96 + orders + 2 * index)); }
    std::string s3m;
    uint32_t orders = 0, samples = 0, patterns = 0;
};

TEST_F(S3mLayout, HeaderAndOrderList) {
    EXPECT_EQ(s3m.substr(44, 4), "SCRM");
    EXPECT_EQ(u8(s3m, 28), 0x1Au);
    EXPECT_EQ(u8(s3m, 29), 16u);
    EXPECT_EQ(orders % 2, 0u);
    bool ended = false;
    int played = 0;
    for (uint32_t i = 0; i < orders; ++i) {
        const uint32_t entry = u8(s3m, 96 + i);
        // 255 ends the song and 254 is a marker the player skips; other values are pattern
        // numbers. Markers may follow the end, patterns may not.
        if (entry == 255)
            ended = true;
        else if (entry != 254) {
            EXPECT_FALSE(ended) << "order " << i << " after the end mark";
            EXPECT_LT(entry, patterns) << "order " << i;
            ++played;
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_GE(played, 1);
    int enabled = 0;
    // Channel settings below 16 are enabled sample channels.
    for (size_t c = 0; c < 32; ++c) enabled += u8(s3m, 64 + c) < 16 ? 1 : 0;
    EXPECT_GE(enabled, 8);
}

TEST_F(S3mLayout, SampleHeadersAndDataLieInsideTheFile) {
    ASSERT_GE(samples, 8u);
    for (uint32_t s = 0; s < samples; ++s) {
        const size_t header = pointer(s);
        // Asserted first, because the reads below reach up to the end of this 80-byte header.
        ASSERT_LE(header + 80, s3m.size()) << "sample " << s + 1;
        EXPECT_EQ(s3m.substr(header + 76, 4), "SCRS") << "sample " << s + 1;
        EXPECT_EQ(u8(s3m, header), 1u);
        // The data pointer is 24 bits wide with its high byte stored apart, ahead of the low word.
        // It also counts paragraphs, so 0x000100 is offset 4096.
        const size_t data = 16 * size_t(u8(s3m, header + 13) << 16 | le16(s3m, header + 14));
        const uint32_t length = le32(s3m, header + 16);
        EXPECT_GT(length, 0u);
        EXPECT_LE(data + length, s3m.size()) << "sample " << s + 1;
        // Bit 0 is the loop flag; the loop fields have no meaning without it. The loop end is
        // exclusive and may equal the length.
        if (u8(s3m, header + 31) & 1) {
            EXPECT_LE(le32(s3m, header + 24), length) << "loop of sample " << s + 1;
        }
        EXPECT_LE(u8(s3m, header + 28), 64u);
        EXPECT_GT(le32(s3m, header + 32), 0u) << "rate of sample " << s + 1;
    }
}

// A tracker keeps the DOS file name each sample was loaded from: 8.3, upper case, NUL padded.
TEST_F(S3mLayout, SampleFileNamesAreDosNames) {
    for (uint32_t s = 0; s < samples; ++s) {
        const std::string field = s3m.substr(pointer(s) + 1, 12);
        // A full name of 8 + 1 + 3 characters fills the field and leaves no NUL; find then returns
        // npos and substr takes all 12 bytes.
        const std::string name = field.substr(0, field.find('\0'));
        // Past the name only NULs may follow, so remains of a longer name would be caught.
        EXPECT_EQ(field.find_first_not_of('\0', name.size()), std::string::npos) << "sample " << s + 1;
        const size_t dot = name.find('.');
        ASSERT_NE(dot, std::string::npos) << "sample " << s + 1 << ": \"" << name << "\"";
        EXPECT_GE(dot, 1u) << name;
        EXPECT_LE(dot, 8u) << name;
        EXPECT_GE(name.size() - dot - 1, 1u) << name;
        EXPECT_LE(name.size() - dot - 1, 3u) << name;
        for (size_t i = 0; i < name.size(); ++i)
            if (i != dot) {
                // Just the first dot is exempt, so a second one fails here as well.
                EXPECT_TRUE((name[i] >= 'A' && name[i] <= 'Z') || (name[i] >= '0' && name[i] <= '9')) << name;
            }
    }
}

TEST_F(S3mLayout, SampleLoopsJoinWithoutAClick) {
    for (uint32_t s = 0; s < samples; ++s) {
        const size_t header = pointer(s);
        ASSERT_LE(header + 80, s3m.size());
        if ((u8(s3m, header + 31) & 1) == 0) continue;
        const size_t data = 16 * size_t(u8(s3m, header + 13) << 16 | le16(s3m, header + 14));
        const uint32_t length = le32(s3m, header + 16);
        ASSERT_LE(data + length, s3m.size());
        std::vector<int> values;
        // Subtracting 128 restores the signed level: 228 becomes 100 and 28 becomes -100.
        for (size_t i = 0; i < length; ++i) values.push_back(int(u8(s3m, data + i)) - 128); // stored unsigned
        expect_clean_seam(values, le32(s3m, header + 20), le32(s3m, header + 24),
                          "sample " + std::to_string(s + 1));
    }
}

TEST_F(S3mLayout, PackedPatternsHoldSixtyFourRows) {
    for (uint32_t p = 0; p < patterns; ++p) {
        const size_t start = pointer(samples + p);
        ASSERT_LE(start + 2, s3m.size());
        // The length word counts its own two bytes, so the end is measured from start and not from
        // the data after it.
        const size_t end = start + le16(s3m, start);
        ASSERT_LE(end, s3m.size()) << "pattern " << p;
        int rows = 0;
        for (size_t at = start + 2; at < end && rows < 64;) {
            const uint32_t what = u8(s3m, at++);
            if (what == 0) {
                ++rows;
                continue;
            }
            EXPECT_LT(what & 31, 16u) << "pattern " << p;
            // The low five bits are the channel and the upper three say what follows: 32 a note
            // and instrument, 64 a volume, 128 an effect and its parameter. 0xA1 is channel 1 with
            // a note and an effect, so four bytes are skipped.
            at += (what & 32 ? 2 : 0) + (what & 64 ? 1 : 0) + (what & 128 ? 2 : 0);
        }
        // Falls short when the packed data runs out before the last row's end mark.
        EXPECT_EQ(rows, 64) << "pattern " << p;
    }
}

} // namespace
