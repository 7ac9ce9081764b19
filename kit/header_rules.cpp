// The header rules of the MOD and S3M players. Each reads only inside the file it is given.
#include "kit/header_rules.h"

#include <cstring>

namespace {

bool is_digit(uint8_t c) {
    return c >= '0' && c <= '9';
}
int digit(uint8_t c) {
    return c - '0';
}

bool tag_is(const uint8_t tag[4], const char* text) {
    return std::memcmp(tag, text, 4) == 0;
}

} // namespace

int mod_tag_channels(const uint8_t tag[4]) {
    if (tag_is(tag, "M.K.") || tag_is(tag, "M!K!") || tag_is(tag, "FLT4")) return 4;
    if (tag_is(tag, "OCTA")) return 8;
    // "xCHN", "xxCH" and "TDZx": the digits are the channel count; a count of 0 names no layout.
    if (is_digit(tag[0]) && tag[1] == 'C' && tag[2] == 'H' && tag[3] == 'N') return digit(tag[0]);
    if (is_digit(tag[0]) && is_digit(tag[1]) && tag[2] == 'C' && tag[3] == 'H')
        return digit(tag[0]) * 10 + digit(tag[1]);
    if (tag[0] == 'T' && tag[1] == 'D' && tag[2] == 'Z' && is_digit(tag[3])) return digit(tag[3]);
    return 0;
}

bool mod_header_valid(const uint8_t* file, size_t size) {
    if (size < MOD_TAG_OFFSET + 4) return false;
    return mod_tag_channels(file + MOD_TAG_OFFSET) > 0;
}

void normalise_mod_tag(uint8_t* file, size_t size) {
    if (size < MOD_TAG_OFFSET + 4) return;
    uint8_t* tag = file + MOD_TAG_OFFSET;
    if (tag[0] == '0' && is_digit(tag[1]) && tag[1] != '0' && tag[2] == 'C' && tag[3] == 'H') {
        const uint8_t channels = tag[1];
        tag[0] = channels;
        tag[1] = 'C';
        tag[2] = 'H';
        tag[3] = 'N';
    }
}

bool s3m_header_valid(const uint8_t* file, size_t size) {
    if (size < S3M_HEADER_BYTES || std::memcmp(file + S3M_TAG_OFFSET, "SCRM", 4) != 0) return false;
    const size_t order_count = size_t(file[S3M_ORDER_COUNT_OFFSET]) | size_t(file[S3M_ORDER_COUNT_OFFSET + 1])
                                                                          << 8;
    if (size - S3M_HEADER_BYTES < order_count) return false; // the order list runs past the file's end
    for (size_t i = 0; i < order_count; ++i)
        if (file[S3M_HEADER_BYTES + i] != S3M_END_OF_ORDERS) return true;
    return false;
}
