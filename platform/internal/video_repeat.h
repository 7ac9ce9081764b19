// Repeated pictures without the encoder. A refresh that shows the same picture as the one before
// costs x264 almost as much as a new one (it takes in, filters and searches the whole picture), and
// a show's holds are a fifth of its refreshes. In a stream of the exact file's kind (CAVLC, picture
// order from frame_num, no weighted prediction, one slice a picture) such a refresh is written here
// instead: one P slice whose every macroblock is skipped, which copies the reference exactly. It is
// a reference picture, so the encoder's later pictures of the run are numbered anew (frame_num) to
// count it; nothing else in them changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the pictures' slices depend on, from the stream headers.
struct RepeatStream {
    uint32_t pps_id = 0;
    int frame_num_bits = 0; // log2_max_frame_num
    uint32_t macroblocks = 0;
    bool deblocking_control = false; // the slices say whether to filter
};

// Reads the sequence and picture parameter sets from the encoder's headers (Annex B); false when the
// stream is not of the kind the repeats can be written into.
bool repeat_stream_of(const uint8_t* headers, size_t size, RepeatStream& stream);
// The picture that repeats the last one (Annex B): reference picture number `frame_num` of its
// key frame's run.
std::vector<uint8_t> repeat_picture(const RepeatStream& stream, uint32_t frame_num);
// Gives the encoder's picture (Annex B, in `bytes`) the number `frame_num`. False with `reason` for
// a slice that names other pictures by number (list changes, marking), which a new numbering would
// break, or for a key frame anywhere but at the run's start (frame_num 0).
bool renumber_picture(std::vector<uint8_t>& bytes, const RepeatStream& stream, uint32_t frame_num,
                      std::string& reason);
