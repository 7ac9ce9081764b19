// modplay's playlist rules.
#include "modplay/playlist.h"

#include <algorithm>

bool playlist_advance(PlaylistPosition& position, size_t count, SongOutcome outcome) {
    if (outcome == SongOutcome::quit) return false;
    if (outcome == SongOutcome::ended || outcome == SongOutcome::next_file) position.direction = 1;
    if (outcome == SongOutcome::previous_file) position.direction = -1;
    if (position.direction < 0 && position.current == 0) {
        // Back from the first file: it plays again, or, when it cannot be played, the way goes on.
        if (outcome == SongOutcome::previous_file) return count > 0;
        position.direction = 1;
    }
    position.current = position.direction < 0 ? position.current - 1 : position.current + 1;
    return position.current < count;
}

double gain_after_steps(double decibel, int steps, double min, double max) {
    return std::clamp(decibel + double(steps), min, max);
}
