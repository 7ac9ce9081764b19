// The playlist's order: forward to the end, n and p, a file that cannot be played passed over in the
// direction of the last move, and the gain's steps kept within their range.
#include <gtest/gtest.h>

#include <vector>

#include "modplay/playlist.h"

namespace {

// The files played, in order, when each file ends as `outcomes` says (a failed file fails each time
// it is reached), starting at the first.
std::vector<size_t> files_played(size_t count, const std::vector<SongOutcome>& outcomes,
                                 const std::vector<bool>& fails = {}) {
    std::vector<size_t> played;
    PlaylistPosition at;
    size_t next_outcome = 0;
    for (bool more = true; more && played.size() < 20;) {
        const bool failed = at.current < fails.size() && fails[at.current];
        played.push_back(at.current);
        const SongOutcome outcome = failed                           ? SongOutcome::failed
                                    : next_outcome < outcomes.size() ? outcomes[next_outcome++]
                                                                     : SongOutcome::ended;
        more = playlist_advance(at, count, outcome);
    }
    return played;
}

using O = SongOutcome;

struct PlaylistCase {
    const char* name;
    size_t count;
    std::vector<SongOutcome>
        outcomes; // of the files that play (not those that fail), in turn; then each ends
    std::vector<bool> fails;
    std::vector<size_t> played;
};

TEST(Playlist, PlaysTheFilesInTheOrderTheKeysAndFailuresGive) {
    const PlaylistCase cases[] = {
        {"in order", 3, {}, {}, {0, 1, 2}},
        {"next skips the rest", 3, {O::next_file, O::next_file}, {}, {0, 1, 2}},
        {"previous goes back", 3, {O::ended, O::previous_file}, {}, {0, 1, 0, 1, 2}},
        {"previous on the first plays it again", 2, {O::previous_file}, {}, {0, 0, 1}},
        {"quit ends", 3, {O::ended, O::quit}, {}, {0, 1}},
        {"a failed file is passed over", 3, {}, {false, true, false}, {0, 1, 2}},
        {"back over a failed file",
         3,
         {O::ended, O::previous_file},
         {false, true, false},
         {0, 1, 2, 1, 0, 1, 2}},
        {"back to a failed first file goes on", 2, {O::previous_file}, {true, false}, {0, 1, 0, 1}},
        {"every file failed", 3, {}, {true, true, true}, {0, 1, 2}},
    };
    for (const PlaylistCase& c : cases)
        EXPECT_EQ(files_played(c.count, c.outcomes, c.fails), c.played) << c.name;
}

TEST(GainSteps, MoveByOneDecibelWithinTheRange) {
    EXPECT_EQ(gain_after_steps(0, 1, -40, 20), 1);
    EXPECT_EQ(gain_after_steps(0, -3, -40, 20), -3);
    EXPECT_EQ(gain_after_steps(20, 1, -40, 20), 20);
    EXPECT_EQ(gain_after_steps(-40, -1, -40, 20), -40);
}

} // namespace
