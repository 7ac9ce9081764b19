// The status line: what it says of the song, cut to the terminal's width so that it never wraps, and
// the channels' meters only where they fit.
#include <gtest/gtest.h>

#include "modplay/status_line.h"

namespace {

// Compares whole output strings, so a change of spacing, order or wording in the status line fails
// here. The view is given a pointer to the song built first, so that song must outlive the view.
KitModuleInfo song_info() {
    KitModuleInfo info;
    info.title = "live";
    info.format = "MOD";
    info.channels = 4;
    return info;
}

TEST(StatusLine, SaysTheFileTheSubsongTheGainAndTheState) {
    const KitModuleInfo info = song_info();
    StatusView view{2, 5, "song.mod", &info};
    view.subsong = 2;
    view.subsong_count = 3;
    view.length_seconds = 97;
    // 11.5 s is shown as 0:11, the fraction dropped, and the 97 s length as 1:37.
    view.position = {11.5, 3, 20, 12, false, false};
    view.gain_db = -3;
    view.looping = true;
    view.paused = true;
    EXPECT_EQ(
        status_text(view),
        "2/5 song.mod  live  MOD 4ch  0:11 / 1:37  order 3/20  row 12  subsong 2/3  -3 dB  loop  paused");
    // The subsong stays 2, yet a count of 1 is enough to drop that field; a gain of 0 drops its
    // field too.
    view.subsong_count = 1;
    view.gain_db = 0;
    view.looping = view.paused = false;
    EXPECT_EQ(status_text(view), "2/5 song.mod  live  MOD 4ch  0:11 / 1:37  order 3/20  row 12");
    EXPECT_EQ(file_line(view), "2/5 song.mod: live (MOD, 4 channels, 1:37)\n");
}

TEST(StatusLine, IsCutShortOfTheLastColumn) {
    const std::string text(100, 'x');
    // The limit is one less than the width: 100 characters stay whole at 101 columns but lose one
    // at 100.
    EXPECT_EQ(cut_to_width(text, 20).size(), 19u);
    EXPECT_EQ(cut_to_width(text, 101), text);
    EXPECT_EQ(cut_to_width(text, 100).size(), 99u);
    EXPECT_EQ(cut_to_width(text, 0), text); // width unknown
}

TEST(Meters, FitTheWidthAndShowEachChannelsLevel) {
    const std::vector<float> levels = {0.0f, 0.5f, 1.0f, 0.25f};
    // Each meter has eight cells, so 0.25 fills two.
    EXPECT_EQ(meter_text(levels, 80), "[        ] [####    ] [########] [##      ]");
    EXPECT_EQ(meter_text(levels, METER_MIN_COLUMNS - 1), "");
    const std::vector<float> many(32, 1.0f);
    for (const int columns : {40, 41, 60, 80, 132})
        EXPECT_LT(meter_text(many, columns).size(), size_t(columns)) << columns;
}

} // namespace
