// The capture's frame files, encoded and written on a pool of threads. The program's thread only
// hands over a copy of each picture; a picture equal to the one before (frame and DAC, as in every
// hold and wait) costs no encoding: its file repeats the previous file's bytes. Every file is the
// same, byte for byte, whatever the number of threads, and a run that ends through the exit path
// (the show's end, a signal, a full disk) leaves the frames from the first to some last one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/internal/host.h"

// The encoders of a pool when the run does not choose: one per core but two (the program's and
// the sound's).
int frame_writer_default_threads();
// Starts up to `threads` encoders (at least one) for files in dir, as many as the system allows;
// false, with the system's reason, when it allows none.
bool frame_writer_start(const std::string& dir, int threads, std::string& reason);
// Hands over refresh k's picture (copied); waits while the queue of unwritten frames is full. After
// a failed write, frames are dropped (the run is ending).
void frame_writer_put(int64_t k, const ScreenPicture& picture);
// Writes every frame handed over and ends the threads.
void frame_writer_finish();
