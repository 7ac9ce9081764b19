#include "intro/intro_scene.h"

#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/scene_textures.h"
#include "engine/text/text.h"
#include "intro/intro_waits.h"

namespace intro {

namespace {

// intro's copies of the scene's records and of texture 3: written by use_intro_scene, the texture
// then by the credits turn through the engine's texture text (program's thread).
struct IntroSceneState {
    PolygonRecord records[INTRO_RECORD_COUNT];
    Texture64 texture3;
};
IntroSceneState intro_scene;

} // namespace

const PolygonRecord* intro_record(int k) {
    return &intro_scene.records[k];
}
const Texture64& intro_texture3() {
    return intro_scene.texture3;
}

void use_intro_scene() {
    for (int k = 0; k < INTRO_RECORD_COUNT; ++k) intro_scene.records[k] = textured_records[k];
    intro_scene.texture3 = scene_textures[3];
    intro_scene.records[3].texture = &intro_scene.texture3;
    set_scene_records(intro_scene.records, INTRO_RECORD_COUNT);
    set_texture_text_target(&intro_scene.texture3);
    set_overlay_format("DEBUG bet:%d y:%d z:%d");
    set_render_clock(nullptr, &intro_speed);
    scene_state.current_polygon = &intro_scene.records[0];
}

} // namespace intro
