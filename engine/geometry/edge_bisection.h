// The machinery shared by every clip: cutting an edge by repeated halving, and the single-plane
// polygon pass built on an edge clip.
#pragma once

#include <cstdint>

constexpr int MAX_CLIP_RECORD_WORDS = 5;

// The three work records of one clip bound. A clip point is returned as a pointer into them and
// stays valid until the next clip against the same bound.
struct BisectionBuffers {
    int16_t record[3][MAX_CLIP_RECORD_WORDS];
};

// Copies lo and hi (size words each) into the buffers and halves the edge, averaging every word, until
// word `word` equals `bound` exactly. lo's word must be at most bound and hi's at least bound.
// Returns the clip point.
const int16_t* bisect_edge(BisectionBuffers& buffers, const int16_t* lo, const int16_t* hi, int16_t size,
                           int word, int16_t bound);

// An edge clip: may redirect either pointer to a clip point; returns 0 when nothing of the edge is
// visible. It sets the flag it reports through (1: the first end was replaced).
using EdgeClip = int16_t (*)(const int16_t** first, const int16_t** second, int16_t size);

// One Sutherland-Hodgman pass over the closed list src of n + 1 records. Emits, per edge, the first
// end (when the flag says it was replaced) and the second end. Closes dst and returns its edge count.
int16_t clip_polygon_pass(const int16_t* src, int16_t* dst, int16_t size, int16_t n, EdgeClip clip,
                          const int16_t& first_replaced);
