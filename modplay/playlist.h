// modplay's playlist: which file plays after one has ended or been left, and the gain's steps. No
// sound and no terminal here, so that the rules can be tested alone.
#pragma once

#include <cstddef>

// How a file's playing ended.
enum class SongOutcome {
    ended,         // its last song played to its end
    next_file,     // n
    previous_file, // p
    quit,          // q, Esc, a signal or the window's key
    failed,        // it could not be played
};

// Where the playlist stands: the file playing and the direction of the last move, in which a file
// that cannot be played is passed over.
struct PlaylistPosition {
    size_t current = 0;
    int direction = 1;
};

// Moves to the file that plays after the current one ended as `outcome`; returns false when the
// playlist is done (after the last file, or at quit). "previous" on the first file plays it again.
bool playlist_advance(PlaylistPosition& position, size_t count, SongOutcome outcome);

// The gain after `steps` steps of 1 dB, kept within min and max.
double gain_after_steps(double decibel, int steps, double min, double max);
