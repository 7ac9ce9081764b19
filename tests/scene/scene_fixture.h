// A presented back buffer, built tables and the engine's default scene choices for every test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "engine/display/display.h"
#include "engine/geometry/trig_tables.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"

// Texels that name their own column (or row) plus one, so that no texel is the cleared colour 0.
struct CodedTextures {
    Texture64 column;
    Texture64 row;
    CodedTextures() {
        for (int v = 0; v < 64; ++v)
            for (int u = 0; u < 64; ++u) {
                column.texel[64 * v + u] = uint8_t(1 + u);
                row.texel[64 * v + u] = uint8_t(1 + v);
            }
    }
};

class SceneTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        build_trig_tables();
        static BackBuffer* buffer = allocate_back_buffer();
        WordPalette palette{};
        set_mode13(0, 0, "VEK42", palette, buffer);
    }

    void SetUp() override {
        screen = drawing_target();
        scene_state = {0, 0, 0, 0, 0, 200, 0, &textured_records[0]};
        set_overlay_format(DEFAULT_OVERLAY_FORMAT);
        set_render_clock(nullptr, nullptr);
        set_scene_records(textured_records, TEXTURED_RECORD_COUNT);
    }

    void TearDown() override { SetUp(); }

    uint8_t pixel(int x, int y) const { return screen[SCREEN_WIDTH * y + x]; }

    int painted_count() const {
        int count = 0;
        for (int i = 0; i < BACK_BUFFER_BYTES; ++i) count += screen[i] != 0;
        return count;
    }

    // A textured record like record 0 that shows another texture.
    static PolygonRecord textured_with(const Texture64& texture) {
        PolygonRecord record = textured_records[0];
        record.texture = &texture;
        return record;
    }

    BackBuffer* screen = nullptr;
};
