// Repeated pictures without the encoder: H.264 slices read and written bit by bit. A NAL unit's
// payload is read after its emulation prevention bytes are taken out, and written with them put
// back.
#include "platform/internal/video_repeat.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint8_t NAL_SLICE = 1, NAL_KEY_SLICE = 5, NAL_SEQUENCE = 7, NAL_PICTURE = 8;
constexpr uint8_t REFERENCE_PRIORITY = 2; // nal_ref_idc: a picture others are predicted from
constexpr uint32_t SLICE_TYPE_P = 0;

struct BitReader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0; // in bits
    bool past_end = false;

    uint32_t bits(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++at) {
            if (at / 8 >= bytes.size()) {
                past_end = true;
                return 0;
            }
            value = value << 1 | ((bytes[at / 8] >> (7 - at % 8)) & 1u);
        }
        return value;
    }
    // Exp-Golomb: as many zeros as the value's bits after the first, then the value plus one.
    uint32_t unsigned_code() {
        int zeros = 0;
        while (!past_end && bits(1) == 0 && zeros < 32) ++zeros;
        return zeros >= 32 ? (past_end = true, 0) : (1u << zeros) - 1 + bits(zeros);
    }
    void signed_code() { unsigned_code(); }
};

struct BitWriter {
    std::vector<uint8_t> bytes;
    int used = 8; // bits of the last byte

    void bits(uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            if (used == 8) bytes.push_back(0), used = 0;
            bytes.back() = uint8_t(bytes.back() | uint8_t((value >> i) & 1u) << (7 - used++));
        }
    }
    void unsigned_code(uint32_t value) {
        int length = 0;
        while ((uint64_t(value) + 1) >> (length + 1)) ++length;
        bits(0, length);
        bits(uint64_t(value) + 1, length + 1);
    }
    // The stop bit and the zeros to the byte's end.
    void trailing_bits() { bits(1, 1); }
};

// A payload without its emulation prevention bytes: the 3 after each two zeros.
std::vector<uint8_t> without_prevention(const uint8_t* payload, size_t size) {
    std::vector<uint8_t> out;
    out.reserve(size);
    int zeros = 0;
    for (size_t i = 0; i < size; ++i) {
        if (zeros == 2 && payload[i] == 3) {
            zeros = 0;
            continue;
        }
        out.push_back(payload[i]);
        zeros = payload[i] == 0 ? zeros + 1 : 0;
    }
    return out;
}

// Appends a NAL unit: start code, header byte, payload with a 3 after any two zeros that come
// before a byte of 3 or less.
void append_nal(std::vector<uint8_t>& out, uint8_t header, const std::vector<uint8_t>& payload) {
    out.insert(out.end(), {0, 0, 0, 1, header});
    int zeros = 0;
    for (const uint8_t byte : payload) {
        if (zeros == 2 && byte <= 3) out.push_back(3), zeros = 0;
        out.push_back(byte);
        zeros = byte == 0 ? zeros + 1 : 0;
    }
}

struct NalUnit {
    size_t start, end; // of the header byte and past the payload
};

// The NAL units of Annex B bytes.
std::vector<NalUnit> nal_units(const uint8_t* bytes, size_t size) {
    std::vector<NalUnit> units;
    for (size_t i = 0; i + 3 <= size; ++i) {
        if (bytes[i] != 0 || bytes[i + 1] != 0 || bytes[i + 2] != 1) continue;
        if (!units.empty()) units.back().end = i;
        units.push_back({i + 3, size});
        i += 2;
    }
    for (NalUnit& unit : units) // the zeros before the next start code are not the payload's
        while (unit.end > unit.start && bytes[unit.end - 1] == 0) --unit.end;
    return units;
}

// The sequence parameter set's fields the slices need; false for a stream the repeats cannot go
// into.
bool read_sequence(BitReader in, RepeatStream& stream) {
    const uint32_t profile = in.bits(8);
    in.bits(16); // constraints and level
    in.unsigned_code();
    constexpr uint32_t PROFILES_WITH_FORMAT[] = {100, 110, 122, 244, 44,  83, 86,
                                                 118, 128, 138, 139, 134, 135};
    if (std::find(std::begin(PROFILES_WITH_FORMAT), std::end(PROFILES_WITH_FORMAT), profile) !=
        std::end(PROFILES_WITH_FORMAT)) {
        if (in.unsigned_code() == 3 && in.bits(1) != 0) return false; // colour planes apart
        in.unsigned_code();
        in.unsigned_code();
        in.bits(1);
        if (in.bits(1) != 0) return false; // scaling matrices
    }
    stream.frame_num_bits = int(in.unsigned_code()) + 4;
    if (in.unsigned_code() != 2) return false; // picture order from frame_num
    in.unsigned_code();
    in.bits(1);
    const uint32_t width = in.unsigned_code() + 1, height = in.unsigned_code() + 1;
    const bool frames_only = in.bits(1) == 1;
    stream.macroblocks = width * height;
    return frames_only && !in.past_end && stream.frame_num_bits <= 16;
}

bool read_picture(BitReader in, RepeatStream& stream) {
    stream.pps_id = in.unsigned_code();
    in.unsigned_code();
    const bool cabac = in.bits(1) == 1;
    in.bits(1);
    if (cabac || in.unsigned_code() != 0) return false; // CAVLC, one slice group
    in.unsigned_code();
    in.unsigned_code();
    if (in.bits(1) != 0) return false; // weighted prediction
    in.bits(2);
    in.signed_code();
    in.signed_code();
    in.signed_code();
    stream.deblocking_control = in.bits(1) == 1;
    in.bits(1);
    const bool redundant_pictures = in.bits(1) == 1;
    return !redundant_pictures && !in.past_end;
}

struct SliceNumber {
    size_t at = 0;        // the frame_num's first bit in the payload
    uint32_t current = 0; // its value
};

// Finds a slice's frame_num and checks that nothing after it names pictures by number.
bool read_slice_number(const std::vector<uint8_t>& payload, uint8_t header, const RepeatStream& stream,
                       SliceNumber& number, std::string& reason) {
    BitReader in{payload};
    in.unsigned_code();
    const uint32_t type = in.unsigned_code() % 5;
    in.unsigned_code();
    number.at = in.at;
    number.current = in.bits(stream.frame_num_bits);
    if ((header & 31) == NAL_KEY_SLICE) return true;      // key frames mark nothing by number
    if (type == 0 && in.bits(1) == 1) in.unsigned_code(); // P: reference count
    const bool list_changed = type == 0 && in.bits(1) == 1;
    const bool marked = (header >> 5) != 0 && in.bits(1) == 1;
    if (type == 1 || list_changed || marked || in.past_end) {
        reason = "the encoder made a picture that a repeated one cannot be put before";
        return false;
    }
    return true;
}

void write_bits(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i, ++at) {
        const uint8_t mask = uint8_t(0x80 >> (at % 8));
        if ((value >> (count - 1 - i)) & 1u)
            bytes[at / 8] = uint8_t(bytes[at / 8] | mask);
        else
            bytes[at / 8] = uint8_t(bytes[at / 8] & ~mask);
    }
}

// One NAL unit of a picture with the number `frame_num`: appended as it is or renumbered.
bool append_renumbered(std::vector<uint8_t>& out, const uint8_t* unit, size_t size,
                       const RepeatStream& stream, uint32_t frame_num, std::string& reason) {
    const uint8_t header = unit[0], type = header & 31;
    if (type != NAL_SLICE && type != NAL_KEY_SLICE) {
        out.insert(out.end(), {0, 0, 0, 1});
        out.insert(out.end(), unit, unit + size);
        return true;
    }
    std::vector<uint8_t> payload = without_prevention(unit + 1, size - 1);
    SliceNumber number;
    if (!read_slice_number(payload, header, stream, number, reason)) return false;
    if (type == NAL_KEY_SLICE && frame_num != 0)
        return reason = "the encoder began a run of pictures anew inside one", false;
    write_bits(payload, number.at, frame_num, stream.frame_num_bits);
    append_nal(out, header, payload);
    return true;
}

} // namespace

bool renumber_picture(std::vector<uint8_t>& bytes, const RepeatStream& stream, uint32_t frame_num,
                      std::string& reason) {
    std::vector<uint8_t> out;
    out.reserve(bytes.size() + 16);
    for (const NalUnit& unit : nal_units(bytes.data(), bytes.size()))
        if (unit.end > unit.start && !append_renumbered(out, bytes.data() + unit.start, unit.end - unit.start,
                                                        stream, frame_num, reason))
            return false;
    bytes = std::move(out);
    return true;
}

bool repeat_stream_of(const uint8_t* headers, size_t size, RepeatStream& stream) {
    bool sequence = false, picture = false;
    for (const NalUnit& unit : nal_units(headers, size)) {
        if (unit.end <= unit.start) continue;
        const uint8_t type = headers[unit.start] & 31;
        const std::vector<uint8_t> payload =
            without_prevention(headers + unit.start + 1, unit.end - unit.start - 1);
        if (type == NAL_SEQUENCE && !(sequence = read_sequence(BitReader{payload}, stream))) return false;
        if (type == NAL_PICTURE && !(picture = read_picture(BitReader{payload}, stream))) return false;
    }
    return sequence && picture;
}

std::vector<uint8_t> repeat_picture(const RepeatStream& stream, uint32_t frame_num) {
    BitWriter slice;
    slice.unsigned_code(0); // the first macroblock
    slice.unsigned_code(SLICE_TYPE_P);
    slice.unsigned_code(stream.pps_id);
    slice.bits(frame_num, stream.frame_num_bits);
    slice.bits(1, 1); // one reference picture, whatever the picture set says
    slice.unsigned_code(0);
    slice.bits(0, 1);                                      // the list as it is
    slice.bits(0, 1);                                      // the references slide, nothing marked
    slice.unsigned_code(0);                                // slice_qp_delta (se 0)
    if (stream.deblocking_control) slice.unsigned_code(1); // no filter
    slice.unsigned_code(stream.macroblocks);               // every macroblock skipped
    slice.trailing_bits();
    std::vector<uint8_t> out;
    append_nal(out, uint8_t(REFERENCE_PRIORITY << 5 | NAL_SLICE), slice.bytes);
    return out;
}
