#include "engine/scene/scene_data.h"

#include "engine/scene/scene_textures.h"

const PlaneCorners plane_corners = {4, {{-50, 50, 0}, {50, 50, 0}, {50, -50, 0}, {-50, -50, 0}}};

const PlaneAxes plane_axes = {2, {{100, 0, 0}, {0, 100, 0}}};

const PolygonRecord flat_record = {3, 56, nullptr, 0, 0, 0, 0, 4, {0, 3, 6, 9, 0}};

// The closing entry refers to corner 0 again but with colour 11, not 5: the last edge runs 21 to 11.
const PolygonRecord shaded_record = {4, 0, nullptr, 0, 0, 0, 0, 4, {0, 5, 3, 42, 6, 58, 9, 21, 0, 11}};

namespace {

// Corner 0 (0, 64), corner 1 (64, 64), corner 2 (64, 0), corner 3 (0, 0): texture row 0 along the
// upper edge, column 0 along the left, so the texture stands upright on an unturned plane.
constexpr PolygonRecord textured_record(const Texture64* texture) {
    return {5, 0, texture, 6, 6, 0, 3, 4, {0, 0, 64, 3, 64, 64, 6, 64, 0, 9, 0, 0, 0, 0, 64}};
}

} // namespace

const PolygonRecord textured_records[TEXTURED_RECORD_COUNT] = {
    textured_record(&scene_textures[0]), textured_record(&scene_textures[1]),
    textured_record(&scene_textures[2]), textured_record(&scene_textures[3]),
    textured_record(&scene_textures[4]), textured_record(&credits_texture),
};
