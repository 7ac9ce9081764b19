/*
 * Fills intro's private copies first and then hands their addresses to the engine, which keeps
 * drawing from them in every later phase.
 */
#include "intro/intro_scene.h"

#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/scene_textures.h"
#include "engine/text/text.h"
#include "intro/intro_waits.h"

namespace intro {

PolygonRecord intro_records[INTRO_RECORD_COUNT];
Texture64 intro_texture3;

void use_intro_scene() {
    for (int k = 0; k < INTRO_RECORD_COUNT; ++k) intro_records[k] = textured_records[k];
    intro_texture3 = scene_textures[3];
    // The copied record still carries the engine's texture pointer; without this, text written
    // into the copy would not show on it.
    intro_records[3].texture = &intro_texture3;
    set_scene_records(intro_records, INTRO_RECORD_COUNT);
    set_texture_text_target(&intro_texture3);
    set_overlay_format("DEBUG bet:%d y:%d z:%d");
    set_render_clock(nullptr, &intro_speed);
    scene_state.current_polygon = &intro_records[0];
}

} // namespace intro
