// The players' header rules, checked before the decoder sees a file.
#pragma once

#include <cstddef>
#include <cstdint>

// ProTracker layout: 20-byte title, 31 instrument records of 30 bytes, song length, restart byte and
// 128 orders, then the four-byte tag that names the channel count.
constexpr size_t MOD_TAG_OFFSET = 1080;
// The channel count that a MOD tag names, or 0 when the tag is none of the known ones.
int mod_tag_channels(const uint8_t tag[4]);
bool mod_header_valid(const uint8_t* file, size_t size);
// A two-digit tag with a leading zero ("04CH") names the same layout as the one-digit form ("4CHN"),
// which is the form the decoder knows; the tag is rewritten to it.
void normalise_mod_tag(uint8_t* file, size_t size);

// Scream Tracker 3 layout: "SCRM" at byte 44, the order count at byte 32, the orders from byte 96.
constexpr size_t S3M_TAG_OFFSET = 44;
constexpr size_t S3M_ORDER_COUNT_OFFSET = 32;
constexpr size_t S3M_HEADER_BYTES = 96;
constexpr uint8_t S3M_END_OF_ORDERS = 255;
bool s3m_header_valid(const uint8_t* file, size_t size);
